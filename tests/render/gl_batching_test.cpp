// Draw submission: consecutive quads that share a picture and a blend mode go in one draw
// call, and each picture is uploaded once.
#include <gtest/gtest.h>

#include <vector>

#include "tests/render/render_fixture.hpp"

namespace cradle::testing {
namespace {

using BatchingTest = RenderTest;

Quad quadAt(float x, float y) {
    Quad quad;
    quad.corners[0] = {x, y};
    quad.corners[1] = {x + 10, y};
    quad.corners[2] = {x, y + 10};
    quad.corners[3] = {x + 10, y + 10};
    quad.uv[0] = {0, 1};
    quad.uv[1] = {1, 1};
    quad.uv[2] = {0, 0};
    quad.uv[3] = {1, 0};
    return quad;
}

TEST_F(BatchingTest, ABatchEndsWhenThePictureTheBlendOrTheClipChanges) {
    auto a = solidTexture(4, 4, {255, 0, 0, 255});
    auto b = solidTexture(4, 4, {0, 255, 0, 255});
    // Each step draws one quad, or changes the clip.
    enum Step { DrawA, DrawB, DrawAAdditive, Clip, Unclip };
    struct BatchCase {
        const char* name;
        std::vector<Step> steps;
        int drawCalls;
    };
    const BatchCase cases[] = {
        {"one picture, many quads", {DrawA, DrawA, DrawA, DrawA}, 1},
        {"pictures alternate", {DrawA, DrawB, DrawA}, 3},
        {"runs of each picture", {DrawA, DrawA, DrawB, DrawB}, 2},
        {"the blend mode changes", {DrawA, DrawAAdditive, DrawA}, 3},
        {"a clip starts and ends", {DrawA, Clip, DrawA, Unclip, DrawA}, 3},
        {"nothing drawn", {}, 0},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        int quads = 0;
        render([&](Canvas& canvas) {
            float x = 0;
            for (Step step : c.steps) {
                x += 12;
                switch (step) {
                    case DrawA:
                        canvas.drawQuad(*a, quadAt(x, 10), BlendMode::Normal);
                        break;
                    case DrawB:
                        canvas.drawQuad(*b, quadAt(x, 10), BlendMode::Normal);
                        break;
                    case DrawAAdditive:
                        canvas.drawQuad(*a, quadAt(x, 10), BlendMode::Additive);
                        break;
                    case Clip:
                        canvas.pushClip(Rect(0, 0, 100, 100));
                        continue;
                    case Unclip:
                        canvas.popClip();
                        continue;
                }
                ++quads;
            }
        });
        EXPECT_EQ(renderer().frameStats().drawCalls, c.drawCalls);
        EXPECT_EQ(renderer().frameStats().quads, quads);
    }
}

TEST_F(BatchingTest, ManySpritesOfOnePictureAreOneDrawAndOneUpload) {
    auto picture = solidTexture(8, 8, {0, 0, 255, 255});
    auto root = Node::create();
    for (int i = 0; i < 300; ++i) {
        auto sprite = Sprite::createWithTexture(picture);
        sprite->setPosition(static_cast<float>(i % 20) * 10, static_cast<float>(i / 20) * 10);
        sprite->setRotation(static_cast<float>(i));
        root->addChild(sprite);
    }
    renderNode(root);
    EXPECT_EQ(renderer().frameStats().drawCalls, 1);
    EXPECT_EQ(renderer().frameStats().quads, 300);
    EXPECT_EQ(renderer().frameStats().textureUploads, 1);

    Image second = renderNode(root);
    EXPECT_EQ(renderer().frameStats().textureUploads, 0) << "the picture is on the GPU already";
    EXPECT_TRUE(colorNear(pixelAt(second, 100, 100), {0, 0, 255, 255}));
}

TEST_F(BatchingTest, MoreQuadsThanOneBatchHoldsAreAllDrawn) {
    // A batch holds 4096 quads (16-bit indices); 5000 one-pixel quads in a row of 5000
    // pixels need two draw calls and must all show.
    auto white = solidTexture(1, 1, {255, 255, 255, 255});
    Image image = render(
        [&](Canvas& canvas) {
            for (int i = 0; i < 5000; ++i) {
                Quad quad = quadAt(static_cast<float>(i % 100), static_cast<float>(i / 100));
                quad.corners[1].x = quad.corners[3].x = quad.corners[0].x + 1;
                quad.corners[2].y = quad.corners[3].y = quad.corners[0].y + 1;
                canvas.drawQuad(*white, quad, BlendMode::Normal);
            }
        },
        {100, 100});
    EXPECT_EQ(renderer().frameStats().drawCalls, 2);
    for (int i : {0, 4095, 4096, 4999}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(colorNear(pixelAt(image, i % 100, i / 100), {255, 255, 255, 255}));
    }
    EXPECT_TRUE(colorNear(pixelAt(image, 0, 50), kBlack)) << "quad 5000 was never drawn";
}

}  // namespace
}  // namespace cradle::testing
