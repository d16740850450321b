// Temporary folders for tests, and a resources folder filled with tiny files.
//
// `TempFolder` makes a fresh folder of its own under the system's temporary folder and removes it
// with everything in it when it goes away. `TempResources` is a temporary folder that the
// engine uses as its resources folder while it lives: it writes small PNGs with libpng
// (so picture tests need no committed art), copies or writes other files, and empties the
// texture cache on the way out so no test sees another's pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace cradle::testing {

// A new empty folder under the system's temporary folder, named `stem` plus a random
// suffix, made by this process alone: test runs of other checkouts or other users at the
// same time, or folders they left behind, can never be the same folder.
std::filesystem::path makeUniqueFolder(std::string_view stem);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes `bytes` to the file `name` in the folder.
    void writeFile(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// How a test picture is stored; every kind decodes to the same RGBA pattern except that
// the kinds without alpha decode as opaque.
enum class PngKind { Rgba, Rgb, Gray, Palette };

// The RGBA value a test picture has at column x, row y (rows from the top). Gray pictures
// store only the red channel; palette pictures use a four-colour palette (see the .cpp).
std::uint32_t testPixel(PngKind kind, int x, int y);

class TempResources : public TempFolder {
public:
    // Points the engine's resources folder here; the previous folder comes back later.
    TempResources();
    ~TempResources();

    void writePng(std::string_view name, int width, int height, PngKind kind = PngKind::Rgba) const;
    void copyFrom(const std::filesystem::path& source, std::string_view name) const;

private:
    std::filesystem::path previousRoot_;
};

}  // namespace cradle::testing
