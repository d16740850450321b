// The layout builder: group defaults, a row's own values, fields, parents and idle loops.
#include "shell/toolkit/layout.hpp"

#include "tests/shell/toolkit/toolkit_fixture.hpp"

namespace cradle::toolkit_test {
namespace {

// Builds sprites from rows with layOut and checks them through the screen's own fields, which the
// build fills. The first test gives group defaults and rows that override some of them, then
// compares position, scale and order with what the screen's mapping functions return. The second
// gives no defaults and steps game time to sample the idle loops at moments where their phases can
// be told apart.
class LayoutTest : public ToolkitTest {};

TEST_F(LayoutTest, RowsTakeTheGroupsDefaultsUnlessTheyGiveTheirOwn) {
    auto s = openToolkitScreen({720, 1600});
    using S = ToolkitScreen;
    using enum Mapping;
    // clang-format off
    const LayoutRow<S> rows[] = {
        {.field = &S::panel, .image = "LevelScreen_1_1.png", .position = {320, 400}},
        {.field = &S::item, .image = "LikeButton.png", .position = {20, 30}, .mapping = Local, .zOrder = 7, .scaleBy = Placement::ScaleBy::Absolute, .parent = &S::panel, .flippedX = true, .opacity = 0, .tag = 4},
        {.field = &S::target, .image = "MoreButton.png", .position = {100, 200}, .mapping = PerAxis, .scale = {1, 2}},
    };
    // clang-format on
    auto made = layOut<S>(*s, {.mapping = Compress, .zOrder = 3}, rows);
    // An assert, because made[0] below must not be read from an empty result. The sprites come
    // back in row order.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0], s->panel);

    float m = s->minFactor;
    // A row that names no parent goes straight onto the screen.
    EXPECT_EQ(s->panel->parent(), s.get());
    EXPECT_EQ(s->panel->position(), s->GetPositionMinCompress({320, 400}));
    EXPECT_FLOAT_EQ(s->panel->scale(), m);
    EXPECT_EQ(s->panel->localZOrder(), 3);

    // The parent is given as a field, and the panel's row stands before this one, so the field is
    // filled by then.
    EXPECT_EQ(s->item->parent(), s->panel.get());
    EXPECT_EQ(s->item->position(), Vec2(20, 30));
    // Absolute leaves the scale at 1 where the panel's was multiplied by minFactor; Local likewise
    // keeps (20, 30) as written.
    EXPECT_FLOAT_EQ(s->item->scale(), 1);
    EXPECT_EQ(s->item->localZOrder(), 7);
    EXPECT_TRUE(s->item->isFlippedX());
    EXPECT_EQ(s->item->opacity(), 0);
    EXPECT_EQ(s->item->tag(), 4);

    EXPECT_EQ(s->target->position(), s->GetPositionMin({100, 200}));
    EXPECT_FLOAT_EQ(s->target->scaleX(), m);
    // The row's {1, 2} is multiplied by minFactor on each axis.
    EXPECT_FLOAT_EQ(s->target->scaleY(), 2 * m);
}

TEST_F(LayoutTest, IdleLoopsRunFromTheBuild) {
    auto s = openToolkitScreen({720, 1600});
    using S = ToolkitScreen;
    float m = s->minFactor;
    // clang-format off
    const LayoutRow<S> rows[] = {
        {.field = &S::panel, .image = "LevelScreen_1_1.png", .idle = Pulse{.factor = {0.5f, 0.8f}, .seconds = 0.5, .backSeconds = 0.5, .times = 2, .restSeconds = 1.0}},
        {.field = &S::item, .image = "LikeButton.png", .idle = Blink{.hiddenSeconds = 1.0, .shownSeconds = 0.5}},
        {.field = &S::target, .image = "MoreButton.png", .idle = Swing{10, 0.5, -10, 0.5}},
    };
    // clang-format on
    layOut<S>(*s, rows);

    // This is the turning point of the pulse and the end of the first swing, while the blink is
    // still in its first, hidden second.
    h().wait(0.5);
    EXPECT_NEAR(s->panel->scaleX(), 0.5f * m, 1e-3);
    EXPECT_NEAR(s->panel->scaleY(), 0.8f * m, 1e-3);
    EXPECT_NEAR(s->target->rotation(), 10, 1e-3);
    EXPECT_FALSE(s->item->isVisible());
    h().wait(0.6);  // 1.1 s
    // The blink shows the item from 1.0 s to 1.5 s.
    EXPECT_TRUE(s->item->isVisible());
    h().wait(1.15);  // 2.25 s: the two pulses are over, the 1 s rest began at 2 s
    EXPECT_NEAR(s->panel->scaleX(), m, 1e-3);
    EXPECT_NEAR(s->panel->scaleY(), m, 1e-3);
    // Without the rest, a third pulse would be half-way back here and the scale still below
    // minFactor.
    h().wait(0.5);  // 2.75 s: still resting
    EXPECT_NEAR(s->panel->scaleY(), m, 1e-3);
}

}  // namespace
}  // namespace cradle::toolkit_test
