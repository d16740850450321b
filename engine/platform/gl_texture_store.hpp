// GPU copies of pictures, for the GL renderer.
//
// A picture is uploaded the first time it is drawn, from `Texture::takePixelsForUpload()`,
// with its colours premultiplied by alpha (so linear filtering leaves no dark fringes and
// the renderer blends every source the same way); a picture from a file keeps no pixels
// once uploaded. While a store exists the texture cache decodes new screens' pictures
// ahead in its pool. The GL texture is kept in the picture's
// `gpuData`, so it lives exactly as long as the picture: when the texture cache and the
// last sprite let go, the GL name is queued and deleted at the start of the next frame
// (`collect`), in the store's own context, whatever context happens to be current when
// the picture goes. Pictures outliving the store keep a stale entry, which a later store
// recognises as not its own and replaces.
//
// A picture with wide fully transparent margins (the many full-window layers that show a
// small part, an eye or a lip, in its place) comes cropped to what it shows, with one
// transparent texel left around it (prepared_pixels.hpp, mostly in the decode pool): its
// region then reaches beyond 0..1, and clamping to that transparent edge (or, in an atlas
// page, the member's repeated border) draws every texel outside the crop exactly as the
// margin it replaces (transparent, which changes nothing in either blend mode).
//
// Implemented: 8-bit RGBA, linear filtering, clamp to edge, no mipmaps (so pictures of any
// size work on GLES2 and WebGL 1). Needs: a current GLES2 context for every call and for
// the destructor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/resources/image.hpp"

namespace cradle {

class AtlasPage;
class Texture;

class GlTextureStore {
public:
    GlTextureStore();
    // Deletes every GL texture the store made (queued or still in use).
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // Where in its GL texture a picture lies, in texture coordinates (0..1, v down; beyond
    // for a cropped picture), and the part of the picture that is not transparent, with a
    // pixel's margin for linear filtering, in the picture's own coordinates (0..1, v down):
    // outside it every sample is transparent, and drawing there changes nothing.
    struct Region {
        float u = 0, v = 0, width = 1, height = 1;
        float visibleU0 = 0, visibleV0 = 0, visibleU1 = 1, visibleV1 = 1;
    };
    // The GL texture of `texture`, uploaded now if it has none from this store; 0 when the
    // picture has no pixels or is larger than the driver allows (said once per picture). A
    // picture in an atlas page gives the page's texture (the whole page is uploaded with
    // the first of its pictures drawn) and, in `region`, its place there.
    unsigned textureFor(const Texture& texture, Region* region = nullptr);

    // Called when a frame starts: the GL textures of pictures that have gone are deleted,
    // or, up to `kSpareBudget` bytes of them, kept as spares until the frame ends, for
    // pictures of the same size first drawn in it (a new screen's full-window pictures
    // take the old screen's): filled anew, not made anew.
    void collect();
    // Called when a frame ends: the spares not taken are deleted.
    void releaseSpare();
    static constexpr std::size_t kSpareBudget = 12u << 20;

    // GL textures made and not yet deleted, and their bytes (width x height x 4).
    int liveCount() const;
    std::size_t liveBytes() const;
    // Uploads since the store was made, and how many of them filled a spare texture.
    std::uint64_t uploadCount() const { return uploads_; }
    std::uint64_t refillCount() const { return refills_; }
    // Changes to the set of GL textures (uploads, refills included, and deletions) since the
    // store was made: while it stays the same, every GL name still holds the pixels it held
    // before.
    std::uint64_t generation() const { return uploads_ + deletions_; }

    // Shared with the pictures' GPU entries, which queue their name here when they go.
    struct Names;

private:
    unsigned pageTexture(const AtlasPage& page);
    // A new GL texture holding `image` (premultiplied RGBA), recorded as live.
    unsigned upload(const Image& image);
    // A GL texture of that size, bound, holding `pixels` (premultiplied RGBA) or, with
    // none, whatever it held: a spare of that size, else a new one.
    unsigned textureOfSize(int width, int height, const void* pixels);
    // Into the bound texture: `pixels` with its top-left at (x, y), its edge pixels
    // repeated one pixel outwards around it (an atlas member's border).
    void uploadWithBorder(int x, int y, const Image& pixels);

    std::shared_ptr<Names> names_;
    int maxTextureSize_ = 0;
    std::uint64_t uploads_ = 0;
    std::uint64_t refills_ = 0;
    std::uint64_t deletions_ = 0;
};

}  // namespace cradle
