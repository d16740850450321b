/*
 * Makes uniquely named folders and fills them with PNGs whose pixels are computed from their
 * coordinates, so a test can work out the colour it should read back. testPixel defines that
 * pattern: writePng encodes its values, except for palette pictures, where it stores indices into
 * the table testPixel reads. TempResources also repoints the engine's global resources root, so
 * two alive at once must be destroyed in reverse order.
 */
#include "tests/support/temp_resources.hpp"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/resources/resources.hpp"
#include "engine/resources/texture.hpp"

namespace cradle::testing {
namespace {
// Four colours for palette pictures: red, green, blue, white.
constexpr std::uint8_t kPalette[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// Red goes in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. Each argument
// must fit in 8 bits, or it spills into the channel above.
std::uint32_t pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r << 24 | g << 16 | b << 8 | a;
}
}  // namespace

std::filesystem::path makeUniqueFolder(std::string_view stem) {
    std::string name(stem);
    // Parameterised tests have slashes in their names.
    for (char& c : name)
        if (c == '/') c = '_';
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so on success pattern holds the real path.
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    return pattern;
}

TempFolder::TempFolder() : path_(makeUniqueFolder("cradle-test")) {}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void TempFolder::writeFile(std::string_view name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("could not write test file " + std::string(name));
}

std::uint32_t testPixel(PngKind kind, int x, int y) {
    // Repeats every 16 pixels: x = 17 gives 272 & 0xFF = 16.
    auto r = static_cast<std::uint32_t>(x * 16 & 0xFF);
    auto g = static_cast<std::uint32_t>(y * 16 & 0xFF);
    switch (kind) {
        case PngKind::Rgba:
            // Alpha is 64 at the top left corner, climbs to 248 at x + y = 23, and wraps to 0 at
            // 24.
            return pack(r, g, 128, static_cast<std::uint32_t>((x + y) * 8 + 64) & 0xFF);
        case PngKind::Rgb:
            return pack(r, g, 128, 255);
        case PngKind::Gray:
            return pack(r, r, r, 255);
        case PngKind::Palette: {
            const auto& colour = kPalette[(x + y) % 4];
            return pack(colour[0], colour[1], colour[2], 255);
        }
    }
    return 0;
}

TempResources::TempResources() : previousRoot_(resources::root()) {
    resources::setRoot(path());
}

// The base destructor deletes the folder after this body, when the root no longer points at it.
TempResources::~TempResources() {
    TextureCache::instance().purgeAll();
    TextureCache::instance().releaseKept();
    resources::setRoot(previousRoot_);
}

void TempResources::writePng(std::string_view name, int width, int height, PngKind kind) const {
    png_image image;
    // libpng requires the opaque pointer to be null before the image is used.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> colormap;
    int channels = 0;
    switch (kind) {
        case PngKind::Rgba:
            image.format = PNG_FORMAT_RGBA;
            channels = 4;
            break;
        case PngKind::Rgb:
            image.format = PNG_FORMAT_RGB;
            channels = 3;
            break;
        case PngKind::Gray:
            image.format = PNG_FORMAT_GRAY;
            channels = 1;
            break;
        case PngKind::Palette:
            image.format = PNG_FORMAT_RGB_COLORMAP;
            image.colormap_entries = 4;
            colormap.assign(&kPalette[0][0], &kPalette[0][0] + sizeof kPalette);
            channels = 1;
            break;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgba = testPixel(kind, x, y);
            std::uint8_t bytes[4] = {
                static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
            // A palette pixel is its index: x + y = 5 stores 1, green. Other kinds keep the first
            // `channels` bytes, so Gray stores just red, which equals its grey level.
            if (kind == PngKind::Palette)
                pixels.push_back(static_cast<std::uint8_t>((x + y) % 4));
            else
                pixels.insert(pixels.end(), bytes, bytes + channels);
        }
    }
    std::filesystem::path file = path() / name;
    // A row stride of 0 means rows are packed without padding, as the loop built them.
    if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0,
                                 colormap.empty() ? nullptr : colormap.data()))
        throw std::runtime_error("could not write test picture " + std::string(name));
}

void TempResources::copyFrom(const std::filesystem::path& source, std::string_view name) const {
    std::filesystem::copy_file(source, path() / name,
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace cradle::testing
