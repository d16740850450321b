// The ultrasound scan and the injection: the gel, 84 rubs of the probe inside the belly
// zone with the effects that repeat meanwhile, 84 wipes of the napkin, and the syringe
// filled and then given.
#include "tests/screens/hospital/hospital_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace hospital_step;

class HospitalScanTest : public HospitalTest {
protected:
    // Moves the finger to `point` without lifting it, one frame.
    void moveTo(Vec2 point) {
        h.move(point.x, point.y);
        h.frame();
    }
    // `count` moves of the finger around `centre`, one a frame, alternating 10 points
    // left and right.
    void movesAround(Vec2 centre, int count) {
        for (int i = 0; i < count; ++i) moveTo(centre + Vec2(i % 2 == 0 ? -10.0f : 10.0f, 0));
    }
    void pickProbeAndWaitForTheGel() {
        playTo(kScan);
        tapOn(s->scanProbe);
        ASSERT_EQ(s->scanProbe->tag(), 2);
    }
};

TEST_F(HospitalScanTest, TheGelTubeSqueezesGelOntoTheBellyWithTouchOff) {
    openScreen();
    playTo(kGel);
    EXPECT_EQ(s->scanMachine->position(), compress(568, 645));
    size_t before = h.mark();
    tapOn(s->gelTube);
    EXPECT_EQ(Tool_Index, kScan);
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_FALSE(s->hand->isVisible());
    h.wait(1.3);
    EXPECT_FLOAT_EQ(s->gelBlob->scale(), s->minFactor);
    EXPECT_EQ(s->gelTube->imageName(), "Hospitalopen_cream.png");
    EXPECT_EQ(timesOfSound("PopUpOpen.mp3", before).size(), 1u);
    // 0.7 + 0.01 + 0.3 + 1.2 + 0.7 s in all; then the hand shows the probe.
    h.wait(1.65);
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_EQ(s->gelTube->position(), compress(80, 325));
    EXPECT_EQ(s->gelTube->imageName(), "Hospitalcream.png");
    EXPECT_EQ(timesOfSound("JumpSound_1.mp3", before).size(), 2u);
    EXPECT_TRUE(handBetween(s->scanProbe->position() + Vec2(45, -60),
                            s->scanProbe->position() + Vec2(80, -60)));
}

class HospitalScanWindowTest : public HospitalScanTest,
                               public ::testing::WithParamInterface<Size> {};

