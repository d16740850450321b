// TrueType fonts through FreeType: metrics for laying out labels, and glyph bitmaps for
// the renderer. Faces are shared per (file, pixel size).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace cradle {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the bitmap's left edge, pixels
    int top = 0;   // from the baseline up to the bitmap's top edge, pixels
    float advance = 0;
    std::vector<std::uint8_t> alpha;  // width * height coverage values, top row first
};

class Font {
public:
    // The font `fileName` from the resources folder at `pixelSize`; nothing (after one
    // `missing` report) when the file is missing or not a font.
    static std::shared_ptr<Font> get(const std::string& fileName, float pixelSize);
    ~Font();

    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative: below the baseline
    float lineHeight() const { return ascender_ - descender_; }
    const std::string& fileName() const { return fileName_; }
    float pixelSize() const { return pixelSize_; }

    // The glyph of a Unicode code point (rendered once, then kept).
    const GlyphBitmap& glyph(char32_t codePoint) const;
    float kerning(char32_t left, char32_t right) const;

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    Font() = default;
    struct Face;
    std::unique_ptr<Face> face_;
    std::string fileName_;
    float pixelSize_ = 0;
    float ascender_ = 0;
    float descender_ = 0;
    mutable std::map<char32_t, GlyphBitmap> glyphs_;
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace cradle
