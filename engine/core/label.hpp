// Label: a line of text in a TrueType font at a pixel size, in one colour. Its content
// size is the text's advance width by the font's line height, so with the default anchor
// (0.5, 0.5) the text is centred on the position. Text is UTF-8 ("00.0°F"). On a large
// window (a picture scale of 2, see `TextureCache::setContentScale`) the text is set at
// twice the size into twice the pixels, the content size staying the same.
#pragma once

#include <memory>
#include <string>

#include "engine/core/node.hpp"

namespace cradle {

class Font;
class Texture;

class Label : public Node {
public:
    static Ref<Label> create(const std::string& text, const std::string& fontFile, float pixelSize);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const std::string& fontFile() const { return fontFile_; }
    float fontSize() const { return pixelSize_; }
    // The text colour (the node's tint).
    void setTextColor(Color3B color) { setColor(color); }

    // The text drawn into a white picture with coverage in alpha, made when first needed
    // (at the picture scale in force then).
    const Ref<Texture>& textTexture() const;

    void draw(Canvas& canvas, const Affine& nodeToWorld) const override;

protected:
    Label() = default;

private:
    void layout();

    std::string text_;
    std::string fontFile_;
    float pixelSize_ = 0;
    std::shared_ptr<Font> font_;
    mutable Ref<Texture> texture_;
};

}  // namespace cradle
