// The check-up: the thermometer and its read-out, the blood-pressure machine with its six
// pumps and countdown, and the stethoscope with the heart monitor.
#include <string>
#include <utility>

#include "tests/screens/hospital/hospital_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace hospital_step;

// What a label showed, and when it changed.
struct Shown {
    double time;
    std::string text;
    bool operator==(const Shown&) const = default;
};

// Adds to the hospital fixture what the check-up tests read and do. `dropThermometerNow` and
// `pressure` go through `s`, so `openScreen` must have run first.
class HospitalCheckupTest : public HospitalTest {
protected:
    // Records each change of `label` while `seconds` pass.
    std::vector<Shown> watchLabel(const Ref<Label>& label, double seconds) {
        // The text already showing is entry 0, stamped with the start of the watch rather than a
        // change. It also means `shown.back()` in the hook has an entry to read from the first
        // frame on.
        std::vector<Shown> shown{{h.director().time(), label->string()}};
        h.setFrameHook([&] {
            if (label->string() != shown.back().text)
                shown.push_back({h.director().time(), label->string()});
        });
        h.wait(seconds);
        // The hook holds `shown` and `label` by reference, so it must be gone before this function
        // returns; a later frame would otherwise write to a dead vector.
        h.setFrameHook(nullptr);
        return shown;
    }
    // Picks the thermometer and brings its tip to the mouth in one move: the drop happens
    // in that frame.
    void dropThermometerNow() {
        // The tip lies 100 points, scaled by `minFactor`, left of the finger, so the finger goes
        // that far right of the mouth. A single move and a single frame pin the drop to one known
        // moment, which the timing tests count from. The finger is not lifted afterwards.
        Vec2 from = centreOf(s->thermometer);
        Vec2 tipAtMouth = centreOf(s->mouthTarget) + Vec2(100 * s->minFactor, 0);
        h.down(from.x, from.y);
        h.move(tipAtMouth.x, tipAtMouth.y);
        h.frame();
    }
    // The low value comes first: "130/170" is 130 on the low label and 170 on the high one.
    std::string pressure() const {
        return s->bpLowLabel->string() + "/" + s->bpHighLabel->string();
    }
};

// --- the thermometer ----------------------------------------------------------------------------

TEST_F(HospitalCheckupTest, TheThermometerDropsOnlyWhenItsTipIsAtTheMouth) {
    openScreen({720, 1600});
    waitForStep(kThermometer);
    // The finger itself at the mouth: the tip, 100 points to the left, is not.
    dragBetween(centreOf(s->thermometer), centreOf(s->mouthTarget));
    // Tag 2 is picked and carried, tag 4 further down is dropped. While carried, the picture's
    // position is the finger's own, not shifted to the tip.
    EXPECT_EQ(s->thermometer->tag(), 2);
    EXPECT_EQ(s->thermometer->position(), centreOf(s->mouthTarget));

    Vec2 tipAtMouth = centreOf(s->mouthTarget) + Vec2(100 * s->minFactor, 0);
    h.move(tipAtMouth.x, tipAtMouth.y);
    h.frame();
    EXPECT_EQ(s->thermometer->tag(), 4);
    EXPECT_EQ(s->temperatureLabel->string(), "15.0°F");
    EXPECT_EQ(s->thermometer->position(), compress(335, 715));
    EXPECT_FLOAT_EQ(s->thermometer->rotation(), 55);
    EXPECT_EQ(s->thermometer->imageName(), "Hospitalmeter.png");
    EXPECT_EQ(s->momLips->imageName(), "Hospitallip2_1.png");
    EXPECT_FALSE(s->hand->isVisible());
    // The window was opened 720 wide, so the drop leaves the finger's proxy beyond the right edge.
    EXPECT_GT(s->fingerProxy->position().x, 720);
}

