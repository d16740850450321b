// PNG decoding: the faster way for the common kind of file gives exactly what libpng gives,
// for every row filter, with and without alpha, whatever the chunking of the image data;
// and a file that is damaged or unusual decodes (or fails) exactly as libpng has it.
#include "engine/resources/image.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace cradle {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Describes a picture to write. By default libpng may choose any filter for each row, and the odd
// sizes keep rows from being a round number of bytes: 37 RGBA pixels take 148.
struct Written {
    int filter = PNG_ALL_FILTERS;
    bool alpha = true;
    int width = 37, height = 23;
    // Small: the image data is split over many IDAT chunks.
    std::size_t dataChunkSize = 8192;
    double gamma = 0;  // written as a gAMA chunk when not 0
};

// libpng hands over the file in pieces, so each call appends to the vector that was registered as
// the I/O pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Pixels with runs of transparency, gradients, noise and flat patches of a few levels (where
// the Paeth predictor's ties are), so every filter has work to do.
std::uint8_t sample(int x, int y, int channel) {
    // Only alpha is cleared; the colours beneath stay, so a decoder that lost the colour of
    // transparent pixels would be caught.
    if (y % 5 == 0 && channel == 3) return 0;
    // Patches three pixels wide at the levels 0, 60 and 120.
    if (y % 3 == 1) return static_cast<std::uint8_t>(((x / 3 + y / 2 + channel) % 3) * 60);
    // The unsigned product wraps around by design, and its top three bits add 0 to 7 to the
    // gradient. The value depends on the arguments alone, so tests call this again to learn what
    // was written.
    unsigned noise = static_cast<unsigned>(x * 7919 + y * 104729 + channel * 31) * 2654435761u;
    return static_cast<std::uint8_t>(channel == 3 ? (x * 11 + y) % 256 : (x * 3 + y * 5) + (noise >> 29));
}

Bytes writePng(const Written& how) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so it is set up before the writing
    // starts. The caller then gets an empty file along with the recorded failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test picture";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(how.width), static_cast<png_uint_32>(how.height),
                 8, how.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (how.gamma > 0) png_set_gAMA(png, info, how.gamma);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, how.filter);
    // The compression buffer bounds the size of one IDAT chunk, so a small buffer splits the image
    // data.
    png_set_compression_buffer_size(png, how.dataChunkSize);
    // Writes the header chunks, so the settings above have to be in place by now.
    png_write_info(png, info);
    const int channels = how.alpha ? 4 : 3;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(how.width) * channels);
    for (int y = 0; y < how.height; ++y) {
        for (int x = 0; x < how.width; ++x)
            for (int c = 0; c < channels; ++c) row[static_cast<std::size_t>(x * channels + c)] = sample(x, y, c);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Every chunk's place in the file: offset of its length field, its type.
struct Chunk {
    // The type is at +4, the data at +8 and the CRC right after the data.
    std::size_t at;
    std::string type;
    std::uint32_t length;
};
std::vector<Chunk> chunksOf(const Bytes& file) {
    std::vector<Chunk> chunks;
    // Skips the 8-byte signature. A chunk takes at least 12 bytes: length, type and CRC. IHDR at 8
    // holds 13 bytes of data, so the next chunk is at 8 + 12 + 13 = 33.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        std::uint32_t length = static_cast<std::uint32_t>(file[at]) << 24 | file[at + 1] << 16 |
                               file[at + 2] << 8 | file[at + 3];
        chunks.push_back({at, std::string(file.begin() + static_cast<long>(at) + 4,
                                          file.begin() + static_cast<long>(at) + 8),
                          length});
        at += 12 + length;
    }
    return chunks;
}

