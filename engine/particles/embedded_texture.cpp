/*
 * Turns the text of an embedded picture into pixels in up to three stages: base64 to bytes,
 * inflation if the bytes are not already a PNG, then PNG decoding. Each stage returns nothing on
 * failure and the next is then not tried. No state is kept between calls.
 */
#include "engine/particles/embedded_texture.hpp"

#include <zlib.h>

#include <array>

namespace cradle::particles {
namespace {

// Maps a character code to its 6-bit value, or to -1 outside the alphabet; 'A' gives 0 and 'a'
// gives 26.
constexpr std::array<std::int8_t, 256> makeBase64Table() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto kBase64Table = makeBase64Table();

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool looksLikePng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && std::equal(signature, signature + 8, bytes.begin());
}

}  // namespace

// Collects 6 bits per character and emits a byte once 8 are waiting. For "TWFu", 'T' (19) and 'W'
// (22) make 12 bits, 1238; shifting right by 4 emits 77 and leaves 4 bits for the next byte. Old
// bits shifted out of the top were already emitted. Empty text gives an empty vector, not a
// failure.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        // Data after padding means the text is not base64.
        if (padding) return std::nullopt;
        std::int8_t value = kBase64Table[static_cast<unsigned char>(c)];
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> bitCount) & 0xff));
        }
    }
    // A single leftover character carries fewer than 8 bits: the text was cut short.
    if (bitCount >= 6) return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> inflateCompressed(std::span<const std::uint8_t> data,
                                                           std::size_t maxBytes) {
    if (data.empty()) return std::nullopt;
    // Zero-initialised so that zlib uses its default allocators.
    z_stream stream{};
    // 15 + 32: a 32 KiB window, and accept either a gzip or a zlib header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 16384> chunk;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        // Tested after each chunk, so the output can pass the limit by at most 16384 bytes before
        // it is discarded.
        if (out.size() > maxBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        // No progress with input left over (or none left before the end): truncated.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_DATA_ERROR;
            break;
        }
    }
    // Each way out of the loop must reach this call, which frees zlib's internal state.
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<Image> decodeEmbeddedPicture(std::string_view base64Text) {
    auto raw = decodeBase64(base64Text);
    if (!raw || raw->empty()) return std::nullopt;
    if (looksLikePng(*raw)) return decodePng(*raw);
    auto png = inflateCompressed(*raw);
    if (!png) return std::nullopt;
    return decodePng(*png);
}

}  // namespace cradle::particles
