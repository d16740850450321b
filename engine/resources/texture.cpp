#include "engine/resources/texture.hpp"

#include "engine/resources/resources.hpp"

namespace cradle {
namespace {
std::uint64_t nextTextureId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

Texture::Texture() : id_(nextTextureId()) {}

Ref<Texture> Texture::load(const std::string& name) {
    auto texture = make<Texture>();
    texture->name_ = name;
    auto bytes = resources::read(name);
    if (!bytes) {
        resources::reportMissing(name, "file not found or not readable");
        texture->decoded_ = true;
        return texture;
    }
    auto size = readPngSize(*bytes);
    if (!size) {
        resources::reportMissing(name, "not a PNG picture");
        texture->decoded_ = true;
        return texture;
    }
    texture->size_ = Size(static_cast<float>(size->width), static_cast<float>(size->height));
    texture->fileBytes_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    return texture;
}

Ref<Texture> Texture::fromImage(std::string name, Image image) {
    auto texture = make<Texture>();
    texture->name_ = std::move(name);
    texture->size_ = Size(static_cast<float>(image.width), static_cast<float>(image.height));
    texture->image_ = std::move(image);
    texture->decoded_ = true;
    return texture;
}

const Image& Texture::pixels() const {
    if (!decoded_) {
        decoded_ = true;
        if (fileBytes_) {
            auto image = decodePng(*fileBytes_);
            if (image) {
                image_ = std::move(*image);
            } else {
                resources::reportMissing(name_, "broken PNG picture");
            }
        }
        fileBytes_.reset();
    }
    return image_;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Ref<Texture> TextureCache::get(const std::string& name) {
    auto found = textures_.find(name);
    if (found != textures_.end()) return found->second;
    auto texture = Texture::load(name);
    textures_.emplace(name, texture);
    return texture;
}

void TextureCache::purgeAll() { textures_.clear(); }

void TextureCache::drop(const std::string& name) { textures_.erase(name); }

}  // namespace cradle
