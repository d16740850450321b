// Pictures by name, and the cache that shares them.
//
// A texture knows its size as soon as it is made (read from the PNG header); its pixels
// are decoded the first time something draws it. A missing or broken picture gives an
// empty texture (size 0 x 0) after one `missing` trace event and one warning.
//
// The renderer keeps its own GPU copy in `gpuData`; it goes away with the texture, which
// lives while the cache or any sprite holds it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/resources/image.hpp"

namespace cradle {

class Texture {
public:
    // Reads `name` from the resources folder (header only).
    static Ref<Texture> load(const std::string& name);
    // A texture made from pixels in memory (particle pictures embedded in their files,
    // rendered glyphs, tests).
    static Ref<Texture> fromImage(std::string name, Image image);

    const std::string& name() const { return name_; }
    // Size in pixels, which is the content size in points of a sprite at scale 1.
    Size size() const { return size_; }
    bool empty() const { return size_.width <= 0 || size_.height <= 0; }

    // The decoded pixels; decodes on first use. Empty when the file is broken.
    const Image& pixels() const;
    bool pixelsDecoded() const { return decoded_; }

    // A unique number, for batching draws that share a texture.
    std::uint64_t id() const { return id_; }

    // Renderer-owned data (a GPU texture); released with the texture.
    mutable std::shared_ptr<void> gpuData;

protected:
    Texture();

private:
    std::string name_;
    Size size_;
    mutable std::shared_ptr<const std::vector<std::uint8_t>> fileBytes_;
    mutable Image image_;
    mutable bool decoded_ = false;
    std::uint64_t id_;
};

// Shares one texture per name. Purging drops every entry; textures still held by sprites
// stay alive until those let go.
class TextureCache {
public:
    static TextureCache& instance();

    Ref<Texture> get(const std::string& name);
    void purgeAll();
    void drop(const std::string& name);
    bool contains(const std::string& name) const { return textures_.count(name) > 0; }
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, Ref<Texture>> textures_;
};

}  // namespace cradle
