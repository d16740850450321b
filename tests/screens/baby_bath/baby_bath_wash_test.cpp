// The bubble bath and the hair wash: the pour and its drops, the bubbles and the rising
// foam with their random waits, the drifting toys, and the 49 rubs of the shampoo while
// the baby fusses and cries by turns.
#include <cmath>

#include "tests/screens/baby_bath/bath_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace bath_step;
using namespace bath_tag;

class BathWashTest : public BathTest {
protected:
    void openAtBubbleBath() {
        openBath();
        playTo(kBubbleBath);
    }
    void openAtHairWash() {
        openBath();
        playTo(kHairWash);
    }
};

TEST_F(BathWashTest, TheBottlePoursThreeDropsOnlyWhileItIsPicked) {
    openAtBubbleBath();
    EXPECT_EQ(s->shampooBottle->position(), s->GetPositionMinCompress({320, 155}));
    EXPECT_TRUE(s->hand->isVisible());

    // Dragged somewhere else, the bottle follows the finger but does not pour.
    dragBetween(centreOf(s->shampooBottle), {200, 400});
    EXPECT_EQ(s->shampooBottle->tag(), kPicked);
    EXPECT_EQ(s->shampooBottle->position(), Vec2(200, 400));

    size_t from = h.mark();
    dragBetween(centreOf(s->shampooBottle), centreOf(s->washTarget));
    EXPECT_EQ(s->shampooBottle->tag(), kDone);
    EXPECT_FALSE(s->hand->isVisible());
    EXPECT_EQ(s->shampooBottle->position(), s->GetPositionMinCompress({485, 615}));

    // Dragged over the tub again after the pour, it does nothing.
    h.wait(0.3);
    dragBetween(centreOf(s->shampooBottle), centreOf(s->washTarget));
    EXPECT_EQ(s->shampooBottle->position(), s->GetPositionMinCompress({485, 615}));

    // The pour ends 4.26 s after it starts, squeezed three times, with praise and
    // sparkles; the three drops pop 1.1, 2.6 and 4.1 s after the start.
    const double ended = waitForBurst(from);
    ASSERT_GT(ended, 0);
    const double poured = ended - 4.26;
    auto pops = timesOfSound("pop.aiff", from);
    ASSERT_EQ(pops.size(), 3u);
    const double expected[] = {1.1, 2.6, 4.1};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(pops[i] - poured, expected[i], 2 * kFrame) << i;
    // The fifth praise of the rotation (four toys came first).
    EXPECT_EQ(timesOfSound("excellent_01.mp3", from), std::vector<double>{ended});
    EXPECT_EQ(s->shampooBottle->imageName(), "Baby_Bath_bubbleshampoo.png");
    h.wait(0.8);
    EXPECT_EQ(s->shampooBottle->position(), s->GetPositionMinCompress({850, 615}));
}

TEST_F(BathWashTest, BubblesGrowAfterWholeSecondWaitsAndFoamKeepsRising) {
    openAtBubbleBath();
    // The ten bubbles wait 0, 1, 2, 3, 0, ... seconds. The first rising foam bubble sits
    // at (95 + 430, 500 + 55) and rises for 2 + 3 seconds; the next two rise as long.
    for (int i = 0; i < BabyBath_Screen::kBubbleCount; ++i) random::queueCrand(i + 4);
    for (int value : {430, 55, 3, 100, 10, 3, 200, 20, 3}) random::queueCrand(value);
    size_t from = h.mark();
    pourBubbleBath();
    // The sparkles end the pour; the bubbles start 0.5 s later.
    ASSERT_GT(waitForBurst(from), 0);
    h.wait(0.5 - kFrame);
    for (const auto& bubble : s->bubbles) EXPECT_EQ(bubble->scaleX(), 0);
    ASSERT_EQ(s->bubbles[0]->parent(), s->waterSurface.get());

    h.wait(0.2);
    for (int second = 0; second < 4; ++second) {
        for (int i = 0; i < BabyBath_Screen::kBubbleCount; ++i)
            EXPECT_EQ(s->bubbles[i]->scaleX() > 0, i % 4 <= second)
                << "bubble " << i + 1 << " after " << second << " s";
        h.wait(1.0);
    }

    auto foam = [&] {
        std::vector<Ref<Node>> found;
        for (const auto& child : s->children())
            if (child->tag() == 1000) found.push_back(child);
        return found;
    };
    // 4.2 s after the bubbles: the foam that came at 2 s and the one 2.15 s after it.
    ASSERT_EQ(foam().size(), 2u);
    Vec2 start = s->GetPositionMinCompress({525, 555});
    EXPECT_NEAR(foam()[0]->position().x, start.x, 0.01f);
    EXPECT_GT(foam()[0]->position().y, start.y);
    EXPECT_NEAR(foam()[1]->position().x, s->GetPositionMinCompress({195, 0}).x, 0.01f);
    // The first is gone after its 5 s; a third has come.
    h.wait(3.0);
    ASSERT_EQ(foam().size(), 2u);
    EXPECT_NEAR(foam()[1]->position().x, s->GetPositionMinCompress({295, 0}).x, 0.01f);
}

