// GPU textures from pictures, OpenGL ES 2.0 calls only.
// Implemented: upload on first draw, premultiplied RGBA (premultiplied where decoded, often
// in the decode pool), deletion with the picture; pictures from files keep no pixels once
// uploaded. Missing: compressed formats, mipmaps.
// Needs: libGLESv2 and a current context.
#include "engine/platform/gl_texture_store.hpp"

#include <GLES2/gl2.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/resources/atlas.hpp"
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

}  // namespace

GlTextureStore::GlTextureStore() : names_(std::make_shared<Names>()) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    maxTextureSize_ = maxSize;
    // Pictures are drawn from now on: decoding them ahead pays.
    TextureCache::instance().addDrawer();
}

GlTextureStore::~GlTextureStore() {
    TextureCache::instance().removeDrawer();
    collect();
    for (GLuint name : names_->live) glDeleteTextures(1, &name);
}

unsigned GlTextureStore::textureFor(const Texture& texture, Region* region) {
    if (const auto& page = texture.atlasPage();
        page && page->width() <= maxTextureSize_ && page->height() <= maxTextureSize_) {
        unsigned name = pageTexture(*page);
        // A member that turned out broken when the page was put together is reported when
        // it is drawn itself, as a picture of its own would be.
        if (name == 0 || texture.reportIfBroken()) return 0;
        if (region) {
            Rect place = texture.atlasRect();
            auto pageWidth = static_cast<float>(page->width());
            auto pageHeight = static_cast<float>(page->height());
            *region = {place.origin.x / pageWidth, place.origin.y / pageHeight,
                       place.size.width / pageWidth, place.size.height / pageHeight};
        }
        return name;
    }
    if (region) *region = Region();
    if (texture.gpuData) {
        auto* gpu = static_cast<GpuTexture*>(texture.gpuData.get());
        if (gpu->owner.lock() == names_) return gpu->name;
    }
    if (texture.empty()) return 0;
    auto gpu = std::make_shared<GpuTexture>();
    gpu->owner = names_;
    auto width = static_cast<int>(texture.size().width);
    auto height = static_cast<int>(texture.size().height);
    if (width > maxTextureSize_ || height > maxTextureSize_) {
        log::warn("picture " + texture.name() + " (" + std::to_string(width) + " x " +
                  std::to_string(height) + ") is larger than the GPU allows (" +
                  std::to_string(maxTextureSize_) + "); it is not drawn");
        texture.gpuData = gpu;
        return 0;
    }
    Image image = texture.takePixelsForUpload();
    if (image.empty() || image.width != width || image.height != height ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return 0;
    }
    gpu->name = upload(image);
    texture.gpuData = gpu;
    return gpu->name;
}

unsigned GlTextureStore::pageTexture(const AtlasPage& page) {
    if (page.gpuData) {
        auto* gpu = static_cast<GpuTexture*>(page.gpuData.get());
        if (gpu->owner.lock() == names_) return gpu->name;
    }
    auto gpu = std::make_shared<GpuTexture>();
    gpu->owner = names_;
    gpu->name = upload(page.compose());
    page.gpuData = gpu;
    return gpu->name;
}

unsigned GlTextureStore::upload(const Image& image) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of the picture is its top row and lands at t = 0, matching the quads' v.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    names_->live.insert(name);
    ++uploads_;
    return name;
}

void GlTextureStore::collect() {
    for (GLuint name : names_->gone) {
        glDeleteTextures(1, &name);
        names_->live.erase(name);
        ++deletions_;
    }
    names_->gone.clear();
}

int GlTextureStore::liveCount() const {
    return static_cast<int>(names_->live.size() - names_->gone.size());
}

}  // namespace cradle
