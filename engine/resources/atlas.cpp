#include "engine/resources/atlas.hpp"

#include <algorithm>
#include <cstring>

#include "engine/resources/decode_pool.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/texture.hpp"

namespace cradle {
namespace {

// Copies `picture` into `page` at (x, y) and repeats its edge pixels one pixel outwards.
void place(Image& page, const Image& picture, int x, int y) {
    const int w = picture.width, h = picture.height;
    auto pagePixel = [&](int px, int py) {
        return page.rgba.data() + (static_cast<size_t>(py) * page.width + px) * 4;
    };
    auto picturePixel = [&](int px, int py) {
        px = std::clamp(px, 0, w - 1);
        py = std::clamp(py, 0, h - 1);
        return picture.rgba.data() + (static_cast<size_t>(py) * w + px) * 4;
    };
    for (int row = -1; row <= h; ++row) {
        std::memcpy(pagePixel(x, y + row), picturePixel(0, row), static_cast<size_t>(w) * 4);
        std::memcpy(pagePixel(x - 1, y + row), picturePixel(0, row), 4);
        std::memcpy(pagePixel(x + w, y + row), picturePixel(w - 1, row), 4);
    }
}

}  // namespace

Image AtlasPage::compose() const {
    Image page;
    page.width = width_;
    page.height = height_;
    page.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    for (const Member& member : members_) {
        std::optional<Image> picture;
        if (auto texture = member.texture.lock()) {
            picture = texture->takePixelsForPage();
        } else if (auto bytes = resources::read(member.name)) {
            // The member has gone but the page lives on: its file, decoded again.
            picture = decodePngCounted(member.name, *bytes);
            if (picture) premultiplyInPlace(*picture);
        }
        if (!picture || picture->width != member.width || picture->height != member.height)
            continue;
        place(page, *picture, member.x, member.y);
    }
    return page;
}

std::vector<std::shared_ptr<AtlasPage>> packIntoPages(const std::vector<Ref<Texture>>& textures) {
    std::vector<Ref<Texture>> candidates;
    for (const auto& texture : textures) {
        if (!texture->canJoinAtlas()) continue;
        Size size = texture->pixelSize();
        if (size.width > kAtlasLargestPicture || size.height > kAtlasLargestPicture ||
            size.width * size.height > kAtlasLargestArea)
            continue;
        candidates.push_back(texture);
    }
    std::vector<std::shared_ptr<AtlasPage>> pages;
    if (candidates.size() < 2) return pages;
    // Tallest first, so shelves waste little; by name among equals, so the layout is the
    // same on every run.
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (a->pixelSize().height != b->pixelSize().height)
            return a->pixelSize().height > b->pixelSize().height;
        return a->name() < b->name();
    });

    std::shared_ptr<AtlasPage> page;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    auto finish = [&] {
        if (page && page->members_.size() >= 2) pages.push_back(page);
        page.reset();
    };
    for (const auto& texture : candidates) {
        const int w = static_cast<int>(texture->pixelSize().width) + 2;
        const int h = static_cast<int>(texture->pixelSize().height) + 2;
        if (page && shelfX + w > kAtlasPageSize) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (page && shelfY + h > kAtlasPageSize) finish();
        if (!page) {
            page = std::make_shared<AtlasPage>();
            page->width_ = kAtlasPageSize;
            shelfX = shelfY = shelfHeight = 0;
        }
        page->members_.push_back({texture->fileName(), texture, shelfX + 1, shelfY + 1, w - 2, h - 2});
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        page->height_ = std::max(page->height_, shelfY + shelfHeight);
    }
    finish();
    for (const auto& made : pages) {
        // As wide as its widest shelf.
        int used = 0;
        for (const auto& member : made->members_) used = std::max(used, member.x + member.width + 1);
        made->width_ = used;
    }
    for (const auto& made : pages)
        for (const auto& member : made->members_)
            if (auto texture = member.texture.lock()) texture->joinAtlas(made, member.x, member.y);
    return pages;
}

}  // namespace cradle