TEST_F(BathWashTest, ADriftingToyIsNeverRestartedAndToyFourIsMirroredOnlyOnItsWayOut) {
    openAtHairWash();
    // The drift started with the hair wash: every toy is on its way.
    for (const auto& toy : s->floatingToys) EXPECT_EQ(toy->tag(), kPicked);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(s->floatingToys[n - 1]->imageName(),
                  std::vector<std::string>(
                      {"Baby_Bath_toy1_water_Feen.png", "Baby_Bath_toy2_water_Feen.png",
                       "Baby_Bath_toy3_use_Feen.png", "Baby_Bath_toy4_water_Feen.png"})[n - 1]);

    // Toy 1 waits 1 to 3 s, then heads for (240, 505) in 3 s.
    h.wait(4.0);
    Vec2 moving = s->floatingToys[0]->position();
    ASSERT_NE(moving, s->GetPositionMinCompress({95, 525}));
    s->Call_Toy_Move();
    EXPECT_EQ(s->floatingToys[0]->position(), moving);

    // Toy 4 faces left while it heads out to the left, and right on its way back.
    bool wentOut = false, cameBack = false;
    float lastX = s->floatingToys[3]->position().x;
    // The frame that turns at the far point moves both ways; it is left out.
    const float farX = s->GetPositionMinCompress({240, 515}).x;
    for (int frame = 0; frame < 16 * 60; ++frame) {
        h.frame();
        const Sprite& toy = *s->floatingToys[3];
        float x = toy.position().x;
        const bool turning = std::abs(x - farX) < 3;
        if (!turning && x < lastX - 0.001f) {
            wentOut = true;
            EXPECT_TRUE(toy.isFlippedX()) << "out, frame " << frame;
        } else if (!turning && x > lastX + 0.001f) {
            cameBack = true;
            EXPECT_FALSE(toy.isFlippedX()) << "back, frame " << frame;
        }
        lastX = x;
    }
    EXPECT_TRUE(wentOut);
    EXPECT_TRUE(cameBack);
}

TEST_F(BathWashTest, FortyNineRubsOverTheHeadFillTheHairFoam) {
    openAtHairWash();
    EXPECT_EQ(s->shampooBottle->imageName(), "Baby_Bath_shampoo.png");
    tapOn(s->shampooBottle);
    EXPECT_EQ(s->shampooBottle->tag(), kPicked);
    EXPECT_EQ(s->dragToyIndex, 2);  // the toggle ran once at once
    // The hand now rubs at the head.
    expectHandRubbingAt(s->washTarget);

    // Moves away from the head count nothing.
    rubOver(s->bathMat, 20);
    EXPECT_EQ(s->hairFoam->opacity(), 0);

    rubOver(s->washTarget, 48);
    EXPECT_EQ(s->hairFoam->opacity(), 240);
    EXPECT_EQ(Tool_Index, kHairWash);

    size_t from = h.mark();
    const double done = rubOver(s->washTarget, 1);
    EXPECT_EQ(Tool_Index, kRinseHair);
    EXPECT_EQ(s->hairFoam->opacity(), 255);
    EXPECT_EQ(s->dragToyIndex, -1);
    EXPECT_FALSE(s->hand->isVisible());
    h.wait(1.25);
    ASSERT_EQ(timesOfSound("completion.mp3", from).size(), 1u);
    EXPECT_NEAR(timesOfSound("completion.mp3", from)[0] - done, 1.0, 2 * kFrame);
    EXPECT_FALSE(s->shampooBottle->isVisible());
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_TRUE(s->hand->isFlippedX());
    // More moves after the wash add nothing.
    rubOver(s->washTarget, 5);
    EXPECT_EQ(s->hairFoam->opacity(), 255);
}

