// The check-up, steps 1 to 6: the thermometer with its read-out, the blood-pressure
// machine with six pumps and a countdown, and the stethoscope with the heart monitor.
#include <cstdio>

#include "screens/hospital/hospital_layout.hpp"

namespace cradle {

using namespace hospital_step;
using namespace hospital_tag;
using namespace hospital_layout;

namespace {
// The thermometer's read-out by the tag it has when the read-out runs (3 to 8), then the
// final reading at 9.
struct TemperatureRow {
    const char* text;
    // Whether `kThermometerBeep` sounds with this reading. It is set on alternate rows, so the
    // beeps come every 1.2 s while the readings change every 0.6 s.
    bool beeps;
};
constexpr TemperatureRow kTemperatureRows[] = {
    {"15.0°F", true},  {"30.0°F", false}, {"45.0°F", true},
    {"60.0°F", false}, {"75.0°F", true},  {"90.0°F", false},
};
// `thermometerAtMouth` does not set this tag itself: the thermometer must already carry 3 when the
// count starts. With a lower tag neither branch of `Call_Temprature_Count` matches and the
// read-out never begins.
constexpr int kFirstReadingTag = 3;
constexpr int kFinalReadingTag = 9;
constexpr const char* kThermometerBeep = "thermomiter.mp3";

// The two numbers of the blood-pressure machine.
struct PressureReading {
    const char* low;
    const char* high;
};
// After pumps 1 to 5 (the machine's tag 3 to 7 before the pump); the sixth changes nothing.
constexpr PressureReading kPumpReadings[] = {
    {"15", "30"}, {"55", "60"}, {"80", "90"}, {"105", "120"}, {"130", "170"},
};
// The countdown after the sixth pump; two more hammer sounds follow the last value.
constexpr PressureReading kCountdownReadings[] = {
    {"135", "175"}, {"125", "160"}, {"105", "140"}, {"95", "130"}, {"85", "125"}, {"80", "122"},
};
constexpr int kMachineOnArmTag = 3;
constexpr int kMachineSixthPumpTag = 8;
// Matches no branch of `Call_BloodPressure_Count`, so once the countdown has begun that method
// does nothing.
constexpr int kMachineCountingDownTag = 9;
// The countdown runs for indices 0 to 7: eight hammer sounds, of which the first six come with a
// pair of values.
constexpr int kLastCountdownIndex = 7;
}  // namespace

// --- step 1: the thermometer ---------------------------------------------------------------

void S::Load_FirstTime() {
    startStep(kThermometer, {thermometer});
    TouchEnable(false);
    // The drop box lies left of the finger, at the thermometer's tip. The thermometer and
    // the mouth are compress pictures, so the tip is 100 points times `minFactor` away:
    // times `xFactor`, on a wide window the box lands beside the mouth and never meets it.
    drags.add({.sprite = thermometer,
               .target = mouthTarget,
               .proxyOffset = {-100 * minFactor, 0},
               .onDrop = [this] { thermometerAtMouth(); }});
    slideIn(*trolley, {-595, 220}, kTrolleyByBed);
    slideInLeadingTool(*thermometer, {-590, 288}, {190, 288});
}

// The sound depends on the pick succeeding, so a touch that does not pick the thermometer up stays
// silent.
void S::pickThermometer() {
    if (drags.pick(thermometer)) CallSound(kToolPicked);
}

void S::thermometerAtMouth() {
    stopHand();
    // Far outside the window, so that the drop box cannot meet the mouth again while the readings
    // run.
    fingerProxy->setPosition({564004, 44000644});
    thermometer->setTexture("Hospitalmeter.png");
    momLips->setTexture(kLipsAroundSomething);
    stopMotherMoving();
    // Scale and rotation are set after the motion is stopped, so the mother is in her resting
    // pose. The thermometer's fixed position below fits the mouth only in that pose.
    momSprite->setScale(minFactor);
    momFace->setRotation(0);
    thermometer->setPosition(GetPositionMinCompress({335, 715}));
    // `finishTemperature` turns the thermometer back by the same 55 degrees; change both together.
    thermometer->setRotation(55);
    Call_Temprature_Count();
}

// Shows one reading per call and calls itself again 0.6 s later, with the thermometer's tag as the
// counter. Tag 3 shows row 0, "15.0°F", and becomes 4; tag 8 shows row 5, "90.0°F", and becomes 9.
// The final reading thus comes 3.6 s after the start, and `Completed_Call` 1 s after that.
void S::Call_Temprature_Count() {
    int tag = thermometer->tag();
    if (tag >= kFirstReadingTag && tag < kFinalReadingTag) {
        const TemperatureRow& row = kTemperatureRows[tag - kFirstReadingTag];
        thermometer->setTag(tag + 1);
        if (row.beeps) CallSound(kThermometerBeep);
        temperatureLabel->setString(row.text);
        runAction(act::sequence({act::delay(0.6), act::call([this] { Call_Temprature_Count(); })}));
    } else if (tag == kFinalReadingTag) {
        char text[16];
        // A remainder of 0 to 6 gives 91 to 97; 3, for example, reads "94.0°F".
        std::snprintf(text, sizeof text, "%d.0°F", random::crand() % 7 + 91);
        CallSound(kThermometerBeep);
        temperatureLabel->setString(text);
        runAction(act::sequence({act::delay(1.0), act::call([this] {
                                     Completed_Call();
                                     RandomSound();
                                 })}));
    }
}

// The actions run side by side on separate nodes and are matched only by their delays. The
// thermometer turns upright, returns to its place on the trolley and starts to leave at 2.81 s,
// just when the trolley does. It is gone at 3.46 s; the next step starts at 3.61 s. A change to
// one delay needs the others checked.
void S::finishTemperature() {
    momLips->runAction(act::sequence({act::delay(2.0), act::animate({kLipsClosed}, 0.01)}));
    thermometer->runAction(act::sequence({act::delay(2.0), act::call([this] {
                                              thermometer->setTexture("HospitalmeterFull.png");
                                          })}));
    steps.advance();
    celebrate();
    thermometer->runAction(act::sequence({act::delay(2.0), act::rotateBy(0.01, -55),
                                          act::moveTo(0.65, compress(190, 288)), act::delay(0.15),
                                          act::moveTo(0.65, compress(-690, 288))}));
    trolley->runAction(
        act::sequence({act::delay(2.01), act::delay(0.8), act::call([this] { Call_Animation(); }),
                       act::moveTo(0.65, GetPositionMinCompress(kTrolleyAway)), act::delay(0.15),
                       act::call([this] { Call_BloodPressure(); })}));
}

// --- step 3: the blood pressure ---------------------------------------------------------------

void S::Call_BloodPressure() {
    // The machine is not registered with `drags`: this step is played by taps, which
    // `touchBloodPressure` sorts out.
    startStep(kBloodPressure, {bpMachine});
    TouchEnable(false);
    slideIn(*trolley, {-570, 180}, {170, 180});
    slideInLeadingTool(*bpMachine, {-615, 250}, {215, 250});
}

// The first tap puts the cuff on, which changes the machine's tag, so later taps go on to the pump
// area. Because of the `else`, one tap never does both.
void S::touchBloodPressure() {
    if (bpMachine->tag() == kWaiting && boxHoldsTouch(bpMachine)) {
        putCuffOnArm();
    } else if (pumpArea->tag() == kWaiting && boxHoldsTouch(pumpArea)) {
        pump();
    }
}

void S::putCuffOnArm() {
    stopHand();
    bpMachine->setPosition(GetPositionMinCompress({197, 384}));
    bpLowLabel->setVisible(true);
    bpHighLabel->setVisible(true);
    bpPump->setVisible(true);
    bpMachine->setTag(kMachineOnArmTag);
    CallSound(kToolPicked);
    bpMachine->setTexture("Hospitalbloodpressure_machine.png");
    // Comes last because the pump hint is placed relative to the machine, which must already be on
    // the arm.
    HandMove_Call();
}

void S::pump() {
    CallSound("blood_pressure_pumping.mp3");
    bpPump->setTexture("Hospital_Pumping_Pressed.png");
    Call_BloodPressure_Count();
    // A fast second tap while the pump springs back is lost, not queued.
    TouchEnable(false);
    runAction(act::sequence({act::delay(0.35), act::call([this] {
                                 ResetPumpping();
                                 TouchEnable(true);
                             }),
                             act::delay(0.35)}));
}

void S::ResetPumpping() {
    bpPump->setTexture("Hospital_Pumping_Relese.png");
}

// One call per pump, counted in the machine's tag. Pump 1 finds tag 3, shows row 0 (15 and 30) and
// leaves 4; pump 5 finds 7, shows row 4 (130 and 170) and leaves 8. The sixth finds 8 and starts
// the countdown instead of showing a value.
void S::Call_BloodPressure_Count() {
    int tag = bpMachine->tag();
    if (tag >= kMachineOnArmTag && tag < kMachineSixthPumpTag) {
        CallSound("temperature measure.mp3");
        bpMachine->setTag(tag + 1);
        showPressure(kPumpReadings[tag - kMachineOnArmTag].low,
                     kPumpReadings[tag - kMachineOnArmTag].high);
    } else if (tag == kMachineSixthPumpTag) {
        stopHand();
        // `pump` switches touch on again after 0.35 s, while the countdown is still running. This
        // tag is what keeps `touchBloodPressure` from pumping further.
        pumpArea->setTag(kPicked);
        bpCountdownStep = 0;
        bpMachine->setTag(kMachineCountingDownTag);
        runAction(act::sequence(
            {act::delay(0.16), act::call([this] { Call_BloodPressure_CountDown(); })}));
    }
}

void S::showPressure(const char* low, const char* high) {
    bpLowLabel->setString(low);
    bpHighLabel->setString(high);
}

// Each call books the next one 0.15 s ahead, then shows its own values. The index is raised at the
// end, before the booked call reads it.
void S::Call_BloodPressure_CountDown() {
    CallSound(kHammer);
    int index = bpCountdownStep;
    if (index < kLastCountdownIndex)
        runAction(act::sequence(
            {act::delay(0.15), act::call([this] { Call_BloodPressure_CountDown(); })}));
    constexpr int kValues = static_cast<int>(std::size(kCountdownReadings));
    if (index < kValues)
        showPressure(kCountdownReadings[index].low, kCountdownReadings[index].high);
    // Index 5 shows the last pair, 80 and 122. Completion follows 0.25 s later, between the two
    // extra hammer sounds at 0.15 s and 0.30 s.
    if (index == kValues - 1) {
        runAction(act::sequence({act::delay(0.25), act::call([this] {
                                     Completed_Call();
                                     RandomSound();
                                 })}));
    }
    ++bpCountdownStep;
}

void S::finishBloodPressure() {
    stopHand();
    steps.advance();
    celebrate();
    // These are children of the machine and would leave with it; they vanish at the moment its
    // small picture returns.
    for (const Ref<Node>& part : {Ref<Node>(bpLowLabel), Ref<Node>(bpHighLabel), Ref<Node>(bpPump)})
        part->runAction(act::sequence({act::delay(2.0), act::hide()}));
    // The machine first jumps back to its place on the trolley, so that the two leave together
    // from about 2.5 s.
    bpMachine->runAction(act::sequence(
        {act::delay(2.0), act::animate({"Hospitalsmall_bloodpressure_machine.png"}, 0.01),
         act::moveTo(0.01, compress(215, 250)), act::delay(0.5),
         act::call([this] { Call_Animation(); }), act::moveTo(0.65, compress(-715, 250))}));
    trolley->runAction(act::sequence({act::delay(2.01), act::delay(0.5),
                                      act::moveTo(0.65, compress(-670, 180)), act::call([this] {
                                          TouchEnable(true);
                                          Call_Stethoscope();
                                      })}));
}

// --- step 5: the stethoscope ------------------------------------------------------------------

void S::Call_Stethoscope() {
    startStep(kStethoscope, {stethoscope});
    TouchEnable(false);
    slideIn(*trolley, {-570, 220}, {170, 220});
    slideInLeadingTool(*stethoscope, {-585, 290}, {185, 290});
}

// Plays by itself with touch off. The stethoscope's moves take 6 s; the end of the heartbeat
// sounds, not of the moves, calls `Completed_Call`.
void S::listenToHeart() {
    TouchEnable(false);
    stopHand();
    const Vec2 firstPlace = compress(235, 272);
    const Vec2 secondPlace = compress(285, 290);
    stethoscope->setPosition(firstPlace);
    trolley->runAction(act::moveTo(0.5, GetPositionMinCompress(kTrolleyAway)));
    // Listening at two places, twice.
    stethoscope->runAction(
        act::sequence({act::delay(1.0), act::moveTo(0.5, secondPlace), act::delay(1.0),
                       act::moveTo(0.5, firstPlace), act::delay(1.0), act::moveTo(0.5, secondPlace),
                       act::delay(1.0), act::moveTo(0.5, firstPlace)}));
    slideIn(*ecgMachine, {-654, 271}, {154, 271}, 0.5);
    ecgBeat->runAction(act::sequence({act::delay(0.5), act::show()}));
    // A second sequence on the same node runs beside the first and beside the endless trace
    // animation started in `buildLayout`.
    ecgBeat->runAction(act::sequence({act::delay(0.5), soundsApart("heartbeatsound.mp3", 6, 1.0),
                                      act::call([this] { Completed_Call(); })}));
    stethoscope->setTag(kDone);
    CallSound(kToolPicked);
    stethoscope->setTexture("Hospitalmachine_2.png");
}

void S::finishListening() {
    // Leftover moves must end first, or they would pull against the exit move below.
    stethoscope->stopAllActions();
    ecgMachine->stopAllActions();
    // The beat stops where it is.
    ecgBeat->stopAllActions();
    steps.advance();
    celebrate();
    stethoscope->runAction(act::sequence({act::delay(2.0), act::call([this] { Call_Animation(); }),
                                          act::moveTo(0.65, compress(-735, 272))}));
    // Both tools leave between 2.0 and 2.65 s. The trolley needs no move here, since
    // `listenToHeart` has already sent it away.
    ecgMachine->runAction(
        act::sequence({act::delay(2.0), act::moveTo(0.65, compress(-654, 271)), act::call([this] {
                           TouchEnable(true);
                           Call_Sonogrphy_machine();
                       })}));
}

}  // namespace cradle
