// The pills and the drip, steps 13 to 17: two pills and a glass of water fed to the
// mother from a tray, then a glucose bottle hung on the drip stand while a wall clock
// turns once.
#include "screens/hospital/hospital_layout.hpp"

#include "shell/toolkit/layout.hpp"

namespace cradle {

using namespace hospital_step;
using namespace hospital_tag;
using namespace hospital_layout;

namespace {
// The tray's things, with where they wait outside the window and where they stand on the
// tray (compress design points), in the order they are drawn.
struct TrayThing {
    Ref<Sprite> S::*field;
    const char* image;
    Vec2 parked;
    Vec2 onTray;
    float scale = 1;
    int tag = kWaiting;
};
// clang-format off
const TrayThing kTrayThings[] = {
    {&S::pillTray,    "Hospitaltray.png",            {-665, 295}, {165, 295}},
    {&S::secondPill,  "Hospitalmedicine_Blue_1.png", {-650, 295}, {150, 295}},
    {&S::trayPillA,   "Hospitalmedicine_2.png",      {-580, 273}, {80, 273}},
    {&S::trayPillB,   "Hospitalmedicine_3.png",      {-620, 278}, {120, 278}},
    {&S::firstPill,   "Hospitalmedicine.png",        {-670, 323}, {170, 323}},
    {&S::trayPillC,   "Hospitalmedicine_1.png",      {-690, 275}, {190, 275}, 0.85f},
    {&S::medicineBox, "Hospitalmedicine_box.png",    {-605, 348}, {105, 348}, 1, -1},
    {&S::glassBack,   "Hospitalglass_back.png",      {-738, 365}, {238, 365}},
};
// clang-format on
constexpr Vec2 kGlassAway{-800, 708};
constexpr Vec2 kGlassAtMouth{300, 708};
constexpr Vec2 kBottleParked{-710, 275};
constexpr Vec2 kBottleOnTrolley{210, 275};
constexpr Vec2 kStandAway{-659, 748};
constexpr Vec2 kStandByBed{159, 748};
// The glass's rim and the bottle's neck, above the finger (design points, times
// `minFactor`: the glass, the bottle, the mouth and the hook are compress pictures).
constexpr float kRimAboveFinger = 66;
constexpr float kNeckAboveFinger = 100;
}  // namespace

// --- steps 13 and 14: the pills ----------------------------------------------------------------

void S::Call_Tablet() {
    buildTray();
    std::vector<Ref<Sprite>> tools;
    for (const TrayThing& thing : kTrayThings) tools.push_back(this->*thing.field);
    startStep(kFirstPill, std::move(tools));
    for (const Ref<Sprite>& pill : {firstPill, secondPill})
        drags.add({.sprite = pill, .target = mouthTarget, .onDrop = [this, pill] {
                       swallowPill(*pill);
                   }});
    drags.add({.sprite = glassBack,
               .target = mouthTarget,
               .proxyOffset = {0, kRimAboveFinger * minFactor},
               .onDrop = [this] { drinkGlass(); }});
    slideIn(*trolley, kTrolleyAway, kTrolleyByBed);
    for (const TrayThing& thing : kTrayThings)
        if (thing.field != &S::glassBack)
            slideIn(*(this->*thing.field), thing.parked, thing.onTray);
    // The first pill is the step's tool, but the glass arrives last: the pill becomes
    // pickable with the glass's arrival, so that no pill is swallowed while the tray is
    // still sliding in.
    firstPill->setTag(kArriving);
    glassBack->runAction(
        act::sequence({slideFromTo(*glassBack, {-738, 365}, {238, 365}), act::delay(0.25),
                       act::call([this] { toolArrived(*firstPill); })}));
}

void S::buildTray() {
    using enum Mapping;
    for (const TrayThing& thing : kTrayThings) {
        this->*thing.field = place({.image = thing.image,
                                    .position = thing.parked,
                                    .scale = {thing.scale, thing.scale},
                                    .tag = thing.tag});
    }
    // The water stands on the glass's bottom so that it can sink as she drinks; the front
    // of the glass goes over it.
    // clang-format off
    static const LayoutRow<S> kGlassParts[] = {
        {.field = &S::glassWater, .image = "Hospital_Glass_water.png", .position = {37, 5}, .mapping = Local, .scaleBy = Placement::ScaleBy::Absolute, .parent = &S::glassBack, .anchor = {0.5f, 0}},
        {.field = &S::glassFront, .image = "Hospitalglass_front.png", .position = {37, 66}, .mapping = Local, .scaleBy = Placement::ScaleBy::Absolute, .parent = &S::glassBack},
    };
    // clang-format on
    layOut<S>(*this, kGlassParts);
}

void S::pulse(Sprite& pill) {
    pill.runAction(act::repeatForever(
        act::sequence({act::scaleTo(0.25, 0.85f * minFactor), act::scaleTo(0.25, minFactor)})));
}

void S::offerNextPill() {
    if (firstPill->tag() == kWaiting) {
        pulse(*firstPill);
    } else if (firstPill->tag() == kDone) {
        firstPill->setTag(kSentAway);
        steps.advance();
        pulse(*secondPill);
    }
}

void S::pickPill(const Ref<Sprite>& pill) {
    if (!drags.pick(pill)) return;
    // The pulse ends.
    pill->stopAllActions();
    pill->setScale(minFactor);
    CallSound(kToolPicked);
    stopHand();
}

void S::swallowPill(Sprite& pill) {
    parkFingerProxy();
    stopHand();
    pill.setPosition(GetPositionMinCompress(kMouth));
    pill.runAction(act::sequence({act::scaleTo(0.65, 0), act::call([this] {
                                      RandomSound();
                                      HandMove_Call();
                                  })}));
    momLips->setTexture(kLipsOpen);
    momLips->runAction(act::sequence({act::delay(0.65), act::animate({kLipsClosed}, 0.01)}));
}

// --- step 15: the glass -----------------------------------------------------------------------

void S::pickGlass() {
    // The hand keeps pointing at the mouth.
    if (drags.pick(glassBack)) CallSound(kToolPicked);
}

void S::drinkGlass() {
    momLips->setTexture(kLipsAroundSomething);
    parkFingerProxy();
    stopHand();
    glassBack->setPosition(GetPositionMinCompress(kGlassAtMouth));
    glassWater->runAction(act::sequence({act::scaleTo(3.0, 0.7f, 0), act::call([this] {
                                             RandomSound();
                                             Completed_Call();
                                         })}));
    glassWater->runAction(soundsApart("drinkGlass.mp3", 3, 1.0));
    momLips->runAction(act::sequence({act::delay(3.1), act::animate({kLipsClosed}, 0.01)}));
}

void S::finishDrinking() {
    CallPartical(compress(295, 740), kBalloons);
    CallSound(kCompletion);
    trolley->runAction(moveAwayAfter(0.5, kTrolleyAway));
    glassBack->runAction(moveAwayAfter(0.5, kGlassAway));
    for (const TrayThing& thing : kTrayThings) {
        if (thing.field == &S::glassBack) continue;
        Ref<Action> away = moveAwayAfter(0.5, thing.parked);
        if (thing.field == &S::medicineBox)
            away = act::sequence({away, act::call([this] { Call_Glucose_Bottle(); })});
        (this->*thing.field)->runAction(away);
    }
}

// --- steps 16 and 17: the glucose bottle and the clock -----------------------------------------

void S::Call_Glucose_Bottle() {
    startStep(kGlucoseBottle, {dripStand});
    // The stand arrives empty.
    dripWater->setVisible(false);
    dripBottle->setVisible(false);
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    // clang-format off
    static const LayoutRow<S> kRows[] = {
        {.field = &S::waterBottle, .image = "Hospitalwater_bottle.png", .position = kBottleParked},
        // Outside the window on the right until the bottle is hung.
        {.field = &S::wallClock, .image = "Hospitalfinal_Clock.png", .position = {750, 915}, .scale = {0.5f, 0.5f}, .tag = kWaiting},
        {.field = &S::clockHand, .image = "Clock_Stick.png", .position = {175, 183}, .mapping = Local, .scaleBy = kLocal, .parent = &S::wallClock, .anchor = {0.5f, 0}, .tag = kWaiting},
    };
    // clang-format on
    layOut<S>(*this, kRows);
    // Released away from the hook, the bottle stays where it is, still picked, and
    // follows the finger again at the next move.
    drags.add({.sprite = waterBottle,
               .target = mouthTarget,
               .proxyOffset = {0, kNeckAboveFinger * minFactor},
               .onDrop = [this] { hangBottle(); }});
    slideIn(*trolley, kTrolleyAway, kTrolleyByBed);
    slideIn(*dripStand, kStandAway, kStandByBed);
    slideInLeadingTool(*waterBottle, kBottleParked, kBottleOnTrolley);
}

void S::moveTargetToHook() {
    // The target stays at the hook for the rest of the visit.
    mouthTarget->setScale(2 * minFactor);
    mouthTarget->setPosition(GetPositionMinCompress(kHook));
}

void S::pickBottle() {
    if (!drags.pick(waterBottle)) return;
    CallSound(kToolPicked);
    waterBottle->setRotation(90);
}

void S::hangBottle() {
    steps.advance();
    parkFingerProxy();
    stopHand();
    waterBottle->setVisible(false);
    dripWater->setVisible(true);
    dripBottle->setVisible(true);
    dripWater->runAction(
        act::sequence({act::delay(0.4), act::scaleTo(5.0, 0.7f, 0), act::call([this] {
                           RandomSound();
                           Completed_Call();
                       })}));
    clockHand->runAction(act::sequence({act::delay(0.4), act::call([this] { Call_clock_Sound(); }),
                                        act::rotateBy(5.0, 360), act::call([this] {
                                            CallParticalLong(GetPositionMin(kWindowMiddle),
                                                             kExplosion);
                                            CallSound(kCompletion);
                                        })}));
    // The clock comes in and bounces a little.
    wallClock->runAction(
        act::sequence({act::moveTo(0.35, compress(545, 915)), act::scaleTo(0.25, 0.45f * minFactor),
                       act::scaleTo(0.25, 0.5f * minFactor), act::scaleTo(0.25, 0.45f * minFactor),
                       act::scaleTo(0.25, 0.5f * minFactor)}));
}

void S::Call_clock_Sound() {
    if (steps.current() == kDrip) {
        if (waterBottle->tag() != kDone) return;
        CallSound(kHammer);
        runAction(act::sequence({act::delay(0.2), act::call([this] { Call_clock_Sound(); })}));
    } else if (steps.current() == kTheatre) {
        if (theatreLight->tag() != kWaiting) return;
        CallSound("ultrasound sound.mp3");
        theatreLight->runAction(
            act::sequence({act::delay(1.0), act::call([this] { Call_clock_Sound(); })}));
    }
}

void S::finishDrip() {
    // The ticking stops at its next tick.
    waterBottle->setTag(kSentAway);
    wallClock->runAction(
        act::sequence({act::delay(0.5), act::moveTo(0.5, compress(850, 915)), act::hide()}));
    waterBottle->setVisible(true);
    waterBottle->setPosition(GetPositionMinCompress(kBottleOnTrolley));
    waterBottle->setRotation(0);
    dripBottle->setVisible(false);
    waterBottle->runAction(moveAwayAfter(0.5, kBottleParked));
    dripStand->runAction(moveAwayAfter(0.5, kStandAway));
    trolley->runAction(act::sequence({moveAwayAfter(0.5, kTrolleyAway), act::delay(1.0),
                                      act::call([this] { Call_Operation_Theatre(); })}));
}

}  // namespace cradle
