// Pictures by name, and the cache that shares them.
//
// A texture knows its size as soon as it is made (read from the PNG header); its pixels
// are decoded the first time something draws it, or earlier in the decode pool when the
// cache is asked to prefetch (a screen has just been built). A missing or broken picture
// gives an empty texture (size 0 x 0, or nothing drawn) after one `missing` trace event and
// one warning; a broken one is reported when it is first drawn, prefetched or not.
//
// On a large window (a content scale of `kHighResolutionScale` and more, see
// `TextureCache::setContentScale`) a picture `name.png` is read from `name@2x.png` where
// there is one: twice the pixels on each side, the same size in points. Everything the
// game sees (the size, the name, hit boxes) stays in points; only the renderer, the atlas
// pages and the byte counts deal in pixels (`pixelSize`).
//
// The renderer keeps its own GPU copy in `gpuData`; it goes away with the texture, which
// lives while the cache or any sprite holds it. A picture loaded from a file hands its
// decoded pixels to the renderer (`takePixelsForUpload`) and keeps none: should the GPU
// copy be lost, it decodes the file again. The cache uses that to let go of what a screen
// holds but has stopped drawing (the tools of steps long done, hidden): a picture from a
// file not drawn for `kIdleDrawFrames` frames gives up its GPU copy, and its decoded
// pixels if it was decoded ahead and never drawn; it is decoded again if it shows again.
//
// Threading: main thread only; the decode pool's workers never see a texture.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/resources/image.hpp"
#include "engine/resources/prepared_pixels.hpp"
#include "engine/resources/resources.hpp"

namespace cradle {

class AtlasPage;
class DecodeJob;

class Texture {
public:
    // Reads `name` from the resources folder (header only). With a `pictureScale` of 2 the
    // high-resolution file (`highResolutionName`) is read instead where there is a usable
    // one (a PNG of even width and height); otherwise, and at 1, the file `name` itself.
    // A high-resolution file wider or taller than `largestSide` pixels (what the GPU can
    // hold) is passed over too.
    static Ref<Texture> load(const std::string& name, int pictureScale = 1,
                             int largestSide = kLargestPictureSide);
    // A texture made from pixels in memory (particle pictures embedded in their files,
    // rendered glyphs, tests), with `pixelScale` pixels per point (its size in points is
    // the image's divided by it).
    static Ref<Texture> fromImage(std::string name, Image image, int pixelScale = 1);
    ~Texture();

    // The name the screens use (`name.png`), whichever file was read.
    const std::string& name() const { return name_; }
    // The file read: the name, or `name@2x.png`.
    const std::string& fileName() const { return fileName_; }
    // Size in points, which is the content size of a sprite at scale 1: the 1x picture's
    // size in pixels.
    Size size() const { return size_; }
    // Pixels per point: 2 for a picture read from its "@2x" file, else 1.
    int pixelScale() const { return pixelScale_; }
    // Size in pixels of the decoded picture: `size()` times `pixelScale()`.
    Size pixelSize() const {
        return {size_.width * static_cast<float>(pixelScale_), size_.height * static_cast<float>(pixelScale_)};
    }
    bool empty() const { return size_.width <= 0 || size_.height <= 0; }

    // The decoded pixels, straight alpha; decodes when they are not at hand. Empty when the
    // file is broken.
    const Image& pixels() const;
    // True once the pixels have been decoded (or were given).
    bool pixelsDecoded() const { return decoded_; }

    // For the renderer: the pixels made ready to upload (premultiplied by alpha, cropped
    // when mostly transparent margin: prepared_pixels.hpp). A picture from a file hands them
    // over and keeps none (a prefetched one takes them from the pool); one made from pixels
    // in memory gives a prepared copy. An empty image when broken.
    PreparedPixels takePixelsForUpload() const;
    // Starts decoding in the decode pool, unless the pixels are at hand, being decoded, or
    // already on the GPU.
    void prefetch() const;
    bool isPrefetching() const { return job_ != nullptr; }
    // Waits for a decode started by `prefetch` and keeps its result at hand (a broken
    // picture is noted, and reported when it is drawn).
    void finishPrefetch() const;
    // True while decoded pixels (or a decode under way) are held in memory.
    bool holdsPixels() const { return job_ != nullptr || !image_.empty() || prepared_.has_value(); }
    // The part of the picture, in its pixels, a page must hold: its crop once decoded ahead
    // and cropped, else the whole picture.
    struct PackedPart {
        int left = 0, top = 0, width = 0, height = 0;
    };
    PackedPart packedPart() const;

