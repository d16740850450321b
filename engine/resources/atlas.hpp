// Atlas pages: a screen's small pictures packed side by side into a few large textures, so
// the renderer draws runs of different small pictures in one call instead of one call per
// picture.
//
// Pages are laid out once a screen's pictures have been decoded ahead (`packIntoPages`,
// from the texture cache's `settlePages`), from the sizes of their prepared pixels: a
// full-window layer that shows only an eye is packed as the crop that shows it. Their pixels
// go into the page when the first member is drawn and are uploaded once. A member keeps its
// page alive; the page knows its members by name and place, so should the GPU copy be lost
// it reads and decodes their files again.
//
// Every member has a one-pixel border around it that repeats its edge pixels, so linear
// filtering at its edges samples what clamping to the edge would give, exactly as when the
// picture (or its crop) has a texture of its own.
//
// Threading: main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/resources/image.hpp"
#include "engine/resources/prepared_pixels.hpp"

namespace cradle {

class Texture;

class AtlasPage {
public:
    struct Member {
        std::string name;  // the file the picture was read from (its "@2x" file, if so)
        WeakRef<const Texture> texture;
        int x = 0, y = 0;  // the member's top-left pixel in the page (inside its border)
        int width = 0, height = 0;  // pixels
        // Where the member's top-left lies in the picture: not 0 when only a crop is packed.
        int left = 0, top = 0;
    };

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Member>& members() const { return members_; }

    // The page's pixels, premultiplied: each member's taken from it (or decoded again from
    // its file when it has gone), transparent where a member is broken.
    Image compose() const;
    // The same, a member at a time: `place` is given each member's index, its pixels
    // (premultiplied, member.width x member.height, all transparent for a broken one; the
    // border is the receiver's to repeat), the box of the picture's pixels that shows and
    // the picture's size (in the whole picture's pixels, not the crop's; empty for a broken
    // one). What no member covers is never drawn from, so a GPU page need not be filled
    // there.
    void forEachMember(
        const std::function<void(int member, const Image& pixels, const PixelBox& shows, ImageSize picture)>&
            place) const;

    // Renderer-owned data (the page's GPU texture); released with the page, or when none
    // of its pictures has been drawn for a while (`TextureCache::beginDrawFrame`).
    mutable std::shared_ptr<void> gpuData;
    // The texture cache's draw frame in which a member was last drawn or asked for.
    mutable std::uint64_t lastUsed = 0;

private:
    friend std::vector<std::shared_ptr<AtlasPage>> packIntoPages(
        const std::vector<Ref<Texture>>& textures);
    int width_ = 0, height_ = 0;
    std::vector<Member> members_;
};

// The largest picture (either side, in pixels) that goes into a page, and a page's width
// and greatest height. Full-window pictures (640 x 1136) stay on their own: a screen has
// few, and pages of them would be large. The limits are in pixels, so of pictures read
// from their "@2x" files only those up to half these sides are packed.
constexpr int kAtlasLargestPicture = 640;
constexpr int kAtlasLargestArea = 640 * 640;
constexpr int kAtlasPageSize = 2048;

// Packs the pictures that fit into pages (shelves of pictures sorted by height) and tells
// each packed texture its page; a picture decoded ahead and cropped is packed as its crop
// (`Texture::packedPart`). Pictures already drawn, in a page, too large, or alone are left
// as they are.
std::vector<std::shared_ptr<AtlasPage>> packIntoPages(const std::vector<Ref<Texture>>& textures);

}  // namespace cradle
