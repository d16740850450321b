// Sprite: a node that shows a picture. Its content size is the picture's size in pixels,
// and changes when the picture does. Flipping mirrors the picture only: the box, the
// anchor and the children are unaffected. Colour tint and opacity multiply the picture.
#pragma once

#include <string>

#include "engine/core/node.hpp"
#include "engine/render/canvas.hpp"

namespace cradle {

class Texture;

class Sprite : public Node {
public:
    // From a picture in the resources folder, by file name. A missing picture gives an
    // empty sprite (size 0 x 0) and is reported once.
    static Ref<Sprite> create(const std::string& imageName);
    static Ref<Sprite> create();
    static Ref<Sprite> createWithTexture(const Ref<Texture>& texture);

    // Changes the picture; the content size follows.
    void setTexture(const std::string& imageName);
    void setTexture(const Ref<Texture>& texture);
    const Ref<Texture>& texture() const { return texture_; }
    // The picture's file name ("" for none).
    const std::string& imageName() const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode blendMode() const { return blend_; }

    void draw(Canvas& canvas, const Affine& nodeToWorld) const override;

protected:
    Sprite() = default;

private:
    Ref<Texture> texture_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace cradle
