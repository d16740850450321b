/*
 * Draws one picture as a quad over the node's box; each change of picture ends in the Ref overload
 * of setTexture, which sets the content size along with it.
 */
#include "engine/core/sprite.hpp"

#include "engine/resources/texture.hpp"

namespace cradle {

Ref<Sprite> Sprite::create(const std::string& imageName) {
    auto sprite = make<Sprite>();
    sprite->setTexture(imageName);
    return sprite;
}

Ref<Sprite> Sprite::create() { return make<Sprite>(); }

Ref<Sprite> Sprite::createWithTexture(const Ref<Texture>& texture) {
    auto sprite = make<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

void Sprite::setTexture(const std::string& imageName) {
    setTexture(TextureCache::instance().get(imageName));
}

void Sprite::setTexture(const Ref<Texture>& texture) {
    texture_ = texture;
    // A null texture resets the box to a default Size, so the old picture's size does not linger.
    setContentSize(texture_ ? texture_->size() : Size());
}

const std::string& Sprite::imageName() const {
    // Static, because the function returns a reference that must outlive the call even with no
    // texture.
    static const std::string none;
    return texture_ ? texture_->name() : none;
}

void Sprite::draw(Canvas& canvas, const Affine& nodeToWorld) const {
    if (!texture_ || texture_->empty()) return;
    Quad quad = pictureQuad(nodeToWorld, contentSize(), {color().r, color().g, color().b, opacity()},
                            flippedX_, flippedY_);
    canvas.drawQuad(*texture_, quad, blend_);
}

}  // namespace cradle
