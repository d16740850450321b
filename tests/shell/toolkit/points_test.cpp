// Points that know their space, and touches tested in a parent sprite's space.
#include "shell/toolkit/points.hpp"

#include "tests/shell/toolkit/toolkit_fixture.hpp"

namespace cradle::toolkit_test {
namespace {

void expectNear(Vec2 actual, Vec2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class PointsTest : public ToolkitTest {};

// A panel (240 x 200) scaled 2 around its centre at (400, 500), so its local origin is
// at (160, 300); a button (100 x 90) inside it at local (60, 50): on screen its box spans
// x 160 + 2 * (10..110) = 180..380 and y 300 + 2 * (5..95) = 310..490.
TEST_F(PointsTest, TouchIsOnANodeInsideAScaledMovedParent) {
    auto s = openToolkitScreen();
    s->panel = addSprite(s, "LevelScreen_1_1.png", {400, 500}, 2);
    s->item = addSprite(s->panel, "LikeButton.png", {60, 50});
    bool hit = false;
    s->down = [&] { hit = s->touchIsOn(s->item); };

    struct Case {
        Vec2 window;
        bool on;
    };
    const Case cases[] = {
        {{280, 400}, true},   // the button's centre on screen: panel (60, 50)
        {{181, 311}, true},   // just inside its lower left corner
        {{379, 489}, true},   // just inside its upper right corner
        {{60, 50}, false},    // the local point taken as a screen point
        {{280, 500}, false},  // on the panel, above the button
        {{170, 400}, false},  // on the panel, left of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << ", " << c.window.y);
        h().tap(c.window.x, c.window.y);
        h().frame();
        EXPECT_EQ(hit, c.on);
    }
    // Hidden, it is never hit.
    s->item->setVisible(false);
    h().tap(280, 400);
    h().frame();
    EXPECT_FALSE(hit);
}

TEST_F(PointsTest, TheTouchConvertsIntoAnyNodesSpace) {
    auto s = openToolkitScreen();
    s->panel = addSprite(s, "LevelScreen_1_1.png", {400, 500}, 2);
    s->item = addSprite(s->panel, "LikeButton.png", {60, 50});
    Vec2 inPanel, inItem, inItemsParent;
    s->down = [&] {
        inPanel = s->touchIn(s->panel);
        inItem = s->touchIn(s->item);
        inItemsParent = s->touchInParentOf(s->item);
    };
    h().tap(280, 400);
    h().frame();
    expectNear(inPanel, {60, 50}, "panel");
    expectNear(inItemsParent, {60, 50}, "the item's parent");
    expectNear(inItem, {50, 45}, "the item's own space: its centre");
}

// On a wide window (768 x 1024) the mappings differ, so each kind shows its own.
TEST_F(PointsTest, EachKindOfPointResolvesIntoTheScreensSpace) {
    auto s = openToolkitScreen({768, 1024});
    s->panel = addSprite(s, "LevelScreen_1_1.png", {400, 500}, 2);
    s->item = addSprite(s->panel, "LikeButton.png", {60, 50});
    using P = ScreenPoint;

    expectNear(s->resolve(P::perAxis(100, 200)), s->GetPositionMin({100, 200}), "per-axis");
    expectNear(s->resolve(P::compress(100, 200)), s->GetPositionMinCompress({100, 200}),
               "compress");
    expectNear(s->resolve(P::windowCentre()), {384, 512}, "centre");
    expectNear(s->resolve(P::screen({7, 8})), {7, 8}, "screen");
    // Inside the panel: its local point carried by its 2x scale around its centre.
    expectNear(s->resolve(P::inside(&ToolkitScreen::panel, {0, 0})), {160, 300}, "inside");
    // The item's position is in the panel's space; the offset is times minFactor.
    float m = s->minFactor;
    expectNear(s->resolve(P::relativeTo(&ToolkitScreen::panel, {10, -20})),
               {400 + 10 * m, 500 - 20 * m}, "beside the panel");
    expectNear(s->resolve(P::relativeTo(&ToolkitScreen::item, {0, 0})), {280, 400},
               "beside a child: carried into the screen");
    // A field that is still empty resolves to the window centre instead of crashing.
    expectNear(s->resolve(P::relativeTo(&ToolkitScreen::target)), {384, 512}, "empty field");
}

TEST_F(PointsTest, ARandomIconsPointIsOneOfTheShownIcons) {
    auto s = openToolkitScreen();
    for (float x : {100.0f, 200.0f, 300.0f}) s->icons.push_back(addSprite(s, "BT_Back.png", {x, 400}));
    auto point = ScreenPoint::randomOf(&ToolkitScreen::icons, {0, 10});
    s->icons[0]->setVisible(false);

    // Of the two shown, 5 % 2 picks the second (x 300), 4 % 2 the first (x 200).
    random::queueCrand(5);
    expectNear(s->resolve(point), {300, 410});
    random::queueCrand(4);
    expectNear(s->resolve(point), {200, 410});

    for (auto& icon : s->icons) icon->setVisible(false);
    expectNear(s->resolve(point), {320, 568}, "none shown: the window centre");
}

TEST_F(PointsTest, BoxesOfNodesInDifferentParentsCompareInOneSpace) {
    auto s = openToolkitScreen();
    s->panel = addSprite(s, "LevelScreen_1_1.png", {400, 500}, 2);
    s->item = addSprite(s->panel, "LikeButton.png", {60, 50});
    Rect box = boxIn(*s->item, s.get());
    EXPECT_NEAR(box.minX(), 180, 1e-3);
    EXPECT_NEAR(box.minY(), 310, 1e-3);
    EXPECT_NEAR(box.size.width, 200, 1e-3);
    EXPECT_NEAR(box.size.height, 180, 1e-3);
    // In its own parent's space it is its bounding box.
    EXPECT_EQ(boxIn(*s->item, s->panel.get()), s->item->boundingBox());
    // At scale 0 it is empty wherever it is seen from.
    s->item->setScale(0);
    EXPECT_TRUE(boxIn(*s->item, s.get()).empty());
}

}  // namespace
}  // namespace cradle::toolkit_test
