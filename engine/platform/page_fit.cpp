/*
 * The box takes the full viewport height first and falls back to the full width only when that is
 * too wide. It is then rounded, and the offsets and buffer size come from the rounded box.
 * `canvasToWindow` divides by that same box, so its point must be measured from the canvas corner,
 * not the page's.
 */
#include "engine/platform/page_fit.hpp"

#include <algorithm>
#include <cmath>

namespace cradle {

PageFit fitPage(Size viewport, float devicePixelRatio, Size window) {
    PageFit fit;
    // Negated so that NaN also becomes 1.
    if (!(devicePixelRatio > 0)) devicePixelRatio = 1;
    float shape = window.height > 0 ? window.width / window.height : 9.0f / 16.0f;
    float availableWidth = std::max(1.0f, viewport.width);
    float availableHeight = std::max(1.0f, viewport.height);
    fit.height = availableHeight;
    fit.width = fit.height * shape;
    // With a 9:16 window, a 300 x 600 viewport first gives 337.5 x 600, too wide, so the box
    // becomes 300 x 533.33, floored to 533, with top at 33.
    if (fit.width > availableWidth) {
        fit.width = availableWidth;
        fit.height = fit.width / shape;
    }
    // Whole CSS pixels, so the canvas edges fall on pixel boundaries and the box never
    // spills over the viewport by a rounding.
    fit.width = std::max(1.0f, std::floor(fit.width));
    fit.height = std::max(1.0f, std::floor(fit.height));
    fit.left = std::floor((availableWidth - fit.width) / 2);
    fit.top = std::floor((availableHeight - fit.height) / 2);
    fit.pixelWidth = std::max(1, static_cast<int>(std::lround(fit.width * devicePixelRatio)));
    fit.pixelHeight = std::max(1, static_cast<int>(std::lround(fit.height * devicePixelRatio)));
    return fit;
}

Vec2 canvasToWindow(Vec2 cssFromTopLeft, const PageFit& fit, Size window) {
    float x = cssFromTopLeft.x / fit.width * window.width;
    float y = cssFromTopLeft.y / fit.height * window.height;
    return {x, window.height - y};
}

}  // namespace cradle
