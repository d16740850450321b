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

// The pixels of an area of a picture whose alpha is not zero (premultiplied: those whose
// texels are not all zero), as a box inclusive of its edges in the area's own pixels;
// right < left when every pixel of the area is transparent.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};

PixelBox contentBox(const Image& image, int x, int y, int width, int height) {
    PixelBox box{width, height, -1, -1};
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* pixel =
            image.rgba.data() + (static_cast<size_t>(y + row) * image.width + x) * 4;
        int first = 0;
        while (first < width && pixel[first * 4 + 3] == 0) ++first;
        if (first == width) continue;
        int last = width - 1;
        while (pixel[last * 4 + 3] == 0) --last;
        box.left = std::min(box.left, first);
        box.right = std::max(box.right, last);
        box.top = std::min(box.top, row);
        box.bottom = row;
    }
    return box.right < 0 ? PixelBox{} : box;
}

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

// Cropping pays for pictures of some size that are mostly margin.
constexpr int kSmallestCropped = 64;
constexpr double kMostKeptWhenCropped = 0.75;

// Where a picture lies in its texture: the whole of it, or its crop.
struct Placement {
    float u = 0, v = 0, width = 1, height = 1;
};

// Crops `image` (premultiplied: transparent texels are all zero) to `content`, its texels
// that show, with one transparent texel around them where the picture had one, when that
// saves enough; the picture's place in the cropped texture, else the whole of it.
Placement cropToContent(Image& image, const PixelBox& content) {
    const int width = image.width, height = image.height;
    if (width < kSmallestCropped && height < kSmallestCropped) return {};
    if (content.empty()) {
        // Nothing shows: one transparent texel draws the same.
        image.width = image.height = 1;
        image.rgba.assign(4, 0);
        image.rgba.shrink_to_fit();
        return {};
    }
    // One transparent texel stays around what shows, for clamping to the edge to give.
    const int left = std::max(0, content.left - 1);
    const int top = std::max(0, content.top - 1);
    const int right = std::min(width - 1, content.right + 1);
    const int bottom = std::min(height - 1, content.bottom + 1);
    const int croppedWidth = right - left + 1, croppedHeight = bottom - top + 1;
    if (static_cast<double>(croppedWidth) * croppedHeight >
        kMostKeptWhenCropped * static_cast<double>(width) * height)
        return {};
    std::vector<std::uint8_t> cropped(static_cast<size_t>(croppedWidth) * croppedHeight * 4);
    for (int y = 0; y < croppedHeight; ++y)
        std::memcpy(cropped.data() + static_cast<size_t>(y) * croppedWidth * 4,
                    image.rgba.data() + (static_cast<size_t>(top + y) * width + left) * 4,
                    static_cast<size_t>(croppedWidth) * 4);
    image.rgba = std::move(cropped);
    image.width = croppedWidth;
    image.height = croppedHeight;
    // u in the cropped texture = (u * width - left) / croppedWidth; v likewise.
    return {-static_cast<float>(left) / static_cast<float>(croppedWidth),
            -static_cast<float>(top) / static_cast<float>(croppedHeight),
            static_cast<float>(width) / static_cast<float>(croppedWidth),
            static_cast<float>(height) / static_cast<float>(croppedHeight)};
}

// What a picture's `gpuData` holds: the GL name, where the picture lies in it, and the
// store that made it.
struct GpuTexture {
    GLuint name = 0;  // 0: the picture cannot be uploaded (too large); not retried
    Placement placement;
    std::weak_ptr<GlTextureStore::Names> owner;
    // A picture's own texture: the visible part of the picture. An atlas page: that of
    // each member, by its top-left pixel in the page.
    VisibleBox visible;
    std::map<std::pair<int, int>, VisibleBox> members;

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
            auto found = members.find({static_cast<int>(place.origin.x), static_cast<int>(place.origin.y)});
            if (found != members.end()) setVisible(region, found->second);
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
    Image image = texture.takePixelsForUpload();
    if (image.empty() || image.width != width || image.height != height ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return 0;
    }
    // One look at which pixels show serves both the visible part and the crop.
    const PixelBox content = contentBox(image, 0, 0, width, height);
    gpu->visible = visibleBox(content, width, height);
    gpu->placement = cropToContent(image, content);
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
    page.forEachMember([&](int x, int y, const Image& bordered) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bordered.width, bordered.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, bordered.rgba.data());
        // The member lies inside its border, one pixel in.
        const int width = bordered.width - 2, height = bordered.height - 2;
        gpu->members[{x + 1, y + 1}] = visibleBox(contentBox(bordered, 1, 1, width, height), width, height);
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