TEST_F(HospitalCheckupTest, AMoveWithoutPickingTheThermometerLeavesItOnTheTrolley) {
    openScreen();
    waitForStep(kThermometer);
    Vec2 rest = s->thermometer->position();
    Vec2 tipAtMouth = centreOf(s->mouthTarget) + Vec2(100, 0);
    // The finger goes down away from the thermometer, then moves to the very spot that would drop
    // a picked one. The tag staying 1 shows that the drop depends on the pick as well as on the
    // place.
    h.down(500, 200);
    h.move(tipAtMouth.x, tipAtMouth.y);
    h.frame();
    EXPECT_EQ(s->thermometer->position(), rest);
    EXPECT_EQ(s->thermometer->tag(), 1);
}

struct ReadingCase {
    int queued;
    const char* finalText;
    // GoogleTest calls this to print a parameter. For the values used here the result is letters
    // and digits, such as "Rand7", which are allowed in a test name.
    friend void PrintTo(const ReadingCase& c, std::ostream* os) { *os << "Rand" << c.queued; }
};

class HospitalTemperatureTest : public HospitalCheckupTest,
                                public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(HospitalTemperatureTest, TheReadOutCountsUpInStepsOfSixTenthsThenShowsARandomValue) {
    openScreen();
    waitForStep(kThermometer);
    // Queued before the drop, so that it is already waiting when the read-out draws its final
    // value.
    random::queueCrand(GetParam().queued);
    size_t before = h.mark();
    dropThermometerNow();
    ASSERT_EQ(s->thermometer->tag(), 4);

    std::vector<Shown> shown = watchLabel(s->temperatureLabel, 5.0);
    std::vector<std::string> texts;
    for (const Shown& change : shown) texts.push_back(change.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"15.0°F", "30.0°F", "45.0°F", "60.0°F", "75.0°F",
                                               "90.0°F", GetParam().finalText}));
    // The first value and its beep come with the drop.
    auto beeps = timesOfSound("thermomiter.mp3", before);
    // Asserted rather than expected, because `beeps[0]` is read next as the zero of all the times
    // below.
    ASSERT_EQ(beeps.size(), 4u);
    double dropped = beeps[0];
    // Starts at 1 because entry 0 is the start of the watch. The six changes fall at 0.6 to 3.6 s,
    // and a beep comes with every second value: 0, 1.2, 2.4 and 3.6 s.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i].time, dropped + 0.6 * i, kFrame);
    for (size_t i = 0; i < beeps.size(); ++i) EXPECT_NEAR(beeps[i], dropped + 1.2 * i, kFrame);

    // One second after the final value: the celebration, then the praise.
    auto completions = timesOfSound("completion.mp3", before);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0], dropped + 4.6, kFrame);
    EXPECT_EQ(Tool_Index, kThermometerDone);
    EXPECT_EQ(h.sounds(before).back(), "woow_01.mp3");
}

// The final value is 91 plus the random number modulo 7: 6 gives 97, 7 wraps to 91, and 2147483647
// leaves 1, hence 92. The cases cover both ends of the range, the wrap and the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(Values, HospitalTemperatureTest,
                         ::testing::Values(ReadingCase{0, "91.0°F"}, ReadingCase{4, "95.0°F"},
                                           ReadingCase{6, "97.0°F"}, ReadingCase{7, "91.0°F"},
                                           ReadingCase{2147483647, "92.0°F"}),
                         printedName<ReadingCase>);

TEST_F(HospitalCheckupTest, AfterTheReadingTheThermometerAndTrolleyLeaveAndTheMachineComes) {
    openScreen();
    waitForStep(kThermometer);
    dropThermometerNow();
    // 3.6 s of counting plus the one second before the celebration.
    h.wait(4.6);
    ASSERT_EQ(Tool_Index, kThermometerDone);
    EXPECT_TRUE(s->momClosedEyes->isVisible());
    h.wait(2.05);
    EXPECT_EQ(s->momLips->imageName(), "Hospitallip1.png");
    EXPECT_EQ(s->thermometer->imageName(), "HospitalmeterFull.png");
    // 2.01 + 0.8 + 0.65 + 0.15 s after the celebration.
    h.wait(1.6);
    EXPECT_EQ(Tool_Index, kBloodPressure);
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_LT(s->bpMachine->position().x, 0);
    h.wait(1.0);
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_EQ(s->bpMachine->position(), compress(215, 250));
    EXPECT_EQ(s->trolley->position(), compress(170, 180));
}

