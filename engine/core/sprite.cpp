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
    setContentSize(texture_ ? texture_->size() : Size());
}

const std::string& Sprite::imageName() const {
    static const std::string none;
    return texture_ ? texture_->name() : none;
}

void Sprite::draw(Canvas& canvas, const Affine& nodeToWorld) const {
    if (!texture_ || texture_->empty()) return;
    Size size = contentSize();
    Quad quad;
    quad.corners[0] = nodeToWorld.apply({0, 0});
    quad.corners[1] = nodeToWorld.apply({size.width, 0});
    quad.corners[2] = nodeToWorld.apply({0, size.height});
    quad.corners[3] = nodeToWorld.apply({size.width, size.height});
    float u0 = flippedX_ ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float vBottom = flippedY_ ? 0.0f : 1.0f, vTop = 1.0f - vBottom;
    quad.uv[0] = {u0, vBottom};
    quad.uv[1] = {u1, vBottom};
    quad.uv[2] = {u0, vTop};
    quad.uv[3] = {u1, vTop};
    quad.color = {color().r, color().g, color().b, opacity()};
    canvas.drawQuad(*texture_, quad, blend_);
}

}  // namespace cradle
