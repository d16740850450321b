// Clips: drawing is kept inside the clip rectangle; clips nest by intersection, popping
// restores the outer one, and unbalanced use is reported once and repaired.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/scroll_view.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace cradle::testing {
namespace {

using ClipTest = RenderTest;

constexpr Color4B kRed{255, 0, 0, 255};

// The corners run bottom left, bottom right, top left, top right, with y growing upwards. The
// lower corners take v = 1 and the upper ones v = 0, so the picture's first row ends up at the
// top. Corners and uv must keep the same order, or the picture would be twisted.
void fill(Canvas& canvas, const Texture& picture, const Rect& area) {
    Quad quad;
    quad.corners[0] = {area.minX(), area.minY()};
    quad.corners[1] = {area.maxX(), area.minY()};
    quad.corners[2] = {area.minX(), area.maxY()};
    quad.corners[3] = {area.maxX(), area.maxY()};
    quad.uv[0] = {0, 1};
    quad.uv[1] = {1, 1};
    quad.uv[2] = {0, 0};
    quad.uv[3] = {1, 0};
    canvas.drawQuad(picture, quad, BlendMode::Normal);
}

// Covers the whole 200 x 200 window, so a pixel left black afterwards was held back by a clip and
// not by the shape of the quad.
void fillWindow(Canvas& canvas, const Texture& picture) {
    fill(canvas, picture, Rect(0, 0, 200, 200));
}

TEST_F(ClipTest, DrawingStaysInsideTheIntersectionOfTheClipsInForce) {
    auto red = solidTexture(4, 4, kRed);
    struct Probe {
        int x, y;
        bool drawn;
    };
    struct ClipCase {
        const char* name;
        std::vector<Rect> clips;  // pushed in order, all in force while drawing
        std::vector<Probe> probes;
    };
    // Probes sit just inside and just outside the expected edges: Rect(50, 60, 100, 40) spans x 50
    // to 150, so 51 and 148 are drawn while 48 and 152 are not. In the fractional case the edges
    // 10.4 and 30.4 round to 10 and 30, and 10.6 and 30.6 to 11 and 31, which leaves columns 10 to
    // 29 and rows 11 to 30.
    const ClipCase cases[] = {
        {"one clip",
         {Rect(50, 60, 100, 40)},
         {{51, 61, true},
          {148, 98, true},
          {48, 80, false},
          {152, 80, false},
          {100, 58, false},
          {100, 102, false}}},
        {"nested clips intersect",
         {Rect(0, 0, 120, 120), Rect(80, 80, 120, 120)},
         {{100, 100, true}, {60, 100, false}, {100, 60, false}, {140, 140, false}}},
        {"disjoint clips leave nothing",
         {Rect(0, 0, 50, 50), Rect(100, 100, 50, 50)},
         {{25, 25, false}, {125, 125, false}}},
        {"a clip larger than the window",
         {Rect(-50, -50, 400, 400)},
         {{0, 0, true}, {199, 199, true}}},
        {"fractional edges round to the nearest pixel",
         {Rect(10.4f, 10.6f, 20, 20)},
         {{10, 11, true}, {29, 30, true}, {9, 20, false}, {20, 10, false}, {30, 20, false}}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = render([&](Canvas& canvas) {
            for (const Rect& clip : c.clips) canvas.pushClip(clip);
            fillWindow(canvas, *red);
            // One pop for each push keeps the frame balanced, so the repair of stray clips plays
            // no part in these results.
            for (size_t i = 0; i < c.clips.size(); ++i) canvas.popClip();
        });
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
            EXPECT_TRUE(colorNear(pixelAt(image, p.x, p.y), p.drawn ? kRed : kBlack));
        }
    }
}

TEST_F(ClipTest, PoppingBringsBackTheOuterClip) {
    auto red = solidTexture(4, 4, kRed);
    auto blue = solidTexture(4, 4, {0, 0, 255, 255});
    Image image = render([&](Canvas& canvas) {
        canvas.pushClip(Rect(0, 0, 100, 200));
        // This clip leaves only rows 0 to 49 of the left half for the red. The blue comes later
        // and starts at row 100, so (50, 75) must stay black.
        canvas.pushClip(Rect(0, 0, 100, 50));
        fillWindow(canvas, *red);
        canvas.popClip();
        // Back to the outer clip, met with a new one: the top of the left half.
        canvas.pushClip(Rect(0, 100, 200, 100));
        fillWindow(canvas, *blue);
        canvas.popClip();
        canvas.popClip();
        // Nothing in force any more.
        fill(canvas, *red, Rect(180, 0, 20, 20));
    });
    EXPECT_TRUE(colorNear(pixelAt(image, 50, 25), kRed));
    EXPECT_TRUE(colorNear(pixelAt(image, 50, 75), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(image, 50, 150), {0, 0, 255, 255}));
    // This point is inside the clip pushed second but right of the outer one, which ends at x =
    // 100. It would be blue if the first pop had removed both clips.
    EXPECT_TRUE(colorNear(pixelAt(image, 150, 150), kBlack)) << "outside the outer clip";
    EXPECT_TRUE(colorNear(pixelAt(image, 190, 10), kRed)) << "after the last pop";
}

TEST_F(ClipTest, UnbalancedClipsAreReportedOnceAndDoNotLeakIntoTheNextFrame) {
    LogCapture log;
    auto red = solidTexture(4, 4, kRed);
    // Two pops with nothing pushed must give one message, not two, and the push left open at the
    // end gives the other.
    render([&](Canvas& canvas) {
        canvas.popClip();
        canvas.popClip();
        canvas.pushClip(Rect(0, 0, 10, 10));
    });
    // A balanced frame that pushes no clip. (100, 100) is far outside the stray 10 x 10 clip, so
    // it turns red only if that clip ended with its own frame. The messages are counted after this
    // frame, so it must add none.
    Image next = render([&](Canvas& canvas) { fillWindow(canvas, *red); });
    EXPECT_TRUE(colorNear(pixelAt(next, 100, 100), kRed)) << "the stray clip was dropped";
    EXPECT_EQ(log.countContaining("popClip without a matching pushClip"), 1);
    EXPECT_EQ(log.countContaining("never popped"), 1);
}

TEST_F(ClipTest, AScrollListShowsOnlyWhatIsInsideItsViewport) {
    // A 100 x 80 viewport at (50, 50) over content 300 tall: blue in its lower half, red in
    // its upper half.
    auto list = ScrollView::create({100, 80});
    list->setAnchorPoint({0, 0});
    list->setPosition(50, 50);
    // Content of 300 in a viewport of 80 leaves 220 to scroll. The top end shows content rows 220
    // to 300, all red, and the bottom end rows 0 to 80, all blue. The change of colour at 150 is
    // in view at neither end.
    list->setInnerContainerSize({100, 300});
    auto lower = Sprite::createWithTexture(solidTexture(100, 150, {0, 0, 255, 255}));
    lower->setAnchorPoint({0, 0});
    list->container()->addChild(lower);
    auto upper = Sprite::createWithTexture(solidTexture(100, 150, kRed));
    upper->setAnchorPoint({0, 0});
    upper->setPosition(0, 150);
    list->container()->addChild(upper);

    struct ScrollCase {
        const char* name;
        void (*scroll)(ScrollView&);
        Color4B shown;
    };
    const ScrollCase cases[] = {
        {"at the top end", [](ScrollView& l) { l.jumpToTop(); }, kRed},
        {"at the bottom end", [](ScrollView& l) { l.jumpToBottom(); }, {0, 0, 255, 255}},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.scroll(*list);
        Image image = renderNode(list);
        EXPECT_TRUE(colorNear(pixelAt(image, 51, 51), c.shown));
        EXPECT_TRUE(colorNear(pixelAt(image, 148, 128), c.shown));
        // At the top end the content runs on below the viewport, and at the bottom end above it,
        // so y = 48 and y = 132 each catch a missing clip at one of the ends. The first element
        // names std::pair so that the braced ones after it take the same type.
        for (auto [x, y] : {std::pair{100, 48}, {100, 132}, {48, 90}, {152, 90}}) {
            SCOPED_TRACE(::testing::Message() << "outside the viewport at " << x << ", " << y);
            EXPECT_TRUE(colorNear(pixelAt(image, x, y), kBlack));
        }
    }
}

}  // namespace
}  // namespace cradle::testing
