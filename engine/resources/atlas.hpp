// Atlas pages: a screen's small pictures packed side by side into a few large textures, so
// the renderer draws runs of different small pictures in one call instead of one call per
// picture.
//
// Pages are laid out when a screen has been built (`packIntoPages`, from the texture
// cache's prefetch), from the sizes in the PNG headers; their pixels are put together when
// the first member is drawn, from the members' decoded pixels (decoded ahead in the pool),
// and uploaded once. A member keeps its page alive; the page knows its members by name and
// place, so should the GPU copy be lost it reads and decodes their files again.
//
// Every member has a one-pixel border around it that repeats its edge pixels, so linear
// filtering at its edges samples what clamping to the edge would give, exactly as when the
// picture has a texture of its own.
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

namespace cradle {

class Texture;

class AtlasPage {
public:
    struct Member {
        std::string name;  // the file the picture was read from (its "@2x" file, if so)
        WeakRef<const Texture> texture;
        int x = 0, y = 0;  // the picture's top-left pixel in the page (inside its border)
        int width = 0, height = 0;  // pixels
    };

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Member>& members() const { return members_; }

    // The page's pixels, premultiplied: each member's taken from it (or decoded again from
    // its file when it has gone), transparent where a member is broken.
    Image compose() const;
    // The same, a member at a time: `place` is given each member's pixels with their
    // one-pixel border (all transparent for a broken one), and where the bordered picture's
    // top-left lies in the page. What no member covers is never drawn from, so a GPU page
    // need not be filled there.
    void forEachMember(const std::function<void(int x, int y, const Image& bordered)>& place) const;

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
// each packed texture its page. Pictures already drawn, in a page, too large, or alone are
// left as they are.
std::vector<std::shared_ptr<AtlasPage>> packIntoPages(const std::vector<Ref<Texture>>& textures);

}  // namespace cradle
