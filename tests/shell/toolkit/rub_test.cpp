// Rubbing an area through real touches: only moves inside the zone whose proxy meets
// the area count.
#include "shell/toolkit/rub.hpp"

#include "tests/shell/toolkit/toolkit_fixture.hpp"

namespace cradle::toolkit_test {
namespace {

class RubTest : public ToolkitTest {
protected:
    // The area (240 x 200) at (320, 600): x 200..440, y 500..700. The zone: x 150..500,
    // y 450..750 (open). The proxy (80 x 70) follows the finger.
    void SetUp() override {
        ToolkitTest::SetUp();
        s = openToolkitScreen();
        s->target = addSprite(s, "LevelScreen_1_1.png", {320, 600});
        proxy = addSprite(s, "BT_Back.png", {5000, 5000});
        rub.emplace(*s);
        rub->setProxy(proxy);
        rub->start({.area = s->target, .zone = Rect(150, 450, 350, 300), .passesNeeded = 5});
        s->move = [this] {
            if (!rub->inZone()) {
                results.push_back(RubMove::OutsideZone);
                return;
            }
            proxy->setPosition(s->touchPoint);
            results.push_back(rub->move());
        };
    }
    void TearDown() override {
        rub.reset();
        s.reset();
        ToolkitTest::TearDown();
    }
    void moveTo(float x, float y) {
        h().move(x, y);
        h().frame();
    }

    Ref<ToolkitScreen> s;
    Ref<Sprite> proxy;
    std::optional<RubHelper> rub;
    std::vector<RubMove> results;
};

TEST_F(RubTest, PassesCountOnlyInsideTheZoneAndOverTheArea) {
    // In the zone but clear of the area (the proxy is 40 wide each side).
    moveTo(155, 600);
    moveTo(485, 600);
    // Over the area but outside the zone: ignored although the proxy would meet it.
    moveTo(320, 760);
    moveTo(320, 450);  // on the zone's edge: outside, the zone is open
    EXPECT_EQ(rub->passes(), 0);
    EXPECT_EQ(results, (std::vector<RubMove>{RubMove::Missed, RubMove::Missed,
                                             RubMove::OutsideZone, RubMove::OutsideZone}));
    // Outside the zone the proxy is not even moved.
    EXPECT_EQ(proxy->position(), Vec2(485, 600));

    moveTo(300, 600);
    moveTo(170, 520);  // the proxy's corner overlaps the area's corner
    EXPECT_EQ(rub->passes(), 2);
    EXPECT_FLOAT_EQ(rub->progress(), 0.4f);
}

TEST_F(RubTest, TheRubFinishesOnceOnTheMoveThatCompletesIt) {
    h().rub({250, 600}, {390, 600}, 4, 0.1);
    h().frame();
    // Every move of the four passes is over the area: more than the five needed.
    ASSERT_GT(results.size(), 5u);
    EXPECT_EQ(rub->passes(), 5);
    EXPECT_TRUE(rub->finished());
    EXPECT_FLOAT_EQ(rub->progress(), 1.0f);
    EXPECT_EQ(std::count(results.begin(), results.end(), RubMove::Finished), 1);
    // After the end every move misses.
    EXPECT_EQ(results.back(), RubMove::Missed);

    rub->start({.area = s->target, .passesNeeded = 1});
    EXPECT_EQ(rub->passes(), 0);
    moveTo(320, 900);  // no zone now: only the area matters
    EXPECT_EQ(rub->passes(), 0);
    moveTo(320, 650);
    EXPECT_TRUE(rub->finished());
}

}  // namespace
}  // namespace cradle::toolkit_test
