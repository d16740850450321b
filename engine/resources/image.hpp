// Decoded pictures and the PNG reading the engine needs: the size from the header (cheap:
// game logic needs sizes long before anything is drawn) and the full pixels (for drawing).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/resources/pixel_memory.hpp"

namespace cradle {

// 8-bit RGBA pixels, rows from the top of the picture down.
struct Image {
    int width = 0;
    int height = 0;
    PixelBytes rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The widest and tallest picture the game decodes: larger ones are refused before any
// pixel memory is taken (a 20000 x 20000 header alone would ask for 1.6 GB).
inline constexpr int kLargestPictureSide = 16384;

// The size in a PNG's header, or nothing when the bytes are not a PNG or are larger than
// the game decodes.
std::optional<ImageSize> readPngSize(std::span<const std::uint8_t> bytes);

// Decodes a PNG of any colour type and depth into 8-bit RGBA, or nothing when broken or
// larger than `kLargestPictureSide` on a side. The common kind (8-bit RGB or RGBA, not
// interlaced, no colour chunks) takes a faster way where libdeflate is at hand; every
// other file, and any file that way finds fault with, is decoded by libpng.
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes);
// The same through libpng alone (what the faster way must match, pixel for pixel).
std::optional<Image> decodePngWithLibpng(std::span<const std::uint8_t> bytes);

}  // namespace cradle
