#include "engine/platform/sdl_window.hpp"

#include <gtest/gtest.h>

namespace cradle {
namespace {

TEST(SdlWindow, TheDefaultSizeIsTheLargest9By16PortraitThatFits) {
    struct Case {
        PixelSize available;
        float margin;
        PixelSize expected;
    };
    const Case cases[] = {
        // A landscape desktop: the height decides.
        {{1920, 1080}, 0.1f, {546, 972}},
        // Xvfb's portrait screen of the tests.
        {{720, 1280}, 0.1f, {648, 1152}},
        // A narrow, tall area: the width decides.
        {{400, 1600}, 0.1f, {360, 640}},
        {{720, 1280}, 0.0f, {720, 1280}},
        // A display too small for anything still gives a window.
        {{1, 1}, 0.1f, {1, 1}},
    };
    for (const auto& c : cases) {
        PixelSize size = fitPortrait(c.available, c.margin);
        EXPECT_EQ(size.width, c.expected.width) << c.available.width << "x" << c.available.height;
        EXPECT_EQ(size.height, c.expected.height) << c.available.width << "x" << c.available.height;
    }
}

}  // namespace
}  // namespace cradle
