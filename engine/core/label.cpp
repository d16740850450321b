#include "engine/core/label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.hpp"
#include "engine/resources/font.hpp"
#include "engine/resources/texture.hpp"

namespace cradle {
namespace {

// The pen's advance over the whole text, kerning included, in the font's pixels.
float advanceOf(const Font& font, const std::u32string& codePoints) {
    float width = 0;
    for (size_t i = 0; i < codePoints.size(); ++i) {
        width += font.glyph(codePoints[i]).advance;
        if (i > 0) width += font.kerning(codePoints[i - 1], codePoints[i]);
    }
    return width;
}

}  // namespace

Ref<Label> Label::create(const std::string& text, const std::string& fontFile, float pixelSize) {
    auto label = make<Label>();
    label->fontFile_ = fontFile;
    label->pixelSize_ = pixelSize;
    label->font_ = Font::get(fontFile, pixelSize);
    label->text_ = text;
    label->layout();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::layout() {
    texture_.reset();
    if (!font_) {
        setContentSize({});
        return;
    }
    float width = advanceOf(*font_, decodeUtf8(text_));
    setContentSize({std::ceil(width), std::ceil(font_->lineHeight())});
}

const Ref<Texture>& Label::textTexture() const {
    if (texture_ || !font_) return texture_;
    // On a large window the text is set at twice the size into twice the pixels, as the
    // pictures are (TextureCache's picture scale), so it stays as sharp as they are.
    const int scale = TextureCache::instance().pictureScale();
    std::shared_ptr<Font> font =
        scale == 1 ? font_ : Font::get(fontFile_, pixelSize_ * static_cast<float>(scale));
    if (!font) font = font_;
    const int pixelScale = font == font_ ? 1 : scale;
    Image image;
    image.width = static_cast<int>(contentSize().width) * pixelScale;
    image.height = static_cast<int>(contentSize().height) * pixelScale;
    if (image.width <= 0 || image.height <= 0) return texture_;
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    for (size_t p = 0; p < image.rgba.size(); p += 4) image.rgba[p] = image.rgba[p + 1] = image.rgba[p + 2] = 255;

    std::u32string codePoints = decodeUtf8(text_);
    float pen = 0;
    if (pixelScale != 1) {
        // The larger face's advances need not add up to exactly twice the smaller's: the
        // difference is shared on both sides, so the text stays centred in its box.
        pen = std::round((static_cast<float>(image.width) - std::ceil(advanceOf(*font, codePoints))) / 2);
    }
    int baseline = static_cast<int>(std::lround(font->ascender()));  // rows from the top
    for (size_t i = 0; i < codePoints.size(); ++i) {
        if (i > 0) pen += font->kerning(codePoints[i - 1], codePoints[i]);
        const GlyphBitmap& glyph = font->glyph(codePoints[i]);
        int x0 = static_cast<int>(std::lround(pen)) + glyph.left;
        int y0 = baseline - glyph.top;
        for (int row = 0; row < glyph.height; ++row) {
            int y = y0 + row;
            if (y < 0 || y >= image.height) continue;
            for (int col = 0; col < glyph.width; ++col) {
                int x = x0 + col;
                if (x < 0 || x >= image.width) continue;
                auto& alpha = image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
                alpha = std::max(alpha, glyph.alpha[static_cast<size_t>(row) * glyph.width + col]);
            }
        }
        pen += glyph.advance;
    }
    texture_ = Texture::fromImage("label:" + text_, std::move(image), pixelScale);
    return texture_;
}

void Label::draw(Canvas& canvas, const Affine& nodeToWorld) const {
    const Ref<Texture>& texture = textTexture();
    if (!texture) return;
    Quad quad = pictureQuad(nodeToWorld, contentSize(), {color().r, color().g, color().b, opacity()});
    canvas.drawQuad(*texture, quad, BlendMode::Normal);
}

}  // namespace cradle
