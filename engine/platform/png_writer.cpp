// PNG writing. Implemented: 8-bit RGBA. Missing: other colour types, metadata.
// Needs: libpng 1.6 (png_image_write_to_file).
#include "engine/platform/png_writer.hpp"

#include <png.h>

#include <cstring>
#include <system_error>

namespace cradle {

bool writePng(const std::filesystem::path& file, const Image& image, std::string* error) {
    auto failed = [&](const std::string& why) {
        if (error) *error = "cannot write " + file.string() + ": " + why;
        return false;
    };
    if (image.empty()) return failed("the picture is empty");
    size_t expectedBytes = static_cast<size_t>(image.width) * image.height * 4;
    // libpng takes only a pointer and a row stride, so a shorter buffer would be read past its
    // end.
    if (image.rgba.size() != expectedBytes) return failed("the pixel buffer has the wrong size");

    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        // `ec` is tested, not the return value, which is also false when the folder already
        // exists.
        if (ec) return failed("cannot create its folder (" + ec.message() + ")");
    }
    std::filesystem::path temporary = file;
    // Appended to the whole name, so `a.png` is written as `a.png.partial` in the same folder,
    // where the rename needs no copy.
    temporary += ".partial";

    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The 0 asks for no conversion to 8 bits, and the positive row stride means the first row in
    // memory is the top one.
    int written = png_image_write_to_file(&png, temporary.c_str(), 0, image.rgba.data(),
                                          static_cast<png_int_32>(image.width * 4), nullptr);
    std::string libpngMessage = png.message;
    png_image_free(&png);
    if (!written) {
        std::filesystem::remove(temporary, ec);
        return failed(libpngMessage.empty() ? "libpng failed" : libpngMessage);
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The text is built before the cleanup because `remove` reuses `ec` and would overwrite
        // the rename's error.
        std::string why = "cannot move it into place (" + ec.message() + ")";
        std::filesystem::remove(temporary, ec);
        return failed(why);
    }
    return true;
}

}  // namespace cradle
