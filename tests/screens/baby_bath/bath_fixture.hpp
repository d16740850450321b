// What the bath tests share: the screen opened in a chosen window, and the player's moves
// for each step, made through touches aimed at the sprites' own boxes, with the waits in
// game time that each step's animation takes.
#pragma once

#include "engine/grid/grid_node.hpp"
#include "screens/baby_bath/baby_bath_screen.hpp"
#include "tests/screens/screen_fixture.hpp"

namespace cradle::testing {

inline constexpr double kFrame = 1.0 / 60.0;
// Input is delivered at the start of the frame after it is queued; an event stamped in
// that frame may be one frame later than the moment the test computes.
inline constexpr double kTolerance = 1.5 * kFrame;

// What leaving the bath says, in order, by the back or the next button.
inline const std::vector<std::string> kLeavingOrder{"stop_effects", "sound PlayButton.mp3",
                                                    "IntertialCall"};

class BathTest : public ScreenFixture {
protected:
    void TearDown() override {
        ScreenFixture::TearDown();
        random::unseed();
    }
    void openBath(Size window = {640, 1136}) {
        h.director().setWinSize(window);
        // A bath opened over a running one takes its place at the next frame.
        ASSERT_TRUE(SceneManager::openByName("BabyBath_Screen"));
        h.frame();
        s = std::dynamic_pointer_cast<BabyBath_Screen>(
            h.director().runningScene()->children().front());
        ASSERT_TRUE(s);
    }
    double now() { return h.director().time(); }

    // Step 1: the tap; the tub is full 6.1 s later and the toys are out.
    void fillTub() {
        tapOn(s->tapHandle);
        h.wait(6.2);
    }
    // Step 4: toy `n` from where it is to its own outline.
    void dropToy(int n) { dragBetween(centreOf(s->toys[n - 1]), centreOf(s->floatingToys[n - 1])); }
    void dropAllToys() {
        for (int n = 1; n <= 4; ++n) dropToy(n);
    }
    // The first `particle` event since `from`, waiting for it frame by frame (at most
    // `seconds`); its time, or -1.
    double waitForBurst(size_t from, double seconds = 20) {
        for (double end = now() + seconds; now() < end; h.frame()) {
            auto bursts = h.eventsOf("particle", from);
            if (!bursts.empty()) return bursts[0].time;
        }
        return -1;
    }
    // 1.5 s after the last toy the bubble bath comes in, in 0.9 s.
    void waitForBubbleBath() { h.wait(2.5); }
    // Step 6: the bottle over the tub.
    void pourBubbleBath() { dragBetween(centreOf(s->shampooBottle), centreOf(s->washTarget)); }
    // The pour (4.26 s), 0.5 s to the bubbles, 9.6 s of splashing, 0.9 s of the shampoo
    // coming in.
    void waitForShampoo() { h.wait(15.4); }
    // Down on `target`, `moves` small moves over it, one a frame, and up. Returns the time
    // of the frame that heard the last move (what its handler started counts from it).
    double rubOver(const Ref<Node>& target, int moves) {
        Vec2 at = centreOf(target);
        h.down(at.x, at.y);
        h.frame();
        double lastMove = now();
        for (int i = 0; i < moves; ++i) {
            h.move(at.x + (i % 2 ? 4.0f : -4.0f), at.y);
            lastMove = now();
            h.frame();
        }
        h.up(at.x, at.y);
        h.frame();
        return lastMove;
    }
    // Step 8: pick the shampoo, 49 rubs over the head; the hint moves on 1.2 s later.
    void washHair() {
        tapOn(s->shampooBottle);
        rubOver(s->washTarget, 49);
        h.wait(1.25);
    }
    // Step 9 or 12: the shower on, and the 6.35 s until it can be turned off.
    void showerOnAndRinse() {
        tapOn(s->showerControl);
        h.wait(6.45);
    }
    // Step 11: the soap comes in (0.9 s), is picked and rubbed 49 times over the body;
    // the hint moves on 0.55 s later.
    void soapBody() {
        h.wait(1.0);
        tapOn(s->soap);
        rubOver(s->washTarget, 49);
        h.wait(0.6);
    }

    // Plays on from the step now running until the step waiting for the player is `step`.
    void playTo(int step) {
        using namespace bath_step;
        auto at = [&](int current) { return Tool_Index == current && step != current; };
        if (at(kTap)) fillTub();
        if (at(kToys)) {
            dropAllToys();
            waitForBubbleBath();
        }
        if (at(kBubbleBath)) {
            pourBubbleBath();
            waitForShampoo();
        }
        if (at(kHairWash)) washHair();
        if (at(kRinseHair)) showerOnAndRinse();
        if (at(kHairRinsing)) tapOn(s->showerControl);
        if (at(kSoap)) soapBody();
        if (at(kRinseBody)) showerOnAndRinse();
        if (at(kBodyRinsing)) tapOn(s->showerControl);
        ASSERT_EQ(Tool_Index, step) << BabyBath_Screen::stepName(Tool_Index);
    }

    // The hand shuttles between `sprite` + (65, -20) and + (100, -20), times minFactor.
    void expectHandRubbingAt(const Ref<Sprite>& sprite) {
        ASSERT_TRUE(s->hand->isVisible());
        Vec2 from = sprite->position() + Vec2(65, -20) * s->minFactor;
        Vec2 to = sprite->position() + Vec2(100, -20) * s->minFactor;
        EXPECT_NEAR(s->hand->position().y, from.y, 0.01f);
        EXPECT_GE(s->hand->position().x, from.x - 0.01f);
        EXPECT_LE(s->hand->position().x, to.x + 0.01f);
    }

    Ref<BabyBath_Screen> s;
};

}  // namespace cradle::testing
