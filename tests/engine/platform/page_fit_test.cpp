// Fitting the game into a page: the largest box of the window's shape, centred, whole CSS
// pixels, a device pixel per buffer pixel; and page points back to window points.
#include "engine/platform/page_fit.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace cradle {
namespace {

constexpr Size kWindow{640, 1136};

struct FitCase {
    const char* name;
    Size viewport;
    float ratio;
    PageFit expected;
};
// Named in test listings by its case, not by its bytes.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class PageFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PageFitTest, FitsTheWindowsShapeCentredWithOnePixelPerDevicePixel) {
    const FitCase& c = GetParam();
    PageFit fit = fitPage(c.viewport, c.ratio, kWindow);
    EXPECT_FLOAT_EQ(fit.left, c.expected.left);
    EXPECT_FLOAT_EQ(fit.top, c.expected.top);
    EXPECT_FLOAT_EQ(fit.width, c.expected.width);
    EXPECT_FLOAT_EQ(fit.height, c.expected.height);
    EXPECT_EQ(fit.pixelWidth, c.expected.pixelWidth);
    EXPECT_EQ(fit.pixelHeight, c.expected.pixelHeight);
    // Never larger than the viewport.
    EXPECT_LE(fit.left + fit.width, std::max(1.0f, c.viewport.width));
    EXPECT_LE(fit.top + fit.height, std::max(1.0f, c.viewport.height));
}

INSTANTIATE_TEST_SUITE_P(
    Viewports, PageFitTest,
    ::testing::Values(
        FitCase{"designSize", {640, 1136}, 1, {0, 0, 640, 1136, 640, 1136}},
        // A phone held upright: the width decides, the box is centred from top to bottom.
        FitCase{"tallPhone", {400, 800}, 2, {0, 45, 400, 710, 800, 1420}},
        // The same page turned: the height decides, centred from side to side.
        FitCase{"landscape", {900, 700}, 2, {253, 0, 394, 700, 788, 1400}},
        // Fractional ratios (zoomed pages) round the buffer to whole pixels.
        FitCase{"zoomed", {360, 640}, 2.625f, {0, 0, 360, 639, 945, 1677}},
        // A ratio the browser could not give is taken as 1.
        FitCase{"noRatio", {320, 1136}, 0, {0, 284, 320, 568, 320, 568}},
        // An empty page (a hidden iframe) still gets a canvas of one pixel at least.
        FitCase{"emptyPage", {0, 0}, 1, {0, 0, 1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageFitPoints, PagePointsBecomeWindowPointsFromTheBottomLeft) {
    PageFit fit = fitPage({900, 700}, 2, kWindow);
    struct {
        Vec2 css;
        Vec2 window;
    } cases[] = {
        {{0, 0}, {0, 1136}},                  // the canvas's top left
        {{fit.width, fit.height}, {640, 0}},  // its bottom right
        {{fit.width / 2, fit.height / 2}, {320, 568}},
        {{fit.width / 4, fit.height * 0.75f}, {160, 284}},
    };
    for (const auto& c : cases) {
        Vec2 at = canvasToWindow(c.css, fit, kWindow);
        EXPECT_NEAR(at.x, c.window.x, 1e-3) << c.css.x << "," << c.css.y;
        EXPECT_NEAR(at.y, c.window.y, 1e-3) << c.css.x << "," << c.css.y;
    }
}

}  // namespace
}  // namespace cradle
