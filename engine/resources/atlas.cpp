#include "engine/resources/atlas.hpp"

#include <algorithm>
#include <cstring>

#include "engine/resources/decode_pool.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/texture.hpp"

namespace cradle {
namespace {

// Copies `picture` into `bordered` (two pixels wider and taller) at (1, 1) and repeats its
// edge pixels one pixel outwards.
Image withBorder(const Image& picture) {
    const int w = picture.width, h = picture.height;
    Image bordered;
    bordered.width = w + 2;
    bordered.height = h + 2;
    bordered.rgba.resize(static_cast<size_t>(bordered.width) * bordered.height * 4);
    auto borderedPixel = [&](int px, int py) {
        return bordered.rgba.data() + (static_cast<size_t>(py) * bordered.width + px) * 4;
    };
    for (int row = 0; row < bordered.height; ++row) {
        const int from = std::clamp(row - 1, 0, h - 1);
        const std::uint8_t* source = picture.rgba.data() + static_cast<size_t>(from) * w * 4;
        std::memcpy(borderedPixel(1, row), source, static_cast<size_t>(w) * 4);
        std::memcpy(borderedPixel(0, row), source, 4);
        std::memcpy(borderedPixel(w + 1, row), source + static_cast<size_t>(w - 1) * 4, 4);
    }
    return bordered;
}

}  // namespace

void AtlasPage::forEachMember(
    const std::function<void(int x, int y, const Image& bordered)>& place) const {
    for (const Member& member : members_) {
        std::optional<Image> picture;
        if (auto texture = member.texture.lock()) {
            picture = texture->takePixelsForPage();
        } else if (auto bytes = resources::read(member.name)) {
            // The member has gone but the page lives on: its file, decoded again.
            picture = decodePngCounted(member.name, *bytes);
            if (picture) premultiplyInPlace(*picture);
        }
        if (!picture || picture->width != member.width || picture->height != member.height) {
            // Transparent, as on a page that starts empty: a GPU page starts undefined.
            Image clear;
            clear.width = member.width + 2;
            clear.height = member.height + 2;
            clear.rgba.assign(static_cast<size_t>(clear.width) * clear.height * 4, 0);
            place(member.x - 1, member.y - 1, clear);
            continue;
        }
        place(member.x - 1, member.y - 1, withBorder(*picture));
    }
}

Image AtlasPage::compose() const {
    Image page;
    page.width = width_;
    page.height = height_;
    page.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    forEachMember([&](int x, int y, const Image& bordered) {
        const size_t rowBytes = static_cast<size_t>(bordered.width) * 4;
        for (int row = 0; row < bordered.height; ++row)
            std::memcpy(page.rgba.data() + (static_cast<size_t>(y + row) * width_ + x) * 4,
                        bordered.rgba.data() + static_cast<size_t>(row) * rowBytes, rowBytes);
    });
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
