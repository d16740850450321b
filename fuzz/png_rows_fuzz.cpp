// Pictures whose chunks are sound but whose rows are anything: the first bytes choose the
// size and the colour type, the rest is the image data before compression (filter bytes
// and all, filter bytes taken modulo 8 so most rows are filtered). Such a file passes every check of the container, so the decoder's own row
// unfiltering runs on it, and it must give exactly what libpng gives, or fail as libpng does.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/image.hpp"

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint32_t width = 1 + data[0] % 40, height = 1 + data[1] % 40;
    const std::uint8_t colour = data[2] % 2 == 0 ? 6 : 2;
    // As many bytes as the rows take (the rest cut, or zeros added): the file decodes
    // unless a filter byte is not one of the five.
    std::vector<std::uint8_t> rows(data + 3, data + size);
    const std::size_t rowLength = 1 + width * (colour == 6 ? 4u : 3u);
    rows.resize(height * rowLength);
    for (std::size_t y = 0; y < height; ++y) rows[y * rowLength] %= 8;
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size())) != Z_OK) return 0;
    packed.resize(packedSize);

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, colour, 0, 0, 0});
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});

    auto decoded = cradle::decodePng(file);
    auto reference = cradle::decodePngWithLibpng(file);
    if (decoded.has_value() != reference.has_value()) __builtin_trap();
    if (decoded && (decoded->width != reference->width || decoded->height != reference->height ||
                    decoded->rgba != reference->rgba))
        __builtin_trap();
    return 0;
}
