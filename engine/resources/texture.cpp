#include "engine/resources/texture.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/resources/atlas.hpp"
#include "engine/resources/decode_pool.hpp"
#include "engine/resources/pixel_memory.hpp"

namespace cradle {
namespace {

std::uint64_t nextTextureId() {
    static std::uint64_t next = 1;
    return next++;
}

}  // namespace

Texture::Texture() : id_(nextTextureId()) {}

Texture::~Texture() {
    if (job_) job_->cancel();
}

namespace {

// The high-resolution file of `name`, read whole, with its size halved to points; nothing
// when there is none or it cannot stand in for the 1x picture (then the 1x file is used).
struct HighResolutionFile {
    std::string name;
    std::optional<resources::FileStamp> stamp;
    std::vector<std::uint8_t> bytes;
    ImageSize points;
};
std::optional<HighResolutionFile> readHighResolution(const std::string& name, int largestSide) {
    HighResolutionFile file;
    file.name = highResolutionName(name);
    file.stamp = resources::stamp(file.name);
    auto bytes = resources::read(file.name);
    if (!bytes) return std::nullopt;
    auto size = readPngSize(*bytes);
    // An odd side has no whole size in points: the picture would be stretched by half a pixel.
    if (!size || size->width % 2 != 0 || size->height % 2 != 0) {
        log::warn("resource \"" + file.name + "\": not a PNG picture of even width and height; \"" +
                  name + "\" is used instead");
        return std::nullopt;
    }
    // Too large for the GPU: the 1x picture it can draw, rather than nothing.
    if (size->width > largestSide || size->height > largestSide) return std::nullopt;
    file.bytes = std::move(*bytes);
    file.points = {size->width / 2, size->height / 2};
    return file;
}

}  // namespace

Ref<Texture> Texture::load(const std::string& name, int pictureScale, int largestSide) {
    auto texture = make<Texture>();
    texture->name_ = name;
    texture->fileName_ = name;
    auto takeBytes = [&](std::vector<std::uint8_t> bytes, ImageSize points) {
        texture->size_ = Size(static_cast<float>(points.width), static_cast<float>(points.height));
        texture->fromFile_ = true;
        texture->fileBytes_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    };
    if (pictureScale == 2) {
        if (auto sharp = readHighResolution(name, largestSide)) {
            texture->fileName_ = std::move(sharp->name);
            texture->stamp_ = std::move(sharp->stamp);
            texture->pixelScale_ = 2;
            takeBytes(std::move(sharp->bytes), sharp->points);
            return texture;
        }
    }
    texture->stamp_ = resources::stamp(name);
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
    takeBytes(std::move(*bytes), *size);
    return texture;
}

Ref<Texture> Texture::fromImage(std::string name, Image image, int pixelScale) {
    auto texture = make<Texture>();
    texture->name_ = std::move(name);
    texture->fileName_ = texture->name_;
    texture->pixelScale_ = std::max(pixelScale, 1);
    texture->size_ = Size(static_cast<float>(image.width) / static_cast<float>(texture->pixelScale_),
                          static_cast<float>(image.height) / static_cast<float>(texture->pixelScale_));
    texture->image_ = std::move(image);
    texture->decoded_ = true;
    return texture;
}

void Texture::noteBroken(bool report) const {
    if (broken_) return;
    broken_ = true;
    if (report)
        resources::reportMissing(fileName_, "broken PNG picture");
    else
        brokenUnreported_ = true;
}

bool Texture::reportIfBroken() const {
    if (brokenUnreported_) {
        brokenUnreported_ = false;
        resources::reportMissing(fileName_, "broken PNG picture");
    }
    return broken_;
}

std::optional<Image> Texture::decodeNow(bool report) const {
    if (!fromFile_ || broken_) return std::nullopt;
    auto bytes = fileBytes_;
    if (!bytes) {
        // Handed over to the GPU earlier; the copy there was lost.
        auto again = resources::read(fileName_);
        if (!again) {
            noteBroken(report);
            return std::nullopt;
        }
        bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*again));
    }
    auto image = decodePngCounted(fileName_, *bytes);
    if (!image) {
        noteBroken(report);
        return std::nullopt;
    }
    return image;
}

const Image& Texture::pixels() const {
    reportIfBroken();
    if (decoded_ && (!fromFile_ || !image_.empty() || broken_)) return image_;
    // The pool's pixels are premultiplied and maybe cropped; straight, whole ones are wanted
    // here.
    if (job_) {
        job_->cancel();
        job_.reset();
    }
    prepared_.reset();
    auto image = decodeNow();
    if (image) image_ = std::move(*image);
    decoded_ = true;
    return image_;
}