TEST_P(HospitalScanWindowTest, EightyFourRubsShowTheTwinsAndEightyFourWipesClearTheGel) {
    openScreen(GetParam());
    pickProbeAndWaitForTheGel();
    EXPECT_EQ(s->scanProbe->imageName(), "Hospitalsonography_Nozel.png");
    EXPECT_EQ(s->scanProbe->position(), compress(500, 550));

    Vec2 finger = probeFingerOnGel();
    h.down(finger.x, finger.y);
    movesAround(finger, 83);
    EXPECT_EQ(Tool_Index, kScan);
    EXPECT_EQ(s->gelSpread->opacity(), 249);
    EXPECT_EQ(s->scanImages->opacity(), 249);
    size_t before = h.mark();
    movesAround(finger, 1);
    EXPECT_EQ(Tool_Index, kWipe);
    EXPECT_EQ(timesOfSound("completion.mp3", before).size(), 1u);
    // The probe is sent away and the picture is complete.
    EXPECT_EQ(s->scanProbe->tag(), 4);
    EXPECT_EQ(s->gelSpread->opacity(), 255);
    EXPECT_EQ(s->scanImages->opacity(), 255);
    EXPECT_EQ(s->gelBlob->opacity(), 0);
    EXPECT_TRUE(handBetween(s->napkin->position() + Vec2(5, -30) * s->minFactor,
                            s->gelBlob->position() + Vec2(0, -50) * s->minFactor));
    // More moves change nothing now.
    movesAround(finger, 5);
    EXPECT_EQ(s->gelSpread->opacity(), 255);
    h.up(finger.x, finger.y);
    h.frame();

    tapOn(s->napkin);
    EXPECT_TRUE(s->napkin->isVisible());
    EXPECT_EQ(s->napkin->tag(), 2);
    Vec2 onGel = centreOf(s->gelSpread);
    h.down(onGel.x, onGel.y);
    movesAround(onGel, 83);
    EXPECT_EQ(Tool_Index, kWipe);
    EXPECT_EQ(s->gelSpread->opacity(), 6);
    movesAround(onGel, 1);
    EXPECT_EQ(Tool_Index, kWipeDone);
    EXPECT_EQ(s->gelSpread->opacity(), 3);
    EXPECT_EQ(s->napkin->tag(), 3);

    // The scan things leave in 1 s and the syringe kit comes.
    h.wait(1.05);
    EXPECT_EQ(Tool_Index, kSyringe);
    EXPECT_EQ(s->scanMachine->parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, HospitalScanWindowTest, kWindowShapes, windowName);

TEST_F(HospitalScanTest, MovesOutsideTheBellyZoneNeitherMoveTheProbeNorCount) {
    openScreen();
    pickProbeAndWaitForTheGel();
    Vec2 finger = probeFingerOnGel();
    h.down(finger.x, finger.y);
    movesAround(finger, 10);
    ASSERT_EQ(s->gelSpread->opacity(), 30);
    Vec2 probeAt = s->scanProbe->position();

    // Just outside each edge of the zone (open bounds: the edge itself is outside), and
    // a point whose proxy would still be on the gel.
    const Vec2 outside[] = {{275, 500}, {600, 500}, {450, 360}, {450, 725}, {270, 500}, {450, 800}};
    for (Vec2 point : outside) moveTo(point);
    EXPECT_EQ(s->gelSpread->opacity(), 30);
    EXPECT_EQ(s->scanProbe->position(), probeAt);

    // Inside the zone but with the proxy off the gel: the probe follows, nothing counts.
    moveTo({590, 700});
    EXPECT_EQ(s->scanProbe->position(), Vec2(590, 700));
    EXPECT_EQ(s->gelSpread->opacity(), 30);
}

TEST_F(HospitalScanTest, WhileTheProbeIsRubbedBalloonsRiseAndPraiseComesOnTwoTicksOfFour) {
    openScreen();
    playTo(kScan);
    size_t before = h.mark();
    tapOn(s->scanProbe);
    double picked = timesOfSound("10 - tools selcet.mp3", before).at(0);
    EXPECT_TRUE(s->gelBlob->isVisible());
    h.wait(7.6);

    std::vector<double> balloons;
    for (const auto& event : h.eventsOf("particle", before))
        if (event.text("file") == "Balloon1.plist") balloons.push_back(event.time);
    ASSERT_EQ(balloons.size(), 4u);
    for (size_t i = 0; i < balloons.size(); ++i) EXPECT_NEAR(balloons[i], picked + 2.5 * i, kFrame);
    // A praise at the second and the third tick.
    std::vector<double> praises;
    for (const auto& event : h.eventsOf("setting", before))
        if (event.text("key") == "sound_1") praises.push_back(event.time);
    EXPECT_EQ(praises, (std::vector<double>{balloons[1], balloons[2]}));
    // The fourth tick hides the blob, rubbed or not.
    EXPECT_FALSE(s->gelBlob->isVisible());
    EXPECT_EQ(s->scanEffectPhase, 1);
}

TEST_F(HospitalScanTest, TheEffectsStopWhenTheScanIsDone) {
    openScreen();
    playTo(kScan);
    tapOn(s->scanProbe);
    scanBelly();
    ASSERT_EQ(Tool_Index, kWipe);
    size_t before = h.mark();
    h.wait(6.0);
    EXPECT_TRUE(h.eventsOf("particle", before).empty());
}

// --- the syringe -------------------------------------------------------------------------------

TEST_F(HospitalScanTest, TheSyringeCannotBeTakenWhileItSlidesIn) {
    openScreen();
    playTo(kWipeDone);
    waitUntil([&] { return Tool_Index == kSyringe; });
    // Touch stays on from the wipe: the back button works while the kit slides in, the
    // syringe does not.
    EXPECT_TRUE(s->touchListener->isEnabled());
    h.wait(0.5);
    size_t before = h.mark();
    tapOn(s->syringe);
    h.wait(0.1);
    tapOn(s->syringe);
    EXPECT_EQ(s->syringe->tag(), 0);
    EXPECT_EQ(Tool_Index, kSyringe);
    EXPECT_TRUE(h.sounds(before).empty());

    h.wait(0.5);
    EXPECT_EQ(s->syringe->tag(), 1);
    EXPECT_EQ(s->syringe->position(), compress(230, 285));
    EXPECT_TRUE(handBetween(s->syringe->position() + Vec2(45, -30),
                            s->syringe->position() + Vec2(75, -30)));
}

TEST_F(HospitalScanTest, TheSyringeFillsWithTouchOffThenTheInjectionIsGiven) {
    openScreen();
    playTo(kSyringe);
    size_t before = h.mark();
    tapOn(s->syringe);
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_EQ(s->syringe->tag(), 2);
    h.wait(0.5);
    EXPECT_EQ(Tool_Index, kInjection);
    EXPECT_EQ(s->syringe->position(), compress(128, 425));
    EXPECT_NEAR(s->syringe->rotation(), 0, 1e-3);
    // A tap while it fills is lost.
    tapOn(s->syringe);
    EXPECT_EQ(s->syringe->tag(), 2);
    h.wait(1.1);
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_FLOAT_EQ(s->syringeLiquid->scaleY(), 1);
    EXPECT_EQ(s->syringePlunger->position(), Vec2(0, 150));
    EXPECT_EQ(timesOfSound("pop_up_open.mp3", before).size(), 1u);
    EXPECT_EQ(timesOfSound("pop_up_close.mp3", before).size(), 1u);

    size_t atInjection = h.mark();
    tapOn(s->syringe);
    EXPECT_EQ(s->syringe->tag(), 3);
    h.wait(1.75);
    EXPECT_EQ(s->syringe->position(), compress(160, 600));
    EXPECT_NEAR(s->syringe->rotation(), -65, 1e-3);
    EXPECT_FLOAT_EQ(s->syringeLiquid->scaleY(), 0);
    EXPECT_EQ(s->syringePlunger->position(), Vec2(0, 56));
    EXPECT_TRUE(s->momClosedEyes->isVisible());
    for (const char* sound : {"tools_selcet.mp3", "ooch_04.mp3", "completion.mp3"})
        EXPECT_EQ(timesOfSound(sound, atInjection).size(), 1u) << sound;

    // The kit leaves (0.5 s and 1 s) and the tray comes.
    h.wait(1.55);
    EXPECT_EQ(Tool_Index, kFirstPill);
    EXPECT_EQ(s->syringe->parent(), nullptr);
}

}  // namespace
}  // namespace cradle::testing
