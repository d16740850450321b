#include "engine/resources/image.hpp"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>

#ifdef CRADLE_HAS_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace cradle {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

#ifdef CRADLE_HAS_LIBDEFLATE

// Undoes one row's PNG filter in place, given the row above (already unfiltered; all zeros
// for the first row). Pixels of `Bytes` bytes (3 or 4), so the loops over a pixel's
// channels unroll.
template <std::size_t Bytes>
bool unfilterRow(int filter, std::uint8_t* __restrict row, const std::uint8_t* __restrict above,
                 std::size_t length) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = Bytes; i < length; i += Bytes)
                for (std::size_t c = 0; c < Bytes; ++c)
                    row[i + c] = static_cast<std::uint8_t>(row[i + c] + row[i + c - Bytes]);
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
            return true;
        case 3:
            for (std::size_t c = 0; c < Bytes; ++c)
                row[c] = static_cast<std::uint8_t>(row[c] + (above[c] >> 1));
            for (std::size_t i = Bytes; i < length; i += Bytes)
                for (std::size_t c = 0; c < Bytes; ++c)
                    row[i + c] = static_cast<std::uint8_t>(
                        row[i + c] + ((row[i + c - Bytes] + above[i + c]) >> 1));
            return true;
        case 4:
            for (std::size_t c = 0; c < Bytes; ++c) row[c] = static_cast<std::uint8_t>(row[c] + above[c]);
            for (std::size_t i = Bytes; i < length; i += Bytes)
                for (std::size_t c = 0; c < Bytes; ++c) {
                    int left = row[i + c - Bytes], up = above[i + c], upLeft = above[i + c - Bytes];
                    int toLeft = up > upLeft ? up - upLeft : upLeft - up;        // |p - left|
                    int toUp = left > upLeft ? left - upLeft : upLeft - left;    // |p - up|
                    int sum = left + up - 2 * upLeft;
                    int toUpLeft = sum > 0 ? sum : -sum;                         // |p - up left|
                    int predicted = (toLeft <= toUp && toLeft <= toUpLeft) ? left
                                    : toUp <= toUpLeft                      ? up
                                                                            : upLeft;
                    row[i + c] = static_cast<std::uint8_t>(row[i + c] + predicted);
                }
            return true;
        default:
            return false;
    }
}

// Ancillary chunks that say nothing about the colours: a file with any other (gamma,
// colour space, transparency, background...) goes to libpng, which knows what they mean.
bool harmlessAncillary(const std::uint8_t* type) {
    static const char* const kHarmless[] = {"tEXt", "zTXt", "iTXt", "tIME", "pHYs"};
    for (const char* harmless : kHarmless)
        if (std::memcmp(type, harmless, 4) == 0) return true;
    return false;
}