TEST_F(BathWashTest, WhileTheHairIsRubbedFussingAndCryingAlternateEveryTwoAndAQuarterSeconds) {
    openAtHairWash();
    size_t from = h.mark();
    tapOn(s->shampooBottle);
    const double picked = h.eventsOf("sound", from).at(0).time;
    h.wait(2.3);
    EXPECT_EQ(s->babyLips->imageName(), "Baby_Bath_lip4.png");
    h.wait(1.5);
    EXPECT_EQ(s->babyLips->imageName(), "Baby_Bath_lip2.png");
    h.wait(1.0);
    auto fussing = timesOfSound("Mask.mp3", from);
    auto crying = timesOfSound("crying-18.mp3", from);
    ASSERT_EQ(fussing.size(), 2u);
    ASSERT_EQ(crying.size(), 1u);
    EXPECT_NEAR(fussing[0] - picked, 0, kTolerance);
    EXPECT_NEAR(crying[0] - picked, 2.25, kTolerance);
    EXPECT_NEAR(fussing[1] - picked, 4.5, kTolerance);

    // Once the foam is full the toggle stops.
    rubOver(s->washTarget, 49);
    size_t after = h.mark();
    h.wait(5.0);
    EXPECT_TRUE(timesOfSound("Mask.mp3", after).empty());
    EXPECT_TRUE(timesOfSound("crying-18.mp3", after).empty());
}

// A bottle caught while it slides in pours where it should, and the hand stays away.
TEST_F(BathWashTest, ABottleCaughtWhileItSlidesInPoursOverTheTub) {
    openBath();
    playTo(kToys);
    size_t from = h.mark();
    dropAllToys();
    const double lastToy = waitForBurst(from);
    // 1.5 s to the bubble bath, then 0.6 s of its 0.9 s slide.
    h.wait(lastToy + 2.1 - now());
    ASSERT_EQ(Tool_Index, kBubbleBath);
    ASSERT_GT(s->shampooBottle->position().x, 0);
    ASSERT_LT(s->shampooBottle->position().x, s->GetPositionMinCompress({320, 0}).x);
    dragBetween(centreOf(s->shampooBottle), centreOf(s->washTarget), 0.2);
    ASSERT_EQ(s->shampooBottle->tag(), kDone);
    h.wait(1.0);
    EXPECT_EQ(s->shampooBottle->position(), s->GetPositionMinCompress({485, 615}));
    EXPECT_FALSE(s->hand->isVisible());
}

// The shower turned on at once after the hair wash rinses with touch off to its end: the
// hint that the wash's end would show later does not switch touch back on mid-rinse.
TEST_F(BathWashTest, TheShowerTurnedOnRightAfterTheWashStillRinsesToItsEnd) {
    openAtHairWash();
    tapOn(s->shampooBottle);
    rubOver(s->washTarget, 49);
    ASSERT_EQ(Tool_Index, kRinseHair);
    tapOn(s->showerControl);
    ASSERT_EQ(Tool_Index, kHairRinsing);
    h.wait(1.5);
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_FALSE(s->hand->isVisible());
    h.wait(5.0);
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_TRUE(s->hand->isVisible());
}

}  // namespace
}  // namespace cradle::testing
