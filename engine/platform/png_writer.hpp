// Writing pictures as PNG files, through libpng (1.6, its simplified write API).
//
// The file appears whole or not at all: the picture is written beside it under a
// temporary name and renamed into place, so a failed write never leaves half a PNG and
// never destroys an older file of the same name. Missing parent folders are created.
#pragma once

#include <filesystem>
#include <string>

#include "engine/resources/image.hpp"

namespace cradle {

// Writes 8-bit RGBA, rows from the top down, straight (not premultiplied) alpha. False,
// with `error` saying why, when the picture is empty or the file cannot be written.
bool writePng(const std::filesystem::path& file, const Image& image, std::string* error);

}  // namespace cradle