// --- the blood pressure ----------------------------------------------------------------------

TEST_F(HospitalCheckupTest, APumpWhileTheMachineIsOnTheTrolleyChangesNoNumber) {
    openScreen();
    playTo(kBloodPressure);
    size_t before = h.mark();
    // The pump answers with its sound and pressed picture even now, but the machine's tag stays 1
    // and the reading does not move.
    tapOn(s->pumpArea);
    EXPECT_EQ(h.sounds(before), std::vector<std::string>{"blood_pressure_pumping.mp3"});
    EXPECT_EQ(s->bpPump->imageName(), "Hospital_Pumping_Pressed.png");
    EXPECT_EQ(s->bpMachine->tag(), 1);
    EXPECT_EQ(pressure(), "00/00");
    h.wait(0.4);
    EXPECT_EQ(s->bpPump->imageName(), "Hospital_Pumping_Relese.png");
}

TEST_F(HospitalCheckupTest, SixPumpsRaiseTheReadingAndTheLastStartsTheCountdown) {
    openScreen();
    playTo(kBloodPressure);
    tapOn(s->bpMachine);
    EXPECT_EQ(s->bpMachine->tag(), 3);
    EXPECT_EQ(s->bpMachine->position(), compress(197, 384));
    EXPECT_EQ(s->bpMachine->imageName(), "Hospitalbloodpressure_machine.png");
    EXPECT_TRUE(s->bpLowLabel->isVisible());
    EXPECT_TRUE(s->bpPump->isVisible());
    EXPECT_TRUE(handBetween(s->bpMachine->position() + Vec2(240, -130),
                            s->bpMachine->position() + Vec2(190, -130)));

    // The tap on the machine left its tag at 3, and each pump adds one, so the sixth ends at 9.
    const std::pair<const char*, int> afterPump[] = {
        {"15/30", 4}, {"55/60", 5}, {"80/90", 6}, {"105/120", 7}, {"130/170", 8},
    };
    for (const auto& [reading, tag] : afterPump) {
        size_t before = h.mark();
        tapOn(s->pumpArea);
        EXPECT_EQ(pressure(), reading);
        EXPECT_EQ(s->bpMachine->tag(), tag);
        EXPECT_EQ(timesOfSound("temperature measure.mp3", before).size(), 1u);
        // Lets the pump spring back; a tap before that is lost and the table would fall out of
        // step.
        h.wait(0.4);
    }

    size_t atSixth = h.mark();
    tapOn(s->pumpArea);
    double sixth = timesOfSound("blood_pressure_pumping.mp3", atSixth).at(0);
    // The sixth pump raises nothing and makes no measuring sound. Its pumping sound is the zero
    // for the countdown's times.
    EXPECT_EQ(pressure(), "130/170");
    EXPECT_EQ(s->bpMachine->tag(), 9);
    EXPECT_EQ(s->pumpArea->tag(), 2);
    EXPECT_FALSE(s->hand->isVisible());
    EXPECT_TRUE(timesOfSound("temperature measure.mp3", atSixth).empty());

    std::vector<std::string> readings;
    std::vector<double> times;
    // Both labels are compared as one text, so they must change in the same frame: a half-made
    // change such as "135/170" would be recorded as an extra reading. The first entry is the
    // reading before the countdown moves.
    h.setFrameHook([&] {
        if (readings.empty() || readings.back() != pressure()) {
            readings.push_back(pressure());
            times.push_back(h.director().time());
        }
    });
    h.wait(1.5);
    h.setFrameHook(nullptr);
    EXPECT_EQ(readings, (std::vector<std::string>{"130/170", "135/175", "125/160", "105/140",
                                                  "95/130", "85/125", "80/122"}));
    ASSERT_EQ(times.size(), 7u);
    EXPECT_NEAR(times[1], sixth + 0.16, kFrame);
    // Six changes have five gaps of 0.15 s between them, 0.75 s in all.
    EXPECT_NEAR(times[6] - times[1], 0.75, kFrame);

    auto hammers = timesOfSound("Hammering_Soung.mp3", atSixth);
    // The hammering outlasts the numbers: the sixth stroke, at 0.91 s, goes with the last change,
    // and the eighth falls at 1.21 s, just after the celebration at 1.16 s. The 1.5 s wait covers
    // them all.
    ASSERT_EQ(hammers.size(), 8u);
    for (size_t i = 0; i < hammers.size(); ++i)
        EXPECT_NEAR(hammers[i], sixth + 0.16 + 0.15 * i, kFrame);
    auto completions = timesOfSound("completion.mp3", atSixth);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0], sixth + 1.16, kFrame);
    EXPECT_EQ(Tool_Index, kBloodPressureDone);
}

