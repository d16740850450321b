// The bath's first steps: the tap fills the tub in game time with its sounds, then the
// four toys are dropped on their outlines.
#include "tests/screens/baby_bath/bath_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace bath_step;
using namespace bath_tag;

std::vector<double> since(const std::vector<double>& times, double start) {
    std::vector<double> relative;
    for (double t : times) relative.push_back(t - start);
    return relative;
}

void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected,
                 const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << what << " #" << i;
}

TEST_F(BathTest, TheTapFillsTheTubInSixSecondsWithTheWaterHeardFourTimes) {
    openBath();
    size_t from = h.mark();
    tapOn(s->tapHandle);
    ASSERT_EQ(timesOfSound("10 - tools selcet.mp3", from).size(), 1u);
    const double tapped = timesOfSound("10 - tools selcet.mp3", from)[0];
    EXPECT_EQ(Tool_Index, kFilling);
    EXPECT_EQ(s->tapHandle->tag(), kPicked);
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_FALSE(s->hand->isVisible());

    // Touch is off while the tub fills: another tap on the handle does nothing.
    h.wait(2.0);
    tapOn(s->tapHandle);
    EXPECT_EQ(timesOfSound("10 - tools selcet.mp3", from).size(), 1u);

    h.wait(6.2 - 2.0);
    EXPECT_EQ(Tool_Index, kToys);
    EXPECT_TRUE(s->touchListener->isEnabled());
    expectTimes(since(timesOfSound("shower_new_1.mp3", from), tapped), {0.45, 2.25, 4.05, 5.85},
                "running water");
    // Clap, wave, clap, wave, 1.5 s apart.
    expectTimes(since(timesOfSound("laughs-50.mp3", from), tapped), {0, 3.0}, "claps");
    expectTimes(since(timesOfSound("babyCry1.mp3", from), tapped), {1.5, 4.5}, "waves");
    // The tub is full 6.1 s after the tap: everything still playing stops.
    auto stops = h.eventsOf("stop_effects", from);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0].time - tapped, 6.1, kTolerance);
    EXPECT_FLOAT_EQ(s->bathWater->scaleX(), s->minFactor);
    EXPECT_FLOAT_EQ(s->waterSurface->scaleY(), s->minFactor);
    EXPECT_FALSE(s->waterStream->isVisible());

    // The toys wait in the bar, their outlines hidden and pale on the water.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(s->toys[n - 1]->tag(), kReady) << n;
        EXPECT_FALSE(s->floatingToys[n - 1]->isVisible()) << n;
        EXPECT_EQ(s->floatingToys[n - 1]->opacity(), 150) << n;
    }
    EXPECT_TRUE(s->hand->isVisible());
}

TEST_F(BathTest, AToyDroppedOnTheWrongOutlineJumpsBackAndCanBePickedAgain) {
    openBath();
    fillTub();
    const Vec2 home = s->toys[0]->position();
    size_t from = h.mark();
    // Toy 1 onto toy 3's outline.
    dragBetween(centreOf(s->toys[0]), centreOf(s->floatingToys[2]));
    EXPECT_EQ(s->toys[0]->position(), home);
    EXPECT_EQ(s->toys[0]->tag(), kReady);
    EXPECT_TRUE(s->toys[0]->isVisible());
    EXPECT_FALSE(s->floatingToys[0]->isVisible());
    EXPECT_EQ(s->dragToyIndex, -1);
    EXPECT_EQ(h.sounds(from), std::vector<std::string>{"Select_Item.mp3"});
    // The hand does not come back after the first pick.
    EXPECT_FALSE(s->hand->isVisible());

    dropToy(1);
    EXPECT_EQ(s->toys[0]->tag(), kDone);
    EXPECT_FALSE(s->toys[0]->isVisible());
    EXPECT_TRUE(s->floatingToys[0]->isVisible());
    EXPECT_EQ(s->floatingToys[0]->opacity(), 255);
    EXPECT_EQ(h.sounds(from).back(), "woow_01.mp3");
    // It rocks on the water.
    h.wait(0.6);
    EXPECT_LT(s->floatingToys[0]->rotation(), 0);
}

TEST_F(BathTest, AToyCountsAsSoonAsItTouchesItsOutlineBeforeTheFingerLifts) {
    openBath();
    fillTub();
    Vec2 from = centreOf(s->toys[1]);
    Vec2 to = centreOf(s->floatingToys[1]);
    h.down(from.x, from.y);
    h.frame();
    for (int i = 1; i <= 30 && s->toys[1]->tag() != kDone; ++i) {
        Vec2 at = from + (to - from) * (i / 30.0f);
        h.move(at.x, at.y);
        h.frame();
    }
    EXPECT_EQ(s->toys[1]->tag(), kDone);
    EXPECT_TRUE(s->floatingToys[1]->isVisible());
    h.up(to.x, to.y);
    h.frame();
    EXPECT_EQ(s->toys[1]->tag(), kDone);
}

// A touch the system cancels (a gesture, a call) ends the drag like a lifted finger: the
// toy goes home and can be picked again, instead of staying picked and hanging on the
// next finger anywhere.
TEST_F(BathTest, ACancelledDragPutsTheToyBack) {
    openBath();
    fillTub();
    const Vec2 home = s->toys[3]->position();
    Vec2 at = centreOf(s->toys[3]);
    h.down(at.x, at.y);
    h.frame();
    h.move(at.x - 30, at.y + 80);
    h.frame();
    h.cancel(at.x - 30, at.y + 80);
    h.frame();
    EXPECT_EQ(s->toys[3]->tag(), kReady);
    EXPECT_EQ(s->toys[3]->position(), home);
    EXPECT_FALSE(s->floatingToys[3]->isVisible());
    dropToy(4);
    EXPECT_EQ(s->toys[3]->tag(), kDone);
}

class BathToyOrderTest : public BathTest,
                         public ::testing::WithParamInterface<std::array<int, 4>> {};

TEST_P(BathToyOrderTest, TheFourToysInAnyOrderBringTheBubbleBath) {
    openBath();
    fillTub();
    size_t from = h.mark();
    const auto order = GetParam();
    for (int i = 0; i < 3; ++i) dropToy(order[i]);
    EXPECT_TRUE(timesOfSound("babycleaning.mp3", from).empty());
    EXPECT_EQ(Tool_Index, kToys);

    dropToy(order[3]);
    ASSERT_EQ(timesOfSound("babycleaning.mp3", from).size(), 1u);
    const double done = timesOfSound("babycleaning.mp3", from)[0];
    auto bursts = h.eventsOf("particle", from);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].text("file"), "newParticles_3.plist");
    for (const auto& toy : s->toys) EXPECT_EQ(toy->tag(), kDone);

    // The drop happened part-way through the drag; 1.5 s from it the bubble bath starts.
    h.wait(done + 1.5 - 2 * kFrame - now());
    EXPECT_EQ(Tool_Index, kToys);
    h.wait(3 * kFrame);
    EXPECT_EQ(Tool_Index, kBubbleBath);
    ASSERT_TRUE(s->shampooBottle);
    EXPECT_EQ(s->shampooBottle->imageName(), "Baby_Bath_bubbleshampoo.png");
}

INSTANTIATE_TEST_SUITE_P(Orders, BathToyOrderTest,
                         ::testing::Values(std::array<int, 4>{1, 2, 3, 4},
                                           std::array<int, 4>{4, 3, 2, 1},
                                           std::array<int, 4>{2, 4, 1, 3},
                                           std::array<int, 4>{3, 1, 4, 2}));

}  // namespace
}  // namespace cradle::testing
