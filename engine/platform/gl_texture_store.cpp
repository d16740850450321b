// GPU textures from pictures, OpenGL ES 2.0 calls only.
// Implemented: upload on first draw, premultiplied RGBA (premultiplied where decoded, often
// in the decode pool), deletion with the picture; pictures from files keep no pixels once
// uploaded. Missing: compressed formats, mipmaps.
// Needs: libGLESv2 and a current context.
#include "engine/platform/gl_texture_store.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/resources/atlas.hpp"
#include "engine/resources/prepared_pixels.hpp"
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

// The part of a picture that is not transparent, in its own coordinates (0..1, v down).
struct VisibleBox {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// `content` of a width x height picture grown by one pixel on each side (within the
// picture) for linear filtering; an empty box when nothing shows.
VisibleBox visibleBox(const PixelBox& content, int width, int height) {
    if (content.empty()) return {0, 0, 0, 0};
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    return {static_cast<float>(std::max(0, content.left - 1)) / w,
            static_cast<float>(std::max(0, content.top - 1)) / h,
            static_cast<float>(std::min(width, content.right + 2)) / w,
            static_cast<float>(std::min(height, content.bottom + 2)) / h};
}

void setVisible(GlTextureStore::Region* region, const VisibleBox& box) {
    region->visibleU0 = box.u0;
    region->visibleV0 = box.v0;
    region->visibleU1 = box.u1;
    region->visibleV1 = box.v1;
}

// Where a picture lies in its texture: the whole of it, or its crop.
struct Placement {
    float u = 0, v = 0, width = 1, height = 1;
};

// Where the whole picture lies in the texture of `prepared`'s pixels: beyond 0..1 for a crop,
// whose transparent edge clamping repeats over the margin it replaces.
Placement placementOf(const PreparedPixels& prepared) {
    if (!prepared.cropped()) return {};
    const auto croppedWidth = static_cast<float>(prepared.image.width);
    const auto croppedHeight = static_cast<float>(prepared.image.height);
    return {-static_cast<float>(prepared.left) / croppedWidth, -static_cast<float>(prepared.top) / croppedHeight,
            static_cast<float>(prepared.pictureWidth) / croppedWidth,
            static_cast<float>(prepared.pictureHeight) / croppedHeight};
}

// What a picture's `gpuData` holds: the GL name, where the picture lies in it, and the
// store that made it.
struct GpuTexture {
    GLuint name = 0;  // 0: the picture cannot be uploaded (too large); not retried
    Placement placement;
    std::weak_ptr<GlTextureStore::Names> owner;
    // A picture's own texture: the visible part of the picture. An atlas page: that of
    // each member, by its index.
    VisibleBox visible;
    std::vector<VisibleBox> members;

    ~GpuTexture() {
        auto names = owner.lock();
        if (names && name) names->gone.push_back(name);
    }
};

// A picture of its own: where it lies in its texture, and its visible part.
void place(GlTextureStore::Region* region, const GpuTexture& gpu) {
    region->u = gpu.placement.u;
    region->v = gpu.placement.v;
    region->width = gpu.placement.width;
    region->height = gpu.placement.height;
    setVisible(region, gpu.visible);
}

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
    texture.noteUsed(TextureCache::instance().drawFrame());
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
            const auto& members = static_cast<GpuTexture*>(page->gpuData.get())->members;
            const auto member = static_cast<size_t>(texture.atlasMember());
            if (member < members.size()) setVisible(region, members[member]);
        }
        return name;
    }
    if (region) *region = Region();
    if (texture.gpuData) {
        auto* gpu = static_cast<GpuTexture*>(texture.gpuData.get());
        if (gpu->owner.lock() == names_) {
            if (region) place(region, *gpu);
            return gpu->name;
        }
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
    PreparedPixels prepared = texture.takePixelsForUpload();
    const Image& image = prepared.image;
    if (image.empty() || prepared.pictureWidth != width || prepared.pictureHeight != height ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return 0;
    }
    gpu->visible = visibleBox(prepared.content, width, height);
    gpu->placement = placementOf(prepared);
    gpu->name = upload(image);
    if (region) place(region, *gpu);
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
    gpu->members.resize(page.members().size());
    page.forEachMember([&](int index, const Image& pixels, const PixelBox& shows, ImageSize picture) {
        const AtlasPage::Member& member = page.members()[static_cast<size_t>(index)];
        uploadWithBorder(member.x, member.y, pixels);
        gpu->members[static_cast<size_t>(index)] = visibleBox(shows, picture.width, picture.height);
    });
    page.gpuData = gpu;
    return gpu->name;
}

void GlTextureStore::uploadWithBorder(int x, int y, const Image& pixels) {
    const int w = pixels.width, h = pixels.height;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    const std::uint8_t* first = pixels.rgba.data();
    const std::uint8_t* last = first + static_cast<size_t>(h - 1) * rowBytes;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, first);
    // The border repeats the edges: the first and last rows above and below, then the first
    // and last columns (with the corners) left and right.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y - 1, w, 1, GL_RGBA, GL_UNSIGNED_BYTE, first);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + h, w, 1, GL_RGBA, GL_UNSIGNED_BYTE, last);
    std::vector<std::uint8_t> column(static_cast<size_t>(h + 2) * 4);
    for (int side = 0; side < 2; ++side) {
        const size_t offset = side == 0 ? 0 : rowBytes - 4;
        for (int row = -1; row <= h; ++row) {
            const int from = std::clamp(row, 0, h - 1);
            std::memcpy(column.data() + static_cast<size_t>(row + 1) * 4,
                        first + static_cast<size_t>(from) * rowBytes + offset, 4);
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, side == 0 ? x - 1 : x + w, y - 1, 1, h + 2, GL_RGBA,
                        GL_UNSIGNED_BYTE, column.data());
    }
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
        // Gone either way: a spare is filled anew before it is drawn from again.
        ++deletions_;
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

std::size_t GlTextureStore::liveBytes() const {
    auto bytesOf = [](const Names::Extent& size) {
        return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
    };
    std::size_t bytes = 0;
    for (const auto& [name, size] : names_->live) bytes += bytesOf(size);
    for (GLuint name : names_->gone) {
        auto found = names_->live.find(name);
        if (found != names_->live.end()) bytes -= bytesOf(found->second);
    }
    return bytes;
}

}  // namespace cradle