    // --- atlas pages (engine/resources/atlas.hpp) --------------------------------------
    // The page this picture is drawn from (none: a texture of its own), and the whole
    // picture's place there in the page's pixels (origin top-left; of a cropped member only
    // the crop is in the page).
    const std::shared_ptr<AtlasPage>& atlasPage() const { return atlas_; }
    Rect atlasRect() const { return atlasRect_; }
    // A picture from a file, sound so far, not drawn yet and in no page.
    bool canJoinAtlas() const;
    // For the page: the pixels made ready, handed over like `takePixelsForUpload`, but a
    // broken picture is reported only when it is drawn itself (`reportIfBroken`).
    std::optional<PreparedPixels> takePixelsForPage() const;
    // True (after reporting it once) when the picture turned out broken.
    bool reportIfBroken() const;
    // Called by `packIntoPages`: the picture is drawn from `page`, where it is member
    // `member`; the whole picture's top-left lies at (x, y) in the page's pixels (outside
    // the page, or left of and above the member's place, when only its crop is there).
    void joinAtlas(const std::shared_ptr<AtlasPage>& page, int member, int x, int y) const;
    int atlasMember() const { return atlasMember_; }

    // Loaded from a file that could be read and whose pixels, if decoded, were sound: such
    // a picture may be kept for a later screen.
    bool reusable() const;
    // The file's stamp when it was read (for telling whether it changed since).
    const std::optional<resources::FileStamp>& fileStamp() const { return stamp_; }
    // Bytes the picture takes once decoded or uploaded (pixel width x height x 4); for a picture
    // in an atlas page, the whole page's, which lives as long as any of its pictures.
    std::size_t pixelBytes() const;
    // Its own width x height x 4, page or not.
    std::size_t ownBytes() const;

    // A unique number, for batching draws that share a texture.
    std::uint64_t id() const { return id_; }

    // Renderer-owned data (a GPU texture); released with the texture, or once the picture
    // has not been drawn for a while (`releaseIfIdle`).
    mutable std::shared_ptr<void> gpuData;

    // The picture (and its page) is drawn or about to be, in the cache's draw frame `frame`.
    void noteUsed(std::uint64_t frame) const;
    // A picture from a file not used for `idleFrames` draw frames up to `frame` lets go of
    // its GPU copy (its page's, when no picture of the page was used either) and of pixels
    // decoded ahead that were never drawn. Pictures in memory keep everything.
    void releaseIfIdle(std::uint64_t frame, std::uint64_t idleFrames) const;

    // How many times a picture of this name has been decoded in this process, on any
    // thread (tests check that a switch decodes nothing twice).
    static int decodeCount(const std::string& name);

protected:
    Texture();

private:
    // Decodes the file (re-reading it when its bytes were let go) on this thread, straight
    // alpha. A broken picture is reported once (or, unless `report`, noted for
    // `reportIfBroken`).
    std::optional<Image> decodeNow(bool report = true) const;
    std::optional<PreparedPixels> takePrepared(bool report) const;
    void noteBroken(bool report = true) const;

    std::string name_;
    std::string fileName_;
    Size size_;
    int pixelScale_ = 1;
    std::optional<resources::FileStamp> stamp_;
    bool fromFile_ = false;
    mutable std::shared_ptr<const std::vector<std::uint8_t>> fileBytes_;
    mutable std::shared_ptr<DecodeJob> job_;
    mutable Image image_;
    // Pixels decoded ahead and collected from the pool, waiting to be uploaded.
    mutable std::optional<PreparedPixels> prepared_;
    mutable bool decoded_ = false;
    mutable bool broken_ = false;
    mutable bool brokenUnreported_ = false;
    mutable std::shared_ptr<AtlasPage> atlas_;
    mutable Rect atlasRect_;
    mutable int atlasMember_ = -1;
    mutable std::uint64_t lastUsed_ = 0;
    std::uint64_t id_;
};

// The file that holds the high-resolution copy of the picture `name`: `a.png` gives
// `a@2x.png` (the suffix goes before the extension; a name without one gets "@2x").
std::string highResolutionName(const std::string& name);

// Pixels per design point of a window `pixels` in size showing a design canvas of `design`
// points: the smaller of the two ratios, the factor the screens scale their pictures by.
// 1 for an empty size.
float contentScaleFor(Size pixels, Size design);

// From this content scale on, pictures are read from their "@2x" files.
constexpr float kHighResolutionScale = 1.5f;

// Shares one texture per name.
//
// Purging drops every entry; textures still held by sprites stay alive until those let
// go. So that a picture the next screen shows too is not read and decoded again, and a
// screen the player comes back to (the level menu above all) is not either, the pictures a
// purge drops are kept aside: a `get` takes such a picture back when its file has not
// changed since it was read. Once the next screen is built, `keepWithinBudget` lets go of
// the kept pictures it did not take, beyond a budget of decoded bytes, those dropped
// longest ago first. Pictures that are missing or broken are never kept (they are reported
// again on the next load, as before). `releaseKept` lets all of them go (memory pressure).
class TextureCache {
public:
    static TextureCache& instance();

