// GPU textures from pictures, OpenGL ES 2.0 calls only.
// Implemented: upload on first draw, premultiplied RGBA (premultiplied where decoded, often
// in the decode pool), deletion with the picture; pictures from files keep no pixels once
// uploaded. Missing: compressed formats, mipmaps.
// Needs: libGLESv2 and a current context.
#include "engine/platform/gl_texture_store.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/resources/atlas.hpp"
#include "engine/resources/texture.hpp"

namespace cradle {

// What a store shares with the pictures it uploaded.
struct GlTextureStore::Names {
    struct Extent {
        int width = 0, height = 0;
    };
    std::map<GLuint, Extent> live;  // with the size each was made at
    std::vector<GLuint> gone;
    // Textures of pictures gone at the start of this frame, kept until its end for a new
    // picture of the same size: filling one costs a copy, making one also the driver's
    // allocating and clearing its storage.
    struct Spare {
        GLuint name;
        Extent size;
    };
    std::vector<Spare> spare;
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
    // High-resolution files the GPU cannot hold are not chosen.
    TextureCache::instance().setLargestDrawableSide(maxTextureSize_);
}

GlTextureStore::~GlTextureStore() {
    TextureCache::instance().removeDrawer();
    collect();
    releaseSpare();
    for (const auto& [name, size] : names_->live) glDeleteTextures(1, &name);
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
    auto width = static_cast<int>(texture.pixelSize().width);
    auto height = static_cast<int>(texture.pixelSize().height);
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
    // Each member goes straight to its place in the page's texture: no page-sized picture
    // is put together, cleared and copied in memory first.
    gpu->name = textureOfSize(page.width(), page.height(), nullptr);
    page.forEachMember([](int x, int y, const Image& bordered) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bordered.width, bordered.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, bordered.rgba.data());
    });
    page.gpuData = gpu;
    return gpu->name;
}

unsigned GlTextureStore::upload(const Image& image) {
    return textureOfSize(image.width, image.height, image.rgba.data());
}

unsigned GlTextureStore::textureOfSize(int width, int height, const void* pixels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    ++uploads_;
    auto& spare = names_->spare;
    auto same = std::find_if(spare.begin(), spare.end(), [&](const Names::Spare& candidate) {
        return candidate.size.width == width && candidate.size.height == height;
    });
    if (same != spare.end()) {
        // The filtering and wrapping set when it was made are the same for every texture.
        GLuint name = same->name;
        spare.erase(same);
        glBindTexture(GL_TEXTURE_2D, name);
        if (pixels)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        names_->live[name] = {width, height};
        ++refills_;
        return name;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Row 0 of the picture is its top row and lands at t = 0, matching the quads' v.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    names_->live[name] = {width, height};
    return name;
}

void GlTextureStore::collect() {
    // Spares left from an earlier frame (one that was not ended) go first: they are kept
    // for one frame only.
    releaseSpare();
    std::size_t spareBytes = 0;
    for (GLuint name : names_->gone) {
        auto found = names_->live.find(name);
        if (found == names_->live.end()) continue;
        Names::Extent size = found->second;
        names_->live.erase(found);
        auto bytes = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
        if (spareBytes + bytes <= kSpareBudget) {
            spareBytes += bytes;
            names_->spare.push_back({name, size});
        } else {
            glDeleteTextures(1, &name);
        }
    }
    names_->gone.clear();
}

void GlTextureStore::releaseSpare() {
    for (const auto& spare : names_->spare) glDeleteTextures(1, &spare.name);
    names_->spare.clear();
}

int GlTextureStore::liveCount() const {
    return static_cast<int>(names_->live.size() - names_->gone.size());
}

}  // namespace cradle
