// The ultrasound scan and the injection, steps 7 to 12: gel from the tube, the probe
// rubbed over the belly until the twins show on the machine, the napkin wiping the gel
// away, then the syringe filled and given.
#include "screens/hospital/hospital_layout.hpp"

#include "shell/toolkit/layout.hpp"

namespace cradle {

using namespace hospital_step;
using namespace hospital_tag;
using namespace hospital_layout;

namespace {
constexpr std::uint8_t kScanDoneOpacity = kRubStep * kRubsNeeded;
constexpr double kScanEffectSeconds = 2.5;
constexpr const char* kScanEffectTimer = "Move_MethodCall";
constexpr const char* kJumpSound = "JumpSound_1.mp3";
constexpr float kJumpHeight = 100;
}  // namespace

// --- step 7: the gel -----------------------------------------------------------------------

void S::Call_Sonogrphy_machine() {
    buildScanThings();
    startStep(kGel,
              {scanMachine, scanImages, napkin, napkinKit, scanProbe, gelTube, gelBlob, gelSpread});
    scanMachine->setTag(kWaiting);
    TouchEnable(false);
    slideIn(*napkinKit, {-710, 380}, {210, 380});
    slideIn(*scanProbe, {-720, 290}, {220, 290});
    slideIn(*trolley, {-570, 220}, {170, 220});
    // The machine rolls in from the right; the tube is the step's tool.
    slideIn(*scanMachine, {1068, 645}, {568, 645});
    slideInLeadingTool(*gelTube, {-580, 325}, {80, 325});
}

void S::buildScanThings() {
    using enum Mapping;
    // The picture of the twins on the machine's screen, and the things of the trolley and
    // the belly; the opacities of the twins, the blob and the spread gel count the rubs.
    // clang-format off
    static const LayoutRow<S> kRows[] = {
        {.field = &S::scanImages, .image = "Hospitaltwin_utrasimages.png", .position = {217, 580}, .mapping = Local, .scaleBy = Placement::ScaleBy::Absolute, .parent = &S::scanMachine, .opacity = 0},
        {.field = &S::napkin, .image = "Hospitalnapkin.png", .position = {205, 435}, .visible = false, .tag = kWaiting},
        {.field = &S::napkinKit, .image = "Hospitalnapkin_kit.png", .position = {-710, 380}},
        {.field = &S::scanProbe, .image = "Hospitalsonography_machine.png", .position = {-720, 290}, .anchor = {0.2f, 0.8f}, .tag = kWaiting},
        {.field = &S::gelTube, .image = "Hospitalcream.png", .position = {-580, 325}, .zOrder = 10, .tag = kWaiting},
        {.field = &S::gelBlob, .image = "Hospitalcream_gel.png", .position = {445, 595}, .scale = {0, 0}, .anchor = {1, 1}},
        {.field = &S::gelSpread, .image = "Hospitalcream_liqid.png", .position = {518, 620}, .anchor = {1, 1}, .opacity = 0, .tag = kWaiting},
    };
    // clang-format on
    layOut<S>(*this, kRows);
}

void S::squeezeGel() {
    if (gelTube->tag() != kWaiting || !boxHoldsTouch(gelTube)) return;
    steps.advance();
    CallSound(kJumpSound);
    gelTube->setTag(kPicked);
    TouchEnable(false);
    stopHand();
    gelTube->runAction(act::sequence(
        {act::together({act::moveTo(0.7, compress(462, 642)), act::rotateBy(0.7, 360)}),
         act::animate({"Hospitalopen_cream.png"}, 0.01), act::moveTo(0.3, compress(502, 642)),
         act::delay(1.2), act::call([this] { CallSound(kJumpSound); }),
         act::together({act::moveTo(0.7, compress(80, 325)), act::rotateBy(0.7, -360)}),
         act::call([this] {
             gelTube->setTexture("Hospitalcream.png");
             HandMove_Call();
         })}));
    // The gel shows on the belly while the tube squeezes.
    gelBlob->runAction(
        act::sequence({act::delay(0.7), act::call([this] { CallSound("PopUpOpen.mp3"); }),
                       act::scaleTo(0.5, minFactor)}));
}

// --- step 8: the scan ----------------------------------------------------------------------

void S::pickProbe() {
    if (scanProbe->tag() != kWaiting || !boxHoldsTouch(scanProbe)) return;
    scanProbe->setLocalZOrder(1);
    CallSound(kToolPicked);
    scanProbe->setTag(kPicked);
    stopHand();
    scanProbe->setPosition(compress(500, 550));
    scanProbe->setTexture("Hospitalsonography_Nozel.png");
    HandMove_Call();
    rub.start({.area = gelSpread, .zone = bellyZone(), .passesNeeded = kRubsNeeded});
    scanEffectPhase = 1;
    schedule(kScanEffectTimer, kScanEffectSeconds, [this] { Move_MethodCall(); });
    Move_MethodCall();
}

Rect S::bellyZone() const {
    // Compress, like the mother and the gel it frames: stretched per axis, on a tall window
    // it would reach past the belly, on a wide one leave part of the gel outside.
    Vec2 origin = compress(kBellyZone.origin.x, kBellyZone.origin.y);
    return {origin.x, origin.y, kBellyZone.size.width * minFactor, kBellyZone.size.height * minFactor};
}

void S::rubProbe() {
    // Outside the belly the move is ignored entirely: the probe stays where it is.
    if (scanProbe->tag() != kPicked || !rub.inZone()) return;
    scanProbe->setPosition(touchPoint);
    fingerProxy->setPosition(touchPoint + Vec2(-50 * minFactor, 0));
    RubMove counted = rub.move();
    if (counted != RubMove::Counted && counted != RubMove::Finished) return;
    stopHand();
    gelSpread->setOpacity(static_cast<std::uint8_t>(gelSpread->opacity() + kRubStep));
    scanImages->setOpacity(static_cast<std::uint8_t>(scanImages->opacity() + kRubStep));
    // The blob fades as the gel spreads (wrapping in 8 bits like every counter).
    gelBlob->setOpacity(static_cast<std::uint8_t>(gelBlob->opacity() - kRubStep));
    if (counted == RubMove::Finished) scanDone();
}

void S::scanDone() {
    unschedule(kScanEffectTimer);
    steps.advance();
    scanProbe->setTag(kDone);
    HandMove_Call();
    CallSound(kCompletion);
}

void S::Move_MethodCall() {
    if (steps.current() != kScan) return;
    // Balloons every tick, a praise on two ticks of four, and the blob goes at the fourth.
    switch (scanEffectPhase) {
        case 1:
            scanEffectPhase = 2;
            break;
        case 2:
            scanEffectPhase = 3;
            RandomSound();
            break;
        case 3:
            scanEffectPhase = 4;
            RandomSound();
            break;
        case 4:
            scanEffectPhase = 1;
            gelBlob->setVisible(false);
            break;
        default:
            break;
    }
    CallParticalLong(compress(540, 890), kBalloons);
}

// --- step 9: the wipe ----------------------------------------------------------------------

void S::sendProbeAway() {
    scanProbe->setTag(kSentAway);
    // The picture is complete and the gel full now, whatever the last rub left.
    gelSpread->setOpacity(255);
    scanImages->setOpacity(255);
    gelBlob->setOpacity(0);
    scanProbe->stopAllActions();
    scanProbe->runAction(act::moveTo(0.65, compress(800, 550)));
}

void S::pickNapkin() {
    if (napkin->tag() != kWaiting || !boxHoldsTouch(napkin)) return;
    napkin->setLocalZOrder(1);
    napkin->setVisible(true);
    CallSound(kToolPicked);
    napkin->setTag(kPicked);
    stopHand();
    HandMove_Call();
    rub.start({.area = gelSpread, .zone = bellyZone(), .passesNeeded = kRubsNeeded});
}

void S::wipeGel() {
    if (napkin->tag() != kPicked || !rub.inZone()) return;
    napkin->setPosition(touchPoint);
    fingerProxy->setPosition(touchPoint);
    RubMove wiped = rub.move();
    if (wiped != RubMove::Counted && wiped != RubMove::Finished) return;
    stopHand();
    gelSpread->setOpacity(static_cast<std::uint8_t>(gelSpread->opacity() - kRubStep));
    if (wiped == RubMove::Finished) wipingDone();
}

void S::wipingDone() {
    steps.advance();
    napkin->setTag(kDone);
    CallSound(kCompletion);
    CallParticalLong(compress(445, 565), kBalloons);
    napkin->runAction(act::moveTo(0.95, compress(850, 565)));
    trolley->runAction(act::moveTo(0.95, compress(-670, 220)));
    scanMachine->runAction(act::moveTo(0.95, compress(968, 645)));
    gelTube->runAction(act::moveTo(0.95, compress(-580, 325)));
    napkinKit->runAction(act::sequence(
        {act::moveTo(1.0, compress(-710, 380)), act::call([this] { Call_Injection(); })}));
}

// --- steps 11 and 12: the syringe ------------------------------------------------------------

void S::Call_Injection() {
    startStep(kSyringe, {syringeBox, syringe});
    slideIn(*syringeBox, {-630, 300}, {130, 300});
    slideIn(*trolley, kTrolleyAway, kTrolleyByBed);
    slideInLeadingTool(*syringe, {-730, 285}, {230, 285});
}

void S::takeSyringe() {
    if (syringe->tag() != kWaiting || !boxHoldsTouch(syringe)) return;
    // Touch stays off until the plunger has been drawn back: the injection can only
    // follow the filling.
    TouchEnable(false);
    CallSound(kToolPicked);
    stopHand();
    syringe->setTag(kPicked);
    syringe->runAction(
        act::sequence({act::together({act::jumpTo(0.5, compress(128, 425), kJumpHeight, 1),
                                      act::rotateBy(0.5, -90)}),
                       act::call([this] { Completed_Call(); })}));
    syringe->runAction(
        act::sequence({act::delay(0.3), act::call([this] { CallSound("pop_up_open.mp3"); })}));
}

void S::fillSyringe() {
    steps.advance();
    syringeLiquid->runAction(act::sequence({act::delay(0.35), act::scaleTo(0.75, 1, 1)}));
    syringePlunger->runAction(act::sequence(
        {act::delay(0.35), act::moveTo(0.75, {0, 150}), act::call([this] { HandMove_Call(); })}));
    syringePlunger->runAction(
        act::sequence({act::delay(0.8), act::call([this] { CallSound("pop_up_close.mp3"); })}));
}

void S::inject() {
    if (syringe->tag() != kPicked || !boxHoldsTouch(syringe)) return;
    stopHand();
    syringe->setTag(kDone);
    syringe->runAction(act::together(
        {act::jumpTo(0.65, compress(160, 600), kJumpHeight, 1), act::rotateBy(0.65, -65)}));
    syringe->runAction(
        act::sequence({act::delay(0.3), act::call([this] { CallSound("tools_selcet.mp3"); })}));
    momClosedEyes->runAction(act::sequence({act::delay(1.25), act::show()}));
    syringeLiquid->runAction(
        act::sequence({act::delay(0.85), act::call([this] { CallSound("ooch_04.mp3"); })}));
    syringeLiquid->runAction(act::sequence({act::delay(0.85), act::scaleTo(0.85, 1, 0)}));
    syringePlunger->runAction(act::sequence(
        {act::delay(0.85), act::moveTo(0.85, {0, 56}), act::call([this] { Completed_Call(); })}));
    syringePlunger->runAction(
        act::sequence({act::delay(1.5), act::call([this] { CallSound("pop_up_close.mp3"); })}));
    momLips->runAction(
        act::sequence({act::delay(0.85), act::animate({"Hospitallip2.png", kLipsClosed}, 1.3)}));
}

void S::finishInjection() {
    CallPartical(compress(240, 565), kBalloons);
    CallSound(kCompletion);
    trolley->runAction(moveAwayAfter(0.5, kTrolleyAway));
    syringeBox->runAction(moveAwayAfter(0.5, {-630, 300}));
    syringe->runAction(
        act::sequence({moveAwayAfter(0.5, {-745, 655}), act::call([this] { Call_Tablet(); })}));
}

}  // namespace cradle