PreparedPixels Texture::takePixelsForUpload() const {
    auto prepared = takePrepared(true);
    return prepared ? std::move(*prepared) : PreparedPixels();
}

std::optional<PreparedPixels> Texture::takePixelsForPage() const { return takePrepared(false); }

void Texture::finishPrefetch() const {
    if (!job_) return;
    auto job = std::move(job_);
    prepared_ = job->collect();
    if (!prepared_) noteBroken(false);
    decoded_ = true;
    // Decoded once, the file's bytes are not needed again unless the GPU copy is lost.
    fileBytes_.reset();
}

Texture::PackedPart Texture::packedPart() const {
    if (prepared_) return {prepared_->left, prepared_->top, prepared_->image.width, prepared_->image.height};
    Size pixels = pixelSize();
    return {0, 0, static_cast<int>(pixels.width), static_cast<int>(pixels.height)};
}

std::optional<PreparedPixels> Texture::takePrepared(bool report) const {
    // Pixels in memory are prepared from a copy: the picture keeps its own.
    if (!fromFile_) return preparePixels(image_);
    finishPrefetch();
    std::optional<PreparedPixels> prepared;
    if (prepared_) {
        prepared = std::move(prepared_);
        prepared_.reset();
    } else if (broken_) {
        // Found broken by the pool: reported now, as it is drawn.
        if (report) reportIfBroken();
    } else if (!image_.empty()) {
        prepared = preparePixels(std::move(image_));
    } else if (auto image = decodeNow(report)) {
        prepared = preparePixels(std::move(*image));
    }
    image_ = Image();
    decoded_ = true;
    fileBytes_.reset();
    return prepared;
}

bool Texture::canJoinAtlas() const {
    return fromFile_ && !broken_ && !empty() && !gpuData && !atlas_;
}

void Texture::joinAtlas(const std::shared_ptr<AtlasPage>& page, int member, int x, int y) const {
    atlas_ = page;
    atlasMember_ = member;
    Size pixels = pixelSize();
    atlasRect_ = Rect(static_cast<float>(x), static_cast<float>(y), pixels.width, pixels.height);
}

void Texture::prefetch() const {
    if (!fromFile_ || broken_ || job_ || prepared_ || gpuData || !image_.empty() || !fileBytes_) return;
    job_ = DecodePool::instance().submit(fileName_, fileBytes_);
    // Decoded ahead for a draw to come: not idle until it has had its time.
    noteUsed(TextureCache::instance().drawFrame());
}

void Texture::noteUsed(std::uint64_t frame) const {
    lastUsed_ = frame;
    if (atlas_) atlas_->lastUsed = frame;
}

void Texture::releaseIfIdle(std::uint64_t frame, std::uint64_t idleFrames) const {
    if (!fromFile_ || broken_ || frame - lastUsed_ < idleFrames) return;
    if (atlas_) {
        if (frame - atlas_->lastUsed >= idleFrames) atlas_->gpuData.reset();
    } else {
        gpuData.reset();
    }
    if (job_) {
        job_->cancel();
        job_.reset();
    }
    prepared_.reset();
}

bool Texture::reusable() const { return fromFile_ && !broken_ && !empty(); }

std::size_t Texture::pixelBytes() const {
    if (atlas_)
        return static_cast<std::size_t>(atlas_->width()) * static_cast<std::size_t>(atlas_->height()) * 4;
    return ownBytes();
}

std::size_t Texture::ownBytes() const {
    Size pixels = pixelSize();
    return static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
}

int Texture::decodeCount(const std::string& name) { return decodeCountOf(name); }

std::string highResolutionName(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name + "@2x";
    return name.substr(0, dot) + "@2x" + name.substr(dot);
}

float contentScaleFor(Size pixels, Size design) {
    if (pixels.width <= 0 || pixels.height <= 0 || design.width <= 0 || design.height <= 0)
        return 1;
    return std::min(pixels.width / design.width, pixels.height / design.height);
}

// --- the cache ----------------------------------------------------------------------------

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setContentScale(float scale) {
    contentScale_ = scale;
    int pictureScale = scale >= kHighResolutionScale ? 2 : 1;
    if (pictureScale == pictureScale_) return;
    pictureScale_ = pictureScale;
    textures_.clear();
    unsettled_.clear();
    releaseKept();
}