TEST_F(HospitalCheckupTest, ASecondPumpWhileThePumpSpringsBackIsLost) {
    openScreen();
    playTo(kBloodPressure);
    tapOn(s->bpMachine);
    tapOn(s->pumpArea);
    tapOn(s->pumpArea);
    // The tap at once and the one after 0.2 s are both lost, while the one after 0.4 s counts.
    // That last tap comes just 0.2 s after a lost one, so a lost tap does not start the
    // spring-back again.
    h.wait(0.2);
    tapOn(s->pumpArea);
    EXPECT_EQ(pressure(), "15/30");
    h.wait(0.2);
    tapOn(s->pumpArea);
    EXPECT_EQ(pressure(), "55/60");
}

// --- the stethoscope -------------------------------------------------------------------------

TEST_F(HospitalCheckupTest, TheStethoscopeListensForSixHeartbeatsThenTheScanMachineComes) {
    openScreen();
    playTo(kStethoscope);
    size_t before = h.mark();
    tapOn(s->stethoscope);
    double tapped = timesOfSound("10 - tools selcet.mp3", before).at(0);
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_EQ(s->stethoscope->tag(), 3);
    EXPECT_EQ(s->stethoscope->imageName(), "Hospitalmachine_2.png");
    EXPECT_EQ(s->stethoscope->position(), compress(235, 272));
    EXPECT_FALSE(s->ecgBeat->isVisible());
    // Just past the half second at which the first heartbeat is due.
    h.wait(0.55);
    EXPECT_TRUE(s->ecgBeat->isVisible());
    EXPECT_EQ(s->ecgMachine->position(), compress(154, 271));

    h.wait(5.5);
    auto beats = timesOfSound("heartbeatsound.mp3", before);
    ASSERT_EQ(beats.size(), 6u);
    // The beats fall at 0.5, 1.5 and so on to 5.5 s after the tap, and the celebration shares the
    // frame of the sixth. The two waits add up to 6.05 s, enough to hear it.
    for (size_t i = 0; i < beats.size(); ++i) EXPECT_NEAR(beats[i], tapped + 0.5 + i, kFrame);
    auto completions = timesOfSound("completion.mp3", before);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0], beats.back(), kFrame);
    EXPECT_EQ(Tool_Index, kStethoscopeDone);
    // The trace has stopped moving once the listening is over.
    EXPECT_EQ(s->ecgBeat->numberOfRunningActions(), 0);

    // 2 s, then the heart monitor leaves in 0.65 s and the ultrasound machine is called.
    h.wait(2.7);
    EXPECT_EQ(Tool_Index, kGel);
    EXPECT_EQ(s->ecgMachine->position(), compress(-654, 271));
    // The step has changed but touches are still off, which is why `waitForStep` asks for the tool
    // to be ready as well as for the step number.
    EXPECT_FALSE(s->touchListener->isEnabled());
}

}  // namespace
}  // namespace cradle::testing