    // --- the content scale ------------------------------------------------------------
    // How many pixels of the window one design point covers (`contentScaleFor`); set by the
    // runner before the first screen. From `kHighResolutionScale` on, pictures are loaded
    // with a picture scale of 2 (their "@2x" files), below it at 1, as they always were. A
    // change of picture scale lets go of every cached and kept picture, so none of the
    // other scale is taken again.
    void setContentScale(float scale);
    float contentScale() const { return contentScale_; }
    int pictureScale() const { return pictureScale_; }
    // The largest picture side, in pixels, the renderer can draw (the GPU's limit, said by
    // the renderer): a high-resolution file larger than that is passed over for the 1x file,
    // which is then drawn as on a small window instead of not at all.
    void setLargestDrawableSide(int pixels) { largestDrawableSide_ = pixels; }
    int largestDrawableSide() const { return largestDrawableSide_; }

    Ref<Texture> get(const std::string& name);
    void purgeAll();
    void drop(const std::string& name);
    bool contains(const std::string& name) const { return textures_.count(name) > 0; }
    size_t size() const { return textures_.size(); }
    // Decoded bytes of the cached pictures (each page counted once).
    std::size_t pixelBytes() const;

    // --- pictures kept across purges --------------------------------------------------
    // After a purge and the build of the next screen: the kept pictures it did not take
    // back, beyond the budget, go.
    void keepWithinBudget() { trimKept(keptBudget_); }
    void setKeptBudget(std::size_t bytes);
    std::size_t keptBudget() const { return keptBudget_; }
    std::size_t keptBytes() const { return keptBytes_; }
    size_t keptCount() const { return kept_.size(); }
    bool isKept(const std::string& name) const { return kept_.count(name) > 0; }
    void releaseKept();

    // --- decoding ahead ---------------------------------------------------------------
    // Starts decoding, in the pool, every cached picture that will need its pixels; does
    // nothing unless something that draws has asked for it (`addDrawer`).
    void prefetch();
    // Renderers say that they exist: prefetching pays only where pictures are drawn. The
    // small pictures of a prefetched screen are also packed into atlas pages: once they are
    // decoded (`settlePages`, before the next frame is drawn), so that pictures which are
    // mostly margin are packed by the size of their crops.
    void addDrawer() { ++drawers_; }
    void removeDrawer() {
        if (drawers_ > 0) --drawers_;
    }
    bool prefetches() const { return drawers_ > 0; }
    void setPacksAtlases(bool packs) { packsAtlases_ = packs; }
    // Waits for the pictures prefetched since the last call and packs the small ones (their
    // crops, if cropped) into pages. Called when a frame is about to be drawn
    // (`beginDrawFrame`).
    void settlePages();

    // --- pictures a screen stopped drawing --------------------------------------------
    // Renderers call this at the start of every frame they draw (it settles the pages of
    // pictures prefetched since the last frame first). Every `kIdleSweepFrames`
    // frames the cached pictures not drawn for `idleFrames()` frames give up their GPU
    // copies and undrawn decoded pixels (`Texture::releaseIfIdle`); kept pictures are
    // left as they are, for the screen that takes them back.
    void beginDrawFrame();
    std::uint64_t drawFrame() const { return drawFrame_; }
    void setIdleFrames(std::uint64_t frames) { idleFrames_ = frames; }
    std::uint64_t idleFrames() const { return idleFrames_; }

    static constexpr std::size_t kDefaultKeptBudget = 12u << 20;
    // Ten seconds at 60 frames a second: longer than any pause between the steps of a
    // screen, so what a step shows again soon stays uploaded.
    static constexpr std::uint64_t kIdleDrawFrames = 600;
    static constexpr std::uint64_t kIdleSweepFrames = 30;

private:
    struct Kept {
        Ref<Texture> texture;
        std::uint64_t purge;  // which purge dropped it, for least recently used first
    };
    void trimKept(std::size_t budget);
    void forget(const std::string& name);
    // Adds (+1) or takes away (-1) a kept picture's bytes; a page's count once.
    void countKept(const Texture& texture, int change);

    std::unordered_map<std::string, Ref<Texture>> textures_;
    std::unordered_map<std::string, Kept> kept_;
    std::unordered_map<const AtlasPage*, int> keptPages_;  // kept pictures of each page
    std::size_t keptBudget_ = kDefaultKeptBudget;
    std::size_t keptBytes_ = 0;
    std::uint64_t purges_ = 0;
    std::uint64_t drawFrame_ = 0;
    std::uint64_t idleFrames_ = kIdleDrawFrames;
    int drawers_ = 0;
    bool packsAtlases_ = true;
    // Prefetched and not yet packed (`settlePages`).
    std::vector<Ref<Texture>> unsettled_;
    float contentScale_ = 1;
    int pictureScale_ = 1;
    int largestDrawableSide_ = kLargestPictureSide;
};

}  // namespace cradle
