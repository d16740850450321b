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
    std::map<GLuint, std::size_t> live;  // name -> bytes
    std::vector<GLuint> gone;
};

namespace {

// What a picture's `gpuData` holds: the GL name, where the picture lies in it, and the
// store that made it.
struct GpuTexture {
    GLuint name = 0;  // 0: the picture cannot be uploaded (too large); not retried
    GlTextureStore::Region region;
    std::weak_ptr<GlTextureStore::Names> owner;

    ~GpuTexture() {
        auto names = owner.lock();
        if (names && name) names->gone.push_back(name);
    }
};

// Cropping pays for pictures of some size that are mostly margin.
constexpr int kSmallestCropped = 64;
constexpr double kMostKeptWhenCropped = 0.75;

// Crops `image` (premultiplied: transparent texels are all zero) to its texels that show,
// with one transparent texel around them where the picture had one, when that saves enough;
// the picture's place in the cropped texture, else the whole of it.
GlTextureStore::Region cropToContent(Image& image) {
    const int width = image.width, height = image.height;
    GlTextureStore::Region whole;
    if (width < kSmallestCropped && height < kSmallestCropped) return whole;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.rgba.data());
    auto rowShows = [&](int y) {
        const std::uint32_t* row = pixels + static_cast<size_t>(y) * width;
        return std::any_of(row, row + width, [](std::uint32_t texel) { return texel != 0; });
    };
    int top = 0, bottom = height - 1;
    while (top < height && !rowShows(top)) ++top;
    if (top == height) {
        // Nothing shows: one transparent texel draws the same.
        image.width = image.height = 1;
        image.rgba.assign(4, 0);
        image.rgba.shrink_to_fit();
        return {0, 0, 1, 1};
    }
    while (!rowShows(bottom)) --bottom;
    int left = width - 1, right = 0;
    for (int y = top; y <= bottom; ++y) {
        const std::uint32_t* row = pixels + static_cast<size_t>(y) * width;
        for (int x = 0; x < left; ++x)
            if (row[x] != 0) {
                left = x;
                break;
            }
        for (int x = width - 1; x > right; --x)
            if (row[x] != 0) {
                right = x;
                break;
            }
    }
    // One transparent texel stays around what shows, for clamping to the edge to give.
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(width - 1, right + 1);
    bottom = std::min(height - 1, bottom + 1);
    const int croppedWidth = right - left + 1, croppedHeight = bottom - top + 1;
    if (static_cast<double>(croppedWidth) * croppedHeight >
        kMostKeptWhenCropped * static_cast<double>(width) * height)
        return whole;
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
    for (const auto& [name, bytes] : names_->live) glDeleteTextures(1, &name);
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
        }
        return name;
    }
    if (region) *region = Region();
    if (texture.gpuData) {
        auto* gpu = static_cast<GpuTexture*>(texture.gpuData.get());
        if (gpu->owner.lock() == names_) {
            if (region) *region = gpu->region;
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
    gpu->region = cropToContent(image);
    gpu->name = upload(image);
    texture.gpuData = gpu;
    if (region) *region = gpu->region;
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
    names_->live[name] = image.rgba.size();
    ++uploads_;
    return name;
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

std::size_t GlTextureStore::liveBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, size] : names_->live) bytes += size;
    for (GLuint name : names_->gone) {
        auto found = names_->live.find(name);
        if (found != names_->live.end()) bytes -= found->second;
    }
    return bytes;
}

}  // namespace cradle
