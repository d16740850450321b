#include "engine/resources/atlas.hpp"

#include <algorithm>
#include <cstring>

#include "engine/resources/decode_pool.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/texture.hpp"

namespace cradle {
namespace {

// Copies `pixels` (width x height) into `page` (pageWidth pixels a row) with its top-left at
// (x, y), and repeats its edge pixels one pixel outwards, into the border around it.
void copyWithBorder(std::uint8_t* page, int pageWidth, int x, int y, const Image& pixels) {
    const int w = pixels.width, h = pixels.height;
    for (int row = -1; row <= h; ++row) {
        const int from = std::clamp(row, 0, h - 1);
        const std::uint8_t* source = pixels.rgba.data() + static_cast<size_t>(from) * w * 4;
        std::uint8_t* target = page + (static_cast<size_t>(y + row) * pageWidth + x) * 4;
        std::memcpy(target, source, static_cast<size_t>(w) * 4);
        std::memcpy(target - 4, source, 4);
        std::memcpy(target + static_cast<size_t>(w) * 4, source + static_cast<size_t>(w - 1) * 4, 4);
    }
}

}  // namespace

void AtlasPage::forEachMember(
    const std::function<void(int member, const Image& pixels, const PixelBox& shows, ImageSize picture)>&
        place) const {
    for (size_t index = 0; index < members_.size(); ++index) {
        const Member& member = members_[index];
        std::optional<PreparedPixels> prepared;
        if (auto texture = member.texture.lock()) {
            prepared = texture->takePixelsForPage();
        } else if (auto bytes = resources::read(member.name)) {
            // The member has gone but the page lives on: its file, decoded again.
            if (auto image = decodePngCounted(member.name, *bytes)) prepared = preparePixels(std::move(*image));
        }
        const int memberIndex = static_cast<int>(index);
        if (!prepared || prepared->image.empty()) {
            // Transparent, as on a page that starts empty: a GPU page starts undefined.
            Image clear;
            clear.width = member.width;
            clear.height = member.height;
            clear.rgba.assign(static_cast<size_t>(clear.width) * clear.height * 4, 0);
            place(memberIndex, clear, PixelBox{}, ImageSize{});
            continue;
        }
        const ImageSize picture{prepared->pictureWidth, prepared->pictureHeight};
        if (prepared->left == member.left && prepared->top == member.top &&
            prepared->image.width == member.width && prepared->image.height == member.height) {
            place(memberIndex, prepared->image, prepared->content, picture);
        } else {
            // Laid out whole before it was decoded, or as another crop: the member's part.
            place(memberIndex, regionOf(*prepared, member.left, member.top, member.width, member.height),
                  prepared->content, picture);
        }
    }
}

Image AtlasPage::compose() const {
    Image page;
    page.width = width_;
    page.height = height_;
    page.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    forEachMember([&](int index, const Image& pixels, const PixelBox&, ImageSize) {
        const Member& member = members_[static_cast<size_t>(index)];
        copyWithBorder(page.rgba.data(), width_, member.x, member.y, pixels);
    });
    return page;
}

std::vector<std::shared_ptr<AtlasPage>> packIntoPages(const std::vector<Ref<Texture>>& textures) {
    struct Candidate {
        Ref<Texture> texture;
        Texture::PackedPart part;  // what goes into the page: the picture, or its crop
    };
    std::vector<Candidate> candidates;
    for (const auto& texture : textures) {
        if (!texture->canJoinAtlas()) continue;
        Texture::PackedPart part = texture->packedPart();
        if (part.width <= 0 || part.height <= 0 || part.width > kAtlasLargestPicture ||
            part.height > kAtlasLargestPicture || part.width * part.height > kAtlasLargestArea)
            continue;
        candidates.push_back({texture, part});
    }
    std::vector<std::shared_ptr<AtlasPage>> pages;
    if (candidates.size() < 2) return pages;
    // Tallest first, so shelves waste little; by name among equals, so the layout is the
    // same on every run.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.part.height != b.part.height) return a.part.height > b.part.height;
        return a.texture->name() < b.texture->name();
    });

    std::shared_ptr<AtlasPage> page;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    auto finish = [&] {
        if (page && page->members_.size() >= 2) pages.push_back(page);
        page.reset();
    };
    for (const auto& [texture, part] : candidates) {
        const int w = part.width + 2;
        const int h = part.height + 2;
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
        page->members_.push_back(
            {texture->fileName(), texture, shelfX + 1, shelfY + 1, part.width, part.height, part.left, part.top});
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
    for (const auto& made : pages) {
        for (size_t index = 0; index < made->members_.size(); ++index) {
            const auto& member = made->members_[index];
            if (auto texture = member.texture.lock())
                texture->joinAtlas(made, static_cast<int>(index), member.x - member.left,
                                   member.y - member.top);
        }
    }
    return pages;
}

}  // namespace cradle
