/*
 * Readies a decoded picture for drawing by finding the part that shows, cutting away enough
 * transparent border to matter, and multiplying the colours by alpha. `preparePixels` takes over
 * the straight-alpha image, measures it with `contentBox`, crops where worthwhile and
 * premultiplies last. The result keeps the original picture's size and the crop's place in it, so
 * `regionOf` can later cut out rectangles given in the original picture's coordinates.
 */
#include "engine/resources/prepared_pixels.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace cradle {

// The box is relative to (x, y), with right and bottom inclusive. The caller must keep the
// rectangle inside the image, as nothing here checks it.
PixelBox contentBox(const Image& image, int x, int y, int width, int height) {
    PixelBox box{width, height, -1, -1};
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* pixel =
            image.rgba.data() + (static_cast<size_t>(y + row) * image.width + x) * 4;
        int first = 0;
        while (first < width && pixel[first * 4 + 3] == 0) ++first;
        if (first == width) continue;
        // Needs no lower bound: the scan stops at `first` at the latest, whose alpha is not 0.
        int last = width - 1;
        while (pixel[last * 4 + 3] == 0) --last;
        box.left = std::min(box.left, first);
        box.right = std::max(box.right, last);
        box.top = std::min(box.top, row);
        box.bottom = row;
    }
    // `right` is still -1 only when no row had a visible pixel.
    return box.right < 0 ? PixelBox{} : box;
}

void premultiplyInPlace(Image& image) {
    std::uint8_t* p = image.rgba.data();
    const std::size_t size = image.rgba.size() & ~std::size_t{3};
    auto premultiply = [p](std::size_t i) {
        unsigned alpha = p[i + 3];
        if (alpha == 255) return;
        if (alpha == 0) {
            std::memset(p + i, 0, 3);
            return;
        }
        // Adding 127 rounds to nearest: colour 201 at alpha 128 gives (25728 + 127) / 255 = 101,
        // where plain division would give 100.
        for (std::size_t c = 0; c < 3; ++c)
            p[i + c] = static_cast<std::uint8_t>((p[i + c] * alpha + 127) / 255);
    };
    // Most of a picture is opaque, or transparent with colours already 0: two pixels at a
    // time are passed over when both are.
    constexpr std::uint64_t kAlphas =
        std::endian::native == std::endian::little ? 0xff000000ff000000ull : 0x000000ff000000ffull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t two;
        std::memcpy(&two, p + i, 8);
        // A mixed pair falls through to be handled pixel by pixel, as does a transparent pixel
        // with leftover colour, which must be cleared.
        if (two == 0 || (two & kAlphas) == kAlphas) continue;
        premultiply(i);
        premultiply(i + 4);
    }
    for (; i < size; i += 4) premultiply(i);
}

namespace {

PreparedPixels premultiplied(PreparedPixels prepared) {
    premultiplyInPlace(prepared.image);
    return prepared;
}

}  // namespace

PreparedPixels preparePixels(Image straight) {
    PreparedPixels prepared;
    const int width = straight.width, height = straight.height;
    prepared.pictureWidth = width;
    prepared.pictureHeight = height;
    // Alpha is the same straight or premultiplied: what shows is found before premultiplying,
    // so only what is kept is premultiplied.
    prepared.content = contentBox(straight, 0, 0, width, height);
    const PixelBox& content = prepared.content;
    prepared.image = std::move(straight);
    // Only a picture small on both sides skips cropping; a long thin one goes on.
    if (width < kSmallestCropped && height < kSmallestCropped) return premultiplied(std::move(prepared));
    Image& image = prepared.image;
    if (content.empty()) {
        // Nothing shows: one transparent pixel draws the same.
        image.width = image.height = 1;
        image.rgba.assign(4, 0);
        // `assign` alone keeps the full picture's capacity.
        image.rgba.shrink_to_fit();
        return prepared;
    }
    // One transparent pixel stays around what shows, for clamping to the edge (or a page's
    // repeated border) to give.
    const int left = std::max(0, content.left - 1);
    const int top = std::max(0, content.top - 1);
    const int right = std::min(width - 1, content.right + 1);
    const int bottom = std::min(height - 1, content.bottom + 1);
    const int croppedWidth = right - left + 1, croppedHeight = bottom - top + 1;
    // Worked out in double, as the product of the sides could overflow an int.
    if (static_cast<double>(croppedWidth) * croppedHeight >
        kMostKeptWhenCropped * static_cast<double>(width) * height)
        return premultiplied(std::move(prepared));
    PixelBytes cropped(static_cast<size_t>(croppedWidth) * croppedHeight * 4);
    for (int y = 0; y < croppedHeight; ++y)
        std::memcpy(cropped.data() + static_cast<size_t>(y) * croppedWidth * 4,
                    image.rgba.data() + (static_cast<size_t>(top + y) * width + left) * 4,
                    static_cast<size_t>(croppedWidth) * 4);
    image.rgba = std::move(cropped);
    image.width = croppedWidth;
    image.height = croppedHeight;
    // With content starting at column 40, `left` is 39: column 0 of the crop is column 39 of the
    // picture. `content` stays in picture coordinates.
    prepared.left = left;
    prepared.top = top;
    return premultiplied(std::move(prepared));
}

// Whatever lies outside the kept crop comes out transparent; colours stay premultiplied.
Image regionOf(const PreparedPixels& pixels, int left, int top, int width, int height) {
    Image region;
    region.width = width;
    region.height = height;
    region.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    const Image& source = pixels.image;
    for (int y = 0; y < height; ++y) {
        const int sourceY = top + y - pixels.top;
        if (sourceY < 0 || sourceY >= source.height) continue;
        // Clips the row to the crop: with the crop at 39 and 5 wide, a region at 30 and 20 wide
        // copies its columns 9 to 13.
        const int firstX = std::max(0, pixels.left - left);
        const int lastX = std::min(width, pixels.left + source.width - left);
        if (firstX >= lastX) continue;
        std::memcpy(region.rgba.data() + (static_cast<size_t>(y) * width + firstX) * 4,
                    source.rgba.data() +
                        (static_cast<size_t>(sourceY) * source.width + (left + firstX - pixels.left)) * 4,
                    static_cast<size_t>(lastX - firstX) * 4);
    }
    return region;
}

}  // namespace cradle
