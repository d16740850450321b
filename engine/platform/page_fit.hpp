// Fitting the game's window into a browser page: the canvas is the largest box of the
// window's shape (a 9:16 portrait) that fits the page's viewport, centred, and its drawing
// buffer has one pixel per device pixel (hi-DPI), so pictures stay sharp on phones.
//
// Units: the viewport and the canvas box in CSS pixels, the drawing buffer in device
// pixels, the game's window in points. Pure arithmetic, no browser calls: the web input
// and canvas layers use it, and native tests check it.
#pragma once

#include "engine/core/math.hpp"

namespace cradle {

struct PageFit {
    // The canvas box in CSS pixels, from the viewport's top left.
    float left = 0;
    float top = 0;
    float width = 1;
    float height = 1;
    // The drawing buffer, in device pixels.
    int pixelWidth = 1;
    int pixelHeight = 1;
};

// `viewport` in CSS pixels; `devicePixelRatio` device pixels per CSS pixel (taken as 1
// when not positive); `window` the game's window in points, whose shape is kept.
PageFit fitPage(Size viewport, float devicePixelRatio, Size window);

// A point given in CSS pixels from the canvas box's top left, in window points with the
// origin at the bottom left (the game's convention).
Vec2 canvasToWindow(Vec2 cssFromTopLeft, const PageFit& fit, Size window);

}  // namespace cradle
