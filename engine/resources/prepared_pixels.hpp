// A picture's pixels made ready for the GPU where they are decoded (in the decode pool, for
// pictures decoded ahead): premultiplied by alpha, with the box of the pixels that show, and,
// when the picture is mostly fully transparent margin (the many full-window layers that show
// an eye or a lip in its place), cropped to what shows with one transparent pixel kept
// around it. The game never sees a crop: sizes, hit boxes and `Texture::pixels()` are the
// whole picture's; only the renderer and the atlas pages place the crop where it belongs.
//
// Threading: plain functions on values; safe on any thread.
#pragma once

#include "engine/resources/image.hpp"

namespace cradle {

// A box of pixels, inclusive of its edges; right < left when it holds none.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    bool operator==(const PixelBox&) const = default;
};

// The pixels of the area (x, y, width, height) of `image` whose alpha is not zero, in the
// area's own pixels.
PixelBox contentBox(const Image& image, int x, int y, int width, int height);

struct PreparedPixels {
    Image image;  // premultiplied: the whole picture, or its crop
    // Where the image's top-left pixel lies in the picture, and the picture's size, in pixels.
    int left = 0, top = 0;
    int pictureWidth = 0, pictureHeight = 0;
    // The pixels that show, in the picture's pixels (not the crop's).
    PixelBox content;
    bool cropped() const { return image.width != pictureWidth || image.height != pictureHeight; }
};

// Cropping pays for pictures of some size that are mostly margin: at least this many pixels
// on a side, and the crop at most this share of the picture.
constexpr int kSmallestCropped = 64;
constexpr double kMostKeptWhenCropped = 0.75;

// Finds what shows of `straight` (pixels of straight, not premultiplied, alpha), crops to it
// when that saves enough, and premultiplies what is kept. A picture of which nothing shows
// becomes one transparent pixel.
PreparedPixels preparePixels(Image straight);

// Premultiplies 8-bit RGBA pixels by their alpha, in place (rounded to nearest).
void premultiplyInPlace(Image& image);

// The pixels of the picture's area (left, top, width, height), transparent where `pixels`
// holds none: for a place laid out for a crop other than the one `pixels` has.
Image regionOf(const PreparedPixels& pixels, int left, int top, int width, int height);

}  // namespace cradle