Ref<Texture> TextureCache::get(const std::string& name) {
    auto found = textures_.find(name);
    if (found != textures_.end()) {
        found->second->noteUsed(drawFrame_);
        return found->second;
    }
    Ref<Texture> texture;
    auto kept = kept_.find(name);
    if (kept != kept_.end()) {
        Ref<Texture> candidate = kept->second.texture;
        forget(name);
        // A file written since it was read is read afresh.
        if (candidate->fileStamp() && candidate->fileStamp() == resources::stamp(candidate->fileName()))
            texture = std::move(candidate);
    }
    if (!texture) texture = Texture::load(name, pictureScale_, largestDrawableSide_);
    // Asked for now, so about to be shown: not idle, whenever it was last drawn.
    texture->noteUsed(drawFrame_);
    textures_.emplace(name, texture);
    return texture;
}

void TextureCache::purgeAll() {
    // What an earlier purge kept and was not taken back since is held to the budget now;
    // this purge's pictures wait for the next screen's build.
    trimKept(keptBudget_);
    // A screen built and purged before a frame drew it is not packed.
    unsettled_.clear();
    ++purges_;
    for (auto& [name, texture] : textures_) {
        if (!texture->reusable()) continue;
        forget(name);
        countKept(*texture, +1);
        kept_.emplace(name, Kept{std::move(texture), purges_});
    }
    textures_.clear();
}

std::size_t TextureCache::pixelBytes() const {
    std::size_t bytes = 0;
    std::vector<const AtlasPage*> pages;
    for (const auto& [name, texture] : textures_) {
        if (const auto& page = texture->atlasPage()) {
            if (std::find(pages.begin(), pages.end(), page.get()) != pages.end()) continue;
            pages.push_back(page.get());
        }
        bytes += texture->pixelBytes();
    }
    return bytes;
}

void TextureCache::drop(const std::string& name) {
    textures_.erase(name);
    forget(name);
}

void TextureCache::setKeptBudget(std::size_t bytes) {
    keptBudget_ = bytes;
    trimKept(keptBudget_);
}

void TextureCache::releaseKept() {
    kept_.clear();
    keptPages_.clear();
    keptBytes_ = 0;
}

void TextureCache::forget(const std::string& name) {
    auto found = kept_.find(name);
    if (found == kept_.end()) return;
    countKept(*found->second.texture, -1);
    kept_.erase(found);
}

void TextureCache::countKept(const Texture& texture, int change) {
    const auto& page = texture.atlasPage();
    if (!page) {
        if (change > 0)
            keptBytes_ += texture.pixelBytes();
        else
            keptBytes_ -= texture.pixelBytes();
        return;
    }
    // A page costs its bytes while any of its pictures is kept, once however many are.
    int& members = keptPages_[page.get()];
    if (members == 0 && change > 0) keptBytes_ += texture.pixelBytes();
    members += change;
    if (members == 0) {
        keptBytes_ -= texture.pixelBytes();
        keptPages_.erase(page.get());
    }
}

void TextureCache::trimKept(std::size_t budget) {
    while (keptBytes_ > budget && !kept_.empty()) {
        // The picture dropped longest ago goes first; of those, the largest.
        auto oldest = kept_.begin();
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            const Kept& candidate = it->second;
            const Kept& best = oldest->second;
            if (candidate.purge < best.purge ||
                (candidate.purge == best.purge &&
                 candidate.texture->pixelBytes() > best.texture->pixelBytes()))
                oldest = it;
        }
        forget(oldest->first);
    }
}

void TextureCache::beginDrawFrame() {
    settlePages();
    ++drawFrame_;
    PixelMemory::instance().releaseIdle(drawFrame_);
    if (drawFrame_ % kIdleSweepFrames != 0) return;
    for (const auto& [name, texture] : textures_) texture->releaseIfIdle(drawFrame_, idleFrames_);
}

void TextureCache::prefetch() {
    if (!prefetches()) return;
    std::vector<Ref<Texture>> screen;
    screen.reserve(textures_.size());
    for (auto& [name, texture] : textures_) screen.push_back(texture);
    // The largest first: they take longest, and the backgrounds among them are drawn
    // first, so the workers finish together and the first frame waits least.
    std::sort(screen.begin(), screen.end(), [](const Ref<Texture>& a, const Ref<Texture>& b) {
        if (a->ownBytes() != b->ownBytes()) return a->ownBytes() > b->ownBytes();
        return a->name() < b->name();
    });
    for (const auto& texture : screen) texture->prefetch();
    if (packsAtlases_) unsettled_.insert(unsettled_.end(), screen.begin(), screen.end());
}

void TextureCache::settlePages() {
    if (unsettled_.empty()) return;
    std::vector<Ref<Texture>> screen = std::move(unsettled_);
    unsettled_.clear();
    for (const auto& texture : screen) texture->finishPrefetch();
    packIntoPages(screen);
}

}  // namespace cradle
