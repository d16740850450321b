// GPU textures from pictures, OpenGL ES 2.0 calls only.
// Implemented: upload on first draw, premultiplied RGBA, deletion with the picture.
// Missing: compressed formats, mipmaps, freeing the decoded pixels after upload.
// Needs: libGLESv2 and a current context.
#include "engine/platform/gl_texture_store.hpp"

#include <GLES2/gl2.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/resources/texture.hpp"

namespace cradle {

// What a store shares with the pictures it uploaded.
struct GlTextureStore::Names {
    std::set<GLuint> live;
    std::vector<GLuint> gone;
};

namespace {

// What a picture's `gpuData` holds: the GL name and the store that made it.
struct GpuTexture {
    GLuint name = 0;  // 0: the picture cannot be uploaded (too large); not retried
    std::weak_ptr<GlTextureStore::Names> owner;

    ~GpuTexture() {
        auto names = owner.lock();
        if (names && name) names->gone.push_back(name);
    }
};

std::vector<std::uint8_t> premultiplied(const Image& image) {
    std::vector<std::uint8_t> rgba = image.rgba;
    for (size_t p = 0; p + 3 < rgba.size(); p += 4) {
        unsigned alpha = rgba[p + 3];
        if (alpha == 255) continue;
        for (size_t c = 0; c < 3; ++c)
            rgba[p + c] = static_cast<std::uint8_t>((rgba[p + c] * alpha + 127) / 255);
    }
    return rgba;
}

}  // namespace

GlTextureStore::GlTextureStore() : names_(std::make_shared<Names>()) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    maxTextureSize_ = maxSize;
}

GlTextureStore::~GlTextureStore() {
    collect();
    for (GLuint name : names_->live) glDeleteTextures(1, &name);
}

unsigned GlTextureStore::textureFor(const Texture& texture) {
    if (texture.gpuData) {
        auto* gpu = static_cast<GpuTexture*>(texture.gpuData.get());
        if (gpu->owner.lock() == names_) return gpu->name;
    }
    const Image& image = texture.pixels();
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return 0;
    }
    auto gpu = std::make_shared<GpuTexture>();
    gpu->owner = names_;
    if (image.width > maxTextureSize_ || image.height > maxTextureSize_) {
        log::warn("picture " + texture.name() + " (" + std::to_string(image.width) + " x " +
                  std::to_string(image.height) + ") is larger than the GPU allows (" +
                  std::to_string(maxTextureSize_) + "); it is not drawn");
        texture.gpuData = gpu;
        return 0;
    }

    std::vector<std::uint8_t> rgba = premultiplied(image);
    glGenTextures(1, &gpu->name);
    glBindTexture(GL_TEXTURE_2D, gpu->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of the picture is its top row and lands at t = 0, matching the quads' v.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    names_->live.insert(gpu->name);
    ++uploads_;
    texture.gpuData = gpu;
    return gpu->name;
}

void GlTextureStore::collect() {
    for (GLuint name : names_->gone) {
        glDeleteTextures(1, &name);
        names_->live.erase(name);
    }
    names_->gone.clear();
}

int GlTextureStore::liveCount() const {
    return static_cast<int>(names_->live.size() - names_->gone.size());
}

}  // namespace cradle