// The pictures the game ships are 8-bit RGB or RGBA, not interlaced, with no colour
// chunks. For those the image data is inflated in one call and the rows unfiltered here:
// zlib's streaming inflate, which libpng feeds a row at a time, copies the long runs of
// transparent pixels most pictures have byte by byte, and was most of a screen's decoding
// time. Anything else, and anything not exactly as the format says (a bad checksum, too
// much or too little data), is left to libpng, which decides; so this path gives what
// libpng gives or nothing.
std::optional<Image> decodeCommonPng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return std::nullopt;
    std::size_t at = 8;
    int width = 0, height = 0;
    std::size_t channels = 0;
    std::vector<std::span<const std::uint8_t>> data;
    bool dataEnded = false, ended = false;
    while (!ended) {
        if (bytes.size() - at < 12) return std::nullopt;
        const std::uint8_t* chunk = bytes.data() + at;
        std::uint32_t length = bigEndian32(chunk);
        if (length > bytes.size() - at - 12) return std::nullopt;
        const std::uint8_t* type = chunk + 4;
        const std::uint8_t* body = chunk + 8;
        std::uint32_t crc = libdeflate_crc32(0, type, length + 4);
        if (crc != bigEndian32(body + length)) return std::nullopt;
        at += 12 + static_cast<std::size_t>(length);
        bool first = width == 0;
        bool isData = std::memcmp(type, "IDAT", 4) == 0;
        if (first != (std::memcmp(type, "IHDR", 4) == 0)) return std::nullopt;
        if (!isData && !data.empty()) dataEnded = true;
        if (first) {
            if (length != 13) return std::nullopt;
            std::uint32_t w = bigEndian32(body), h = bigEndian32(body + 4);
            int depth = body[8], colour = body[9];
            if (w == 0 || h == 0 || w > kLargestPictureSide || h > kLargestPictureSide ||
                depth != 8 || (colour != 2 && colour != 6) || body[10] != 0 || body[11] != 0 ||
                body[12] != 0)
                return std::nullopt;
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            channels = colour == 6 ? 4 : 3;
        } else if (isData) {
            if (dataEnded) return std::nullopt;
            data.emplace_back(body, length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if ((type[0] & 0x20) == 0 || !harmlessAncillary(type)) {
            return std::nullopt;
        }
    }
    if (data.empty()) return std::nullopt;

    std::vector<std::uint8_t> joined;
    std::span<const std::uint8_t> compressed = data.front();
    if (data.size() > 1) {
        for (const auto& part : data) joined.insert(joined.end(), part.begin(), part.end());
        compressed = joined;
    }
    const std::size_t rowLength = static_cast<std::size_t>(width) * channels;
    const std::size_t filteredSize = static_cast<std::size_t>(height) * (rowLength + 1);
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    Image image;
    image.width = width;
    image.height = height;
    // The image data is inflated into the picture's own pixel buffer and its rows unfiltered
    // there: one buffer of pixel memory, not two. With alpha, each row is moved up over the
    // filter bytes of the rows before it. Without, the data sits at the end of the buffer
    // and each row, unfiltered, is given its alpha further up: the RGBA row written never
    // reaches the data of the rows still to come.
    image.rgba.resize(std::max(filteredSize, pixelCount * 4));
    std::uint8_t* filtered = image.rgba.data() + (image.rgba.size() - filteredSize);
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return std::nullopt;
    std::size_t usedIn = 0, madeOut = 0;
    if (libdeflate_zlib_decompress_ex(inflater.get(), compressed.data(), compressed.size(), filtered,
                                      filteredSize, &usedIn, &madeOut) != LIBDEFLATE_SUCCESS ||
        usedIn != compressed.size() || madeOut != filteredSize)
        return std::nullopt;

    std::vector<std::uint8_t> zeros(rowLength, 0);
    const std::uint8_t* above = zeros.data();
    if (channels == 4) {
        for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
            std::uint8_t* from = filtered + y * (rowLength + 1);
            std::uint8_t* row = filtered + y * rowLength;
            const int filter = from[0];
            std::memmove(row, from + 1, rowLength);
            if (!unfilterRow<4>(filter, row, above, rowLength)) return std::nullopt;
            above = row;
        }
        image.rgba.resize(pixelCount * 4);
    } else {
        // The row above, unfiltered, is kept aside: its place is written over by the RGBA
        // rows before the next one is unfiltered.
        std::vector<std::uint8_t> rows(2 * rowLength);
        for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
            std::uint8_t* from = filtered + y * (rowLength + 1);
            std::uint8_t* row = rows.data() + (y % 2) * rowLength;
            std::memcpy(row, from + 1, rowLength);
            if (!unfilterRow<3>(from[0], row, above, rowLength)) return std::nullopt;
            above = row;
            std::uint8_t* pixel = image.rgba.data() + y * static_cast<std::size_t>(width) * 4;
            for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x, pixel += 4) {
                std::memcpy(pixel, row + x * 3, 3);
                pixel[3] = 255;
            }
        }
    }
    return image;
}

#endif

// Deflate expands at most about 1032 to 1: a file whose header promises more pixels than
// its image data can hold is cut short or broken. Telling that before decoding keeps a
// few hundred bytes from taking a gigabyte of pixel memory first.
bool dataCanHoldPixels(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 33 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return true;
    const std::uint64_t width = bigEndian32(bytes.data() + 16), height = bigEndian32(bytes.data() + 20);
    const unsigned depth = bytes[24], colour = bytes[25];
    const unsigned samples = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    std::uint64_t data = 0;
    for (std::size_t at = 8; bytes.size() - at >= 12;) {
        std::uint64_t length = bigEndian32(bytes.data() + at);
        if (std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0) data += length;
        if (length > bytes.size() - at - 12) break;
        at += 12 + length;
    }
    // Every pixel's bits, without the rows' filter bytes: less than any layout needs.
    const std::uint64_t leastInflated = width * height * samples * depth / 8;
    return leastInflated / 1100 <= data;
}

}  // namespace

std::optional<ImageSize> readPngSize(std::span<const std::uint8_t> bytes) {
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    std::uint32_t width = bigEndian32(bytes.data() + 16), height = bigEndian32(bytes.data() + 20);
    if (width == 0 || height == 0 || width > kLargestPictureSide || height > kLargestPictureSide)
        return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes) {
    if (!dataCanHoldPixels(bytes)) return std::nullopt;
#ifdef CRADLE_HAS_LIBDEFLATE
    if (auto image = decodeCommonPng(bytes)) return image;
#endif
    return decodePngWithLibpng(bytes);
}

std::optional<Image> decodePngWithLibpng(std::span<const std::uint8_t> bytes) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    if (png.width > static_cast<png_uint_32>(kLargestPictureSide) ||
        png.height > static_cast<png_uint_32>(kLargestPictureSide)) {
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace cradle
