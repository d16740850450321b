/*
 * Loads fonts through FreeType, rasterizes their glyphs on demand and decodes UTF-8 into the code
 * points that glyph lookups take. Fonts are shared through a cache keyed by file and size, and
 * each font keeps the glyphs it has already rendered. Failures are remembered too: a font that
 * can't be loaded stays a null pointer, and a glyph that can't be rendered stays an empty bitmap.
 */
#include "engine/resources/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/resources/resources.hpp"

namespace cradle {
namespace {
// Starts FreeType on the first call and keeps the outcome, so after a failed start every later
// call returns null without trying again.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}
}  // namespace

// Ties the FreeType face to the bytes it reads. The destructor body runs before the members are
// destroyed, so the face is closed while its bytes still exist.
struct Font::Face {
    FT_Face face = nullptr;
    std::vector<std::uint8_t> bytes;  // FreeType reads from this for the face's life
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::get(const std::string& fileName, float pixelSize) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> cache;
    // Sizes are compared in 64ths of a pixel, which avoids float keys: 12.5 becomes 800.
    auto key = std::make_pair(fileName, static_cast<int>(std::lround(pixelSize * 64)));
    if (auto found = cache.find(key); found != cache.end()) return found->second;

    std::shared_ptr<Font> font;
    auto bytes = resources::read(fileName);
    auto face = std::make_unique<Face>();
    if (!bytes) {
        resources::reportMissing(fileName, "font file not found or not readable");
    } else if (!library()) {
        resources::reportMissing(fileName, "the font library could not start");
    } else {
        face->bytes = std::move(*bytes);
        if (FT_New_Memory_Face(library(), face->bytes.data(), static_cast<FT_Long>(face->bytes.size()),
                               0, &face->face) != 0) {
            face->face = nullptr;
            resources::reportMissing(fileName, "not a font FreeType can read");
        } else {
            // FreeType gets whole pixels, at least 1, so 12.5 is rasterized at 13 while pixelSize_
            // keeps 12.5. The metrics read below depend on this call having set the size.
            FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(std::max(1L, std::lround(pixelSize))));
            font.reset(new Font());
            font->fileName_ = fileName;
            font->pixelSize_ = pixelSize;
            font->ascender_ = static_cast<float>(face->face->size->metrics.ascender) / 64.0f;
            font->descender_ = static_cast<float>(face->face->size->metrics.descender) / 64.0f;
            font->face_ = std::move(face);
        }
    }
    // Stores null after a failure as well, so a bad file is read and reported once per size.
    cache[key] = font;
    return font;
}

const GlyphBitmap& Font::glyph(char32_t codePoint) const {
    if (auto found = glyphs_.find(codePoint); found != glyphs_.end()) return found->second;
    GlyphBitmap glyph;
    FT_Face face = face_ ? face_->face : nullptr;
    if (face && FT_Load_Char(face, codePoint, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.height = static_cast<int>(slot->bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        // FreeType gives advances in 64ths of a pixel, so 640 means 10 pixels.
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        glyph.alpha.resize(static_cast<size_t>(glyph.width) * glyph.height);
        // Copied pixel by pixel because a source row takes pitch bytes, which may exceed the
        // width; the copy has no padding between rows.
        for (int row = 0; row < glyph.height; ++row)
            for (int col = 0; col < glyph.width; ++col)
                glyph.alpha[static_cast<size_t>(row) * glyph.width + col] =
                    slot->bitmap.buffer[row * slot->bitmap.pitch + col];
    }
    return glyphs_.emplace(codePoint, std::move(glyph)).first->second;
}

// Returns the adjustment in pixels to the gap between two glyphs, negative when they move closer,
// and 0 without a face or kerning table.
float Font::kerning(char32_t left, char32_t right) const {
    FT_Face face = face_ ? face_->face : nullptr;
    if (!face || !FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

std::u32string decodeUtf8(const std::string& text) {
    // The standard decoder: each lead byte sets how many continuation bytes follow and the
    // range the first of them may take, which rules out overlong forms, surrogates and
    // values beyond U+10FFFF. An ill-formed part becomes one U+FFFD, and the byte that
    // broke a sequence is read again as the start of the next.
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    char32_t codePoint = 0;
    int needed = 0, seen = 0;
    unsigned lower = 0x80, upper = 0xBF;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (needed == 0) {
            ++i;
            if (byte < 0x80) {
                out.push_back(byte);
            } else if (byte >= 0xC2 && byte <= 0xDF) {
                needed = 1;
                codePoint = byte & 0x1F;
            } else if (byte >= 0xE0 && byte <= 0xEF) {
                // The narrowed range applies to the next byte only. For ED A0 80, a surrogate, A0
                // exceeds 9F and gives one U+FFFD; A0 and 80 are then each read as lead bytes and
                // give two more.
                if (byte == 0xE0) lower = 0xA0;
                if (byte == 0xED) upper = 0x9F;
                needed = 2;
                codePoint = byte & 0x0F;
            } else if (byte >= 0xF0 && byte <= 0xF4) {
                if (byte == 0xF0) lower = 0x90;
                if (byte == 0xF4) upper = 0x8F;
                needed = 3;
                codePoint = byte & 0x07;
            } else {
                out.push_back(kReplacement);
            }
            continue;
        }
        if (byte < lower || byte > upper) {
            out.push_back(kReplacement);
            needed = seen = 0;
            lower = 0x80;
            upper = 0xBF;
            continue;  // this byte starts afresh
        }
        ++i;
        lower = 0x80;
        upper = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 82 to 20AC, the euro sign.
        codePoint = codePoint << 6 | (byte & 0x3F);
        if (++seen == needed) {
            out.push_back(codePoint);
            needed = seen = 0;
        }
    }
    // Text that ends inside a sequence gives one U+FFFD, however many of its bytes were read.
    if (needed > 0) out.push_back(kReplacement);
    return out;
}

}  // namespace cradle
