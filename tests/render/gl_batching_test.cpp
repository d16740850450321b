// Draw submission: consecutive quads that share a picture and a blend mode go in one draw
// call, and each picture is uploaded once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/render/render_fixture.hpp"

namespace cradle::testing {
namespace {

using BatchingTest = RenderTest;

// A 10 x 10 quad with its lower left corner at (x, y). Corners 1 and 3 are the right side and 2
// and 3 the top, an order that the test with more quads than a batch holds relies on when it
// shrinks the quad.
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

TEST_F(BatchingTest, AQuadJoinsAnEarlierBatchOfItsPictureOnlyPastQuadsItDoesNotTouch) {
    auto a = solidTexture(4, 4, {255, 0, 0, 255});
    auto b = solidTexture(4, 4, {0, 255, 0, 255});
    // Each step draws one 10 x 10 quad at `x` (y 10), or changes the clip.
    enum Kind { DrawA, DrawB, DrawAAdditive, Clip, Unclip };
    // The clip steps leave `x` at 0 and don't read it.
    struct Step {
        Kind kind;
        float x = 0;
    };
    struct BatchCase {
        const char* name;
        std::vector<Step> steps;
        int drawCalls;
    };
    // Quads are 10 wide, so overlaps can be read from `x`. At 10, 20.5 and 31 the gaps are half a
    // pixel, too little for the last A to pass B. With B at 5 and 50, an A at 30 fits between them
    // and joins the first batch, so each quad of the batch counts, not the span from 5 to 60. A
    // clip change splits even quads of one picture that lie apart.
    const BatchCase cases[] = {
        {"one picture, many quads", {{DrawA, 10}, {DrawA, 30}, {DrawA, 10}, {DrawA, 50}}, 1},
        {"pictures alternate, each over the last", {{DrawA, 10}, {DrawB, 15}, {DrawA, 20}}, 3},
        {"pictures alternate side by side", {{DrawA, 10}, {DrawB, 30}, {DrawA, 50}}, 2},
        {"the third over the first only", {{DrawA, 10}, {DrawB, 30}, {DrawA, 12}}, 2},
        {"closer than a pixel counts as touching", {{DrawA, 10}, {DrawB, 20.5f}, {DrawA, 31}}, 3},
        {"past one beside it but not past one under it",
         {{DrawA, 10}, {DrawB, 50}, {DrawB, 70}, {DrawA, 75}},
         3},
        {"past a batch whose quads lie on either side of it",
         {{DrawA, 10}, {DrawB, 5}, {DrawB, 50}, {DrawA, 30}},
         2},
        {"runs of each picture", {{DrawA, 10}, {DrawA, 30}, {DrawB, 50}, {DrawB, 70}}, 2},
        {"the blend mode changes", {{DrawA, 10}, {DrawAAdditive, 15}, {DrawA, 20}}, 3},
        {"another blend mode side by side", {{DrawA, 10}, {DrawAAdditive, 30}, {DrawA, 50}}, 2},
        {"a clip starts and ends",
         {{DrawA, 10}, {Clip}, {DrawA, 30}, {Unclip}, {DrawA, 50}},
         3},
        {"nothing drawn", {}, 0},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        int quads = 0;
        render([&](Canvas& canvas) {
            for (const Step& step : c.steps) {
                switch (step.kind) {
                    case DrawA:
                        canvas.drawQuad(*a, quadAt(step.x, 10), BlendMode::Normal);
                        break;
                    case DrawB:
                        canvas.drawQuad(*b, quadAt(step.x, 10), BlendMode::Normal);
                        break;
                    case DrawAAdditive:
                        canvas.drawQuad(*a, quadAt(step.x, 10), BlendMode::Additive);
                        break;
                    case Clip:
                        canvas.pushClip(Rect(0, 0, 100, 100));
                        // `continue` goes on to the next step and so skips the count below, while
                        // `break` only leaves the switch. Clip changes are therefore not counted
                        // as quads.
                        continue;
                    case Unclip:
                        canvas.popClip();
                        continue;
                }
                ++quads;
            }
        });
        EXPECT_EQ(renderer().frameStats().drawCalls, c.drawCalls);
        // Batching may lower the number of draw calls but never the number of quads. Each quad
        // here lies inside the window and the clip in force, so none is left out.
        EXPECT_EQ(renderer().frameStats().quads, quads);
    }
}

TEST_F(BatchingTest, QuadsDrawnOutOfCallOrderLeaveEveryPixelAsInCallOrder) {
    // Half-transparent pictures, so every pixel shows the order it was blended in: A, then
    // B over part of it, then A beside both (drawn with the first A) and A over B (not).
    auto a = solidTexture(4, 4, {255, 0, 0, 128});
    auto b = solidTexture(4, 4, {0, 0, 255, 128});
    auto drawAll = [&](Canvas& canvas) {
        canvas.drawQuad(*a, quadAt(10, 10), BlendMode::Normal);
        canvas.drawQuad(*b, quadAt(15, 10), BlendMode::Normal);
        // Spans x 40 to 50 and touches nothing, so it can go back past B into the first batch. The
        // next A spans 17 to 27 and overlaps B at 15 to 25, so it needs a third call.
        canvas.drawQuad(*a, quadAt(40, 10), BlendMode::Normal);
        canvas.drawQuad(*a, quadAt(17, 10), BlendMode::Normal);
    };
    Image image = render(drawAll);
    EXPECT_EQ(renderer().frameStats().drawCalls, 3);
    // Over black: A alone (128, 0, 0); B over A (64, 0, 128); A over B over A (160, 0, 64);
    // A over B (128, 0, 64).
    EXPECT_TRUE(colorNear(pixelAt(image, 12, 15), {128, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 16, 15), {64, 0, 128, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 18, 15), {160, 0, 64, 255}, 3));
    // The pixel that would show a wrong order most plainly: had the last A joined the first batch,
    // B would lie over it here and give (64, 0, 128).
    EXPECT_TRUE(colorNear(pixelAt(image, 22, 15), {128, 0, 64, 255}, 3));
    EXPECT_TRUE(colorNear(pixelAt(image, 26, 15), {128, 0, 0, 255})) << "A alone, over nothing";
    EXPECT_TRUE(colorNear(pixelAt(image, 45, 15), {128, 0, 0, 255}));
}

TEST_F(BatchingTest, QuadsOutsideTheWindowOrTheClipAreNotSent) {
    auto a = solidTexture(4, 4, {255, 255, 255, 255});
    struct CullCase {
        const char* name;
        float x, y;
        bool clipped;
        int quads;
    };
    // Quads partly in view count as sent. At y = 195 a quad reaches 205 and crosses the top edge
    // at 200, while at y = -12 it ends at -2, wholly below the window. The clip spans 10 to 60, so
    // a quad at x = 55 still shows its left half.
    const CullCase cases[] = {
        {"inside", 50, 50, false, 1},
        {"across the left edge", -5, 50, false, 1},
        {"across the top edge", 50, 195, false, 1},
        {"left of the window", -20, 50, false, 0},
        {"right of the window", 250, 50, false, 0},
        {"below the window", 50, -12, false, 0},
        {"far above the window", 50, 1e6f, false, 0},
        {"inside the clip", 25, 25, true, 1},
        {"across the clip's edge", 55, 25, true, 1},
        {"outside the clip, inside the window", 120, 120, true, 0},
    };
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = render([&](Canvas& canvas) {
            if (c.clipped) canvas.pushClip(Rect(10, 10, 50, 50));
            canvas.drawQuad(*a, quadAt(c.x, c.y), BlendMode::Normal);
            if (c.clipped) canvas.popClip();
        });
        EXPECT_EQ(renderer().frameStats().quads, c.quads);
        if (c.quads == 1) {
            // Picks a pixel on the part of the quad that shows: x = -5 gives 1, and y = 195 gives
            // 198. Across the clip's edge, 55 + 6 = 61 would lie beyond the clip's end at 60, so
            // it is brought back to 58.
            int x = std::clamp(static_cast<int>(c.x) + 6, 1, 198);
            int y = std::clamp(static_cast<int>(c.y) + 3, 1, 198);
            if (c.clipped) x = std::min(x, 58);
            EXPECT_TRUE(colorNear(pixelAt(image, x, y), {255, 255, 255, 255}));
        }
    }
}

TEST_F(BatchingTest, ManySpritesOfOnePictureAreOneDrawAndOneUpload) {
    auto picture = solidTexture(8, 8, {0, 0, 255, 255});
    auto root = Node::create();
    for (int i = 0; i < 300; ++i) {
        auto sprite = Sprite::createWithTexture(picture);
        // Fifteen rows of twenty, 10 apart, so x reaches 190 and y 140. All sprites are at least
        // partly in the window, and the count of 300 depends on that.
        sprite->setPosition(static_cast<float>(i % 20) * 10, static_cast<float>(i / 20) * 10);
        sprite->setRotation(static_cast<float>(i));
        root->addChild(sprite);
    }
    renderNode(root);
    EXPECT_EQ(renderer().frameStats().drawCalls, 1);
    EXPECT_EQ(renderer().frameStats().quads, 300);
    EXPECT_EQ(renderer().frameStats().textureUploads, 1);

    // The statistics belong to the latest frame, so the upload count starts again from 0 here.
    // (100, 100) is the position of sprite 210, in column 10 of row 10.
    Image second = renderNode(root);
    EXPECT_EQ(renderer().frameStats().textureUploads, 0) << "the picture is on the GPU already";
    EXPECT_TRUE(colorNear(pixelAt(second, 100, 100), {0, 0, 255, 255}));
}

TEST_F(BatchingTest, MoreQuadsThanOneBatchHoldsAreAllDrawn) {
    // A batch holds 4096 quads (16-bit indices); 5000 one-pixel quads in a row of 5000
    // pixels need two draw calls and must all show.
    auto white = solidTexture(1, 1, {255, 255, 255, 255});
    // The quads are laid out in rows of 100, so the window is made 100 wide and they fill rows 0
    // to 49.
    Image image = render(
        [&](Canvas& canvas) {
            for (int i = 0; i < 5000; ++i) {
                Quad quad = quadAt(static_cast<float>(i % 100), static_cast<float>(i / 100));
                // Moves the right corners and then the top ones, which turns the 10 x 10 quad into
                // a single pixel. At full size, neighbours would cover each other and hide a quad
                // that was lost.
                quad.corners[1].x = quad.corners[3].x = quad.corners[0].x + 1;
                quad.corners[2].y = quad.corners[3].y = quad.corners[0].y + 1;
                canvas.drawQuad(*white, quad, BlendMode::Normal);
            }
        },
        {100, 100});
    EXPECT_EQ(renderer().frameStats().drawCalls, 2);
    // The first and last quads of both batches: 4095, at (95, 40), is the last that fits the first
    // batch, and 4096, at (96, 40), opens the second. A loss at the join would show there.
    for (int i : {0, 4095, 4096, 4999}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(colorNear(pixelAt(image, i % 100, i / 100), {255, 255, 255, 255}));
    }
    EXPECT_TRUE(colorNear(pixelAt(image, 0, 50), kBlack)) << "quad 5000 was never drawn";
}

}  // namespace
}  // namespace cradle::testing
