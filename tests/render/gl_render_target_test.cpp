// Render targets: pixels read back upright; sizes the GPU cannot hold are refused.
#include "engine/platform/gl_render_target.hpp"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "tests/render/render_fixture.hpp"

namespace cradle::testing {
namespace {

using RenderTargetTest = RenderTest;

TEST_F(RenderTargetTest, ReadPixelsReturnsRowsFromTheTopDown) {
    std::string error;
    // Width and height differ, so swapping them would fail the size checks below.
    auto target = GlRenderTarget::create(6, 4, &error);
    ASSERT_TRUE(target) << error;
    target->bind();
    // The scissor test also limits glClear; left on from earlier drawing, it could keep red from
    // part of the target.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL's row 0 is the bottom one: paint it blue.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 6, 1);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    Image image = target->readPixels();
    // A wrong size must stop the test here, because the lookup below assumes rows of 6 pixels and
    // does no bounds check.
    ASSERT_EQ(image.width, 6);
    ASSERT_EQ(image.height, 4);
    auto at = [&](int column, int rowFromTop) {
        // Four bytes per pixel with no padding between rows: column 5, row 2 starts at byte (2 * 6
        // + 5) * 4 = 68.
        size_t p = (static_cast<size_t>(rowFromTop) * 6 + column) * 4;
        return Color4B{image.rgba[p], image.rgba[p + 1], image.rgba[p + 2], image.rgba[p + 3]};
    };
    EXPECT_EQ(at(0, 0), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(5, 2), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(0, 3), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(at(5, 3), (Color4B{0, 0, 255, 255}));
}

TEST_F(RenderTargetTest, SizesTheGpuCannotHoldAreRefusedWithTheLimit) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Each pair has one bad side, so neither check can hide behind the other.
    for (auto [width, height] : {std::pair{0, 10}, {10, -1}, {maxSize + 1, 4}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        std::string error;
        EXPECT_FALSE(GlRenderTarget::create(width, height, &error));
        // The limit must be named even for zero and negative sizes.
        EXPECT_NE(error.find(std::to_string(maxSize)), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace cradle::testing