// Writes the CRC a chunk should have, after its bytes were changed.
void fixCrc(Bytes& file, const Chunk& chunk) {
    // The CRC covers the type and the data but not the length field, hence the start at +4 and the
    // four extra bytes. The chunk's offset and length must still fit the file, so use this only
    // after changing bytes in place.
    auto crc = static_cast<std::uint32_t>(crc32(0, file.data() + chunk.at + 4, chunk.length + 4));
    std::size_t end = chunk.at + 8 + chunk.length;
    for (int i = 0; i < 4; ++i) file[end + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

// If both decoders refuse the file, that counts as agreement. A caller that needs a picture has to
// check for one itself.
void expectSameAsLibpng(const Bytes& file, const std::string& what) {
    auto decoded = decodePng(file);
    auto reference = decodePngWithLibpng(file);
    ASSERT_EQ(decoded.has_value(), reference.has_value()) << what;
    if (!decoded) return;
    EXPECT_EQ(decoded->width, reference->width) << what;
    EXPECT_EQ(decoded->height, reference->height) << what;
    // Compared inside EXPECT_TRUE so that a mismatch does not print both pixel buffers.
    EXPECT_TRUE(decoded->rgba == reference->rgba) << what;
}

TEST(PngDecoding, EveryFilterWithAndWithoutAlphaDecodesAsLibpngDoes) {
    const std::pair<int, const char*> filters[] = {
        {PNG_FILTER_NONE, "none"}, {PNG_FILTER_SUB, "sub"},     {PNG_FILTER_UP, "up"},
        {PNG_FILTER_AVG, "average"}, {PNG_FILTER_PAETH, "paeth"}, {PNG_ALL_FILTERS, "mixed"}};
    for (auto [filter, filterName] : filters) {
        for (bool alpha : {true, false}) {
            // The picture is 23 rows of at most 149 bytes before compression, 3427 in all, so the
            // large size gives one IDAT chunk and 64 gives many.
            for (std::size_t chunkSize : {std::size_t{64}, std::size_t{1} << 20}) {
                Written how;
                how.filter = filter;
                how.alpha = alpha;
                how.dataChunkSize = chunkSize;
                Bytes file = writePng(how);
                std::string what = std::string(filterName) + (alpha ? " RGBA" : " RGB") +
                                   (chunkSize < 100 ? ", many IDAT chunks" : ", one IDAT chunk");
                auto decoded = decodePng(file);
                // Needed because the comparison below would also pass if both decoders failed.
                ASSERT_TRUE(decoded) << what;
                expectSameAsLibpng(file, what);
                // And both are the pixels written.
                const int channels = alpha ? 4 : 3;
                for (int y = 0; y < how.height; ++y)
                    for (int x = 0; x < how.width; ++x)
                        for (int c = 0; c < 4; ++c) {
                            // An RGB file has no fourth channel, and the decoder fills it with
                            // 255, which is opaque.
                            std::uint8_t want = c < channels ? sample(x, y, c) : 255;
                            ASSERT_EQ(decoded->rgba[static_cast<std::size_t>((y * how.width + x) * 4 + c)], want)
                                << what << " at " << x << "," << y;
                        }
            }
        }
    }
}

TEST(PngDecoding, DamagedFilesFailOrDecodeExactlyAsWithLibpng) {
    Written how;
    how.dataChunkSize = 256;
    const Bytes sound = writePng(how);
    auto chunks = chunksOf(sound);
    // The header, at least two IDAT chunks and IEND, so the damaged chunk is not the only one with
    // image data.
    ASSERT_GE(chunks.size(), 4u);
    const Chunk& data = chunks[1];
    ASSERT_EQ(data.type, "IDAT");

    struct Case {
        std::string what;
        Bytes file;
    };
    std::vector<Case> cases;
    {
        Bytes file = sound;
        // XOR with a non-zero value is sure to change the byte. The list takes a copy, so the same
        // file can have its CRC repaired for the second case.
        file[data.at + 8 + data.length / 2] ^= 0x5a;
        cases.push_back({"a changed byte in the image data, CRC not matching", file});
        // With a matching CRC the damage gets past the chunk check and reaches the decompressor or
        // the pixels.
        fixCrc(file, data);
        cases.push_back({"a changed byte in the image data, CRC made to match", file});
    }
    {
        Bytes file = sound;
        // The first two zlib bytes, read as one number, must be a multiple of 31. Flipping this
        // bit changes the number by 256, which leaves 8 when divided by 31, so the header is sure
        // to be invalid.
        file[data.at + 8] ^= 0x01;  // the zlib header
        fixCrc(file, data);
        cases.push_back({"a broken zlib header", file});
    }
    {
        Bytes file = sound;
        // The depth comes after the signature (8), the chunk's length and type (8) and the width
        // and height (8), at offset 24.
        file[8 + 8 + 8] = 16;  // IHDR bit depth
        fixCrc(file, chunks[0]);
        cases.push_back({"a header saying 16 bits a channel over 8-bit data", file});
    }
    {
        Bytes file = sound;
        file[8 + 8 + 12] = 3;  // IHDR filter method
        fixCrc(file, chunks[0]);
        cases.push_back({"an unknown filter method", file});
    }
    {
        Bytes file = sound;
        // IEND has no data, so it is exactly the last 12 bytes.
        file.erase(file.end() - 12, file.end());
        cases.push_back({"no IEND chunk", file});
    }
    // The cuts leave nothing, the signature alone, a header with one byte of its CRC, half the
    // file, a last IDAT chunk short of one CRC byte, and an IEND short of one.
    for (std::size_t length : {std::size_t{0}, std::size_t{8}, std::size_t{30}, sound.size() / 2,
                               sound.size() - 13, sound.size() - 1})
        cases.push_back({"cut after " + std::to_string(length) + " bytes",
                         Bytes(sound.begin(), sound.begin() + static_cast<long>(length))});
    {
        Bytes file = sound;
        file.insert(file.end(), {0, 0, 0, 0});
        cases.push_back({"bytes after IEND", file});
    }
    for (const Case& c : cases) expectSameAsLibpng(c.file, c.what);
}

TEST(PngDecoding, AFileWithAGammaChunkIsLeftToLibpngAndItsGammaApplied) {
    Written how;
    how.gamma = 1.0;  // linear: libpng brings it to sRGB for the 8-bit output
    Bytes file = writePng(how);
    expectSameAsLibpng(file, "gamma 1.0");
    auto decoded = decodePng(file);
    ASSERT_TRUE(decoded);
    // The comparison above would also pass if both decoders ignored the gamma, so at least one
    // colour has to differ from what was written. Alpha is skipped, as gamma does not apply to it.
    // Byte 150 is channel 2 of pixel 37, which is x = 0, y = 1.
    bool changed = false;
    for (std::size_t i = 0; i < decoded->rgba.size() && !changed; ++i)
        changed = i % 4 != 3 && decoded->rgba[i] != sample(static_cast<int>(i / 4) % how.width,
                                                           static_cast<int>(i / 4) / how.width,
                                                           static_cast<int>(i % 4));
    EXPECT_TRUE(changed) << "the gamma chunk was ignored";
}

TEST(PngDecoding, AHeaderPromisingFarMorePixelsThanItsDataCanHoldIsRefused) {
    Written how;
    how.width = 4;
    how.height = 4;
    Bytes file = writePng(how);
    auto chunks = chunksOf(file);
    // 16000 x 16000 from a few dozen bytes of data.
    for (int i = 0; i < 2; ++i) {
        // Width is at offset 16 and height at 20, both big-endian: 16000 becomes 0, 0, 0x3E, 0x80.
        // As RGBA the picture would need 1,024,000,000 bytes.
        std::uint32_t side = 16000;
        for (int b = 0; b < 4; ++b)
            file[16 + 4 * i + b] = static_cast<std::uint8_t>(side >> (24 - 8 * b));
    }
    // Without a matching CRC the file could be refused for its checksum, and the test would say
    // nothing about the size.
    fixCrc(file, chunks[0]);
    EXPECT_FALSE(decodePng(file));
}

}  // namespace
}  // namespace cradle
