#include "engine/resources/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/resources/resources.hpp"

namespace cradle {
namespace {
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}
}  // namespace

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
            FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(std::max(1L, std::lround(pixelSize))));
            font.reset(new Font());
            font->fileName_ = fileName;
            font->pixelSize_ = pixelSize;
            font->ascender_ = static_cast<float>(face->face->size->metrics.ascender) / 64.0f;
            font->descender_ = static_cast<float>(face->face->size->metrics.descender) / 64.0f;
            font->face_ = std::move(face);
        }
    }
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
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        glyph.alpha.resize(static_cast<size_t>(glyph.width) * glyph.height);
        for (int row = 0; row < glyph.height; ++row)
            for (int col = 0; col < glyph.width; ++col)
                glyph.alpha[static_cast<size_t>(row) * glyph.width + col] =
                    slot->bitmap.buffer[row * slot->bitmap.pitch + col];
    }
    return glyphs_.emplace(codePoint, std::move(glyph)).first->second;
}

float Font::kerning(char32_t left, char32_t right) const {
    FT_Face face = face_ ? face_->face : nullptr;
    if (!face || !FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace cradle
