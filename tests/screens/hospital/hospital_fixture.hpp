// What the hospital tests share: the screen opened at a window size, and the player's
// moves for each step, aimed at the pictures (the centres of their boxes) the way a child
// would make them. Waiting is done in game time, frame by frame.
#pragma once

#include <algorithm>
#include <functional>

#include "screens/hospital/hospital_screen.hpp"
#include "tests/screens/screen_fixture.hpp"

namespace cradle::testing {

constexpr double kFrame = 1.0 / 60.0;
// Between something a touch started and what its actions do later: the touch is handled
// before the frame's clock step, so the two can lie a frame further apart.
constexpr double kInputFrameTolerance = 1.5 * kFrame;

// The window shapes every step must play at, and their test names ("At720x1600").
inline const auto kWindowShapes =
    ::testing::Values(Size{640, 1136}, Size{720, 1600}, Size{1080, 2340}, Size{768, 1024},
                      Size{1536, 2048});
inline std::string windowName(const ::testing::TestParamInfo<Size>& info) {
    return "At" + std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

class HospitalTest : public ScreenFixture {
protected:
    void openScreen(Size window = {640, 1136}) {
        h.director().setWinSize(window);
        s = open<Hospital_Screen>("Hospital_Screen");
        ASSERT_TRUE(s);
    }

    // Steps frames until `done` holds; fails the test after `seconds` of game time.
    void waitUntil(const std::function<bool()>& done, double seconds = 20) {
        int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames && !done(); ++i) h.frame();
        ASSERT_TRUE(done()) << "still waiting at step " << Tool_Index;
    }
    // Until the step is `step` and, in a step with a tool to use, the tool has arrived.
    void waitForStep(int step) {
        waitUntil([&] { return Tool_Index == step && toolReady(step); });
    }
    bool toolReady(int step) const {
        using namespace hospital_step;
        bool touchOn = s->touchListener->isEnabled();
        auto waiting = [&](const Ref<Sprite>& tool) { return touchOn && tool && tool->tag() == 1; };
        switch (step) {
            case kThermometer:
                return waiting(s->thermometer);
            case kBloodPressure:
                return waiting(s->bpMachine);
            case kStethoscope:
                return waiting(s->stethoscope);
            case kGel:
                return waiting(s->gelTube);
            case kSyringe:
                return waiting(s->syringe);
            case kFirstPill:
                return waiting(s->firstPill);
            case kGlucoseBottle:
                return waiting(s->waterBottle);
            case kScan:
            case kInjection:
                return touchOn;
            default:
                return true;
        }
    }
    // Whether the hand is shown on its way between `from` and `to` (within a point).
    bool handBetween(Vec2 from, Vec2 to) const {
        if (!s->hand->isVisible()) return false;
        Vec2 p = s->hand->position(), ab = to - from, ap = p - from;
        float length2 = ab.x * ab.x + ab.y * ab.y;
        float along = length2 > 0 ? (ab.x * ap.x + ab.y * ap.y) / length2 : 0;
        if (along < -0.01f || along > 1.01f) return false;
        Vec2 nearest = from + ab * std::clamp(along, 0.0f, 1.0f);
        Vec2 off = p - nearest;
        return off.x * off.x + off.y * off.y < 1.0f;
    }

    // A tap on the back button leaves for the level menu in the one order.
    void expectBackButtonLeaves() {
        size_t before = h.mark();
        tapOn(s->backButton);
        h.frame();
        EXPECT_EQ(h.sceneName(), "LevelScreen");
        EXPECT_EQ(
            leavingOrder(before),
            (std::vector<std::string>{"stop_effects", "sound PlayButton.mp3", "IntertialCall"}));
    }

    Vec2 compress(float x, float y) const { return s->GetPositionMinCompress({x, y}); }
    Vec2 perAxis(float x, float y) const { return s->GetPositionMin({x, y}); }

    // --- the player's moves, step by step ---------------------------------------------------
    // The thermometer's drop box lies 100 points (times `minFactor`) left of the finger.
    void giveThermometer() {
        dragBetween(centreOf(s->thermometer), centreOf(s->mouthTarget) + Vec2(100 * s->minFactor, 0));
    }
    void pumpTimes(int pumps) {
        for (int i = 0; i < pumps; ++i) {
            tapOn(s->pumpArea);
            h.wait(0.4);
        }
    }
    // Where the finger must be for the probe's proxy (50 points left of it) to be on the
    // spread gel.
    Vec2 probeFingerOnGel() const { return centreOf(s->gelSpread) + Vec2(50 * s->minFactor, 0); }
    // Back-and-forth strokes of one move per frame: 18 moves a pass.
    void rubAround(Vec2 centre, int passes) {
        h.rub(centre - Vec2(20, 0), centre + Vec2(20, 0), passes, 0.3);
        h.frame();
    }
    void scanBelly() { rubAround(probeFingerOnGel(), 5); }
    void wipeBelly() { rubAround(centreOf(s->gelSpread), 5); }
    void feedPill(const Ref<Sprite>& pill) {
        dragBetween(centreOf(pill), centreOf(s->mouthTarget));
    }
    // The glass's drop box is its rim, 66 points (times `minFactor`) above the finger.
    void giveGlass() {
        dragBetween(centreOf(s->glassBack), centreOf(s->mouthTarget) - Vec2(0, 66 * s->minFactor));
    }
    // The bottle's drop box is 100 points (times `minFactor`) above the finger.
    void hangBottle() {
        dragBetween(centreOf(s->waterBottle), centreOf(s->mouthTarget) - Vec2(0, 100 * s->minFactor));
    }

    // Plays on, step by step, until the step is `step` and its tool is ready.
    void playTo(int step) {
        using namespace hospital_step;
        while (Tool_Index != step && !::testing::Test::HasFatalFailure()) {
            int at = Tool_Index;
            switch (at) {
                case kThermometer:
                    waitForStep(kThermometer);
                    giveThermometer();
                    break;
                case kBloodPressure:
                    waitForStep(kBloodPressure);
                    tapOn(s->bpMachine);
                    pumpTimes(6);
                    break;
                case kStethoscope:
                    waitForStep(kStethoscope);
                    tapOn(s->stethoscope);
                    break;
                case kGel:
                    waitForStep(kGel);
                    tapOn(s->gelTube);
                    break;
                case kScan:
                    waitForStep(kScan);
                    tapOn(s->scanProbe);
                    scanBelly();
                    break;
                case kWipe:
                    tapOn(s->napkin);
                    wipeBelly();
                    break;
                case kSyringe:
                    waitForStep(kSyringe);
                    tapOn(s->syringe);
                    break;
                case kInjection:
                    waitForStep(kInjection);
                    tapOn(s->syringe);
                    break;
                case kFirstPill:
                    waitForStep(kFirstPill);
                    feedPill(s->firstPill);
                    break;
                case kSecondPill:
                    feedPill(s->secondPill);
                    break;
                case kGlass:
                    giveGlass();
                    break;
                case kGlucoseBottle:
                    waitForStep(kGlucoseBottle);
                    hangBottle();
                    break;
                default:
                    break;
            }
            // Steps that only watch, and the ends of the others, run by themselves.
            if (Tool_Index == at) waitUntil([&] { return Tool_Index != at; }, 30);
            if (Tool_Index == kNext) break;
        }
        waitForStep(step);
        ASSERT_EQ(Tool_Index, step);
    }

    Ref<Hospital_Screen> s;
};

}  // namespace cradle::testing
