// The end of the bath: the shower rinses the shampoo, the soap is rubbed over the body,
// the shower rinses again; then the baby plays ball, the floating toys can be tapped and
// the next button leads to the baby dress-up screen.
#include "screens/baby_bath/baby_bath_layout.hpp"
#include "screens/baby_bath/baby_bath_screen.hpp"
#include "shell/globals.hpp"

namespace cradle {

using S = BabyBath_Screen;
using namespace bath;
using namespace bath_step;
using namespace bath_tag;

namespace {

// One burst: its particle file and the point it comes from. Call_Fuvaro_On captures a copy in each
// delayed action.
struct Spray {
    const char* file;
    Vec2 at;  // inside `showerNozzle`
};
// The three bursts of each rinse, 0.1 s apart.
const Spray kHairSprays[] = {{"PWShowerPar.plist", {39, 325}},
                             {"PWShowerPar.plist", {52, 305}},
                             {"PWShowerPar.plist", {70, 295}}};
// Like the hair table, this needs at least three entries: Call_Fuvaro_On reads indexes 0 to 2
// through a plain pointer that carries no length.
const Spray kBodySprays[] = {{"PWShowerPar.plist", {42, 325}},
                             {"PWShowerPar.plist", {55, 305}},
                             {"PWShowerPar_1.plist", {67, 295}}};

}  // namespace

// --- the shower ------------------------------------------------------------------------------

void S::turnShowerOn() {
    // Serves both rinses. The tag must be back at kReady for the second one; Call_Soap resets it
    // after the first shower.
    if (boxHoldsTouch(showerControl) && showerControl->tag() == kReady) Call_Fuvaro_On();
}

// Leaves the step at kHairRinsing, because Call_Fuvaro_Stop chooses its follow-up by step;
// Call_Soap then advances.
void S::turnShowerOff() {
    if (boxHoldsTouch(showerControl) && showerControl->tag() == kPicked) Call_Fuvaro_Stop();
}

void S::turnShowerOffForBall() {
    if (!boxHoldsTouch(showerControl) || showerControl->tag() != kPicked) return;
    // Advance first: Call_Fuvaro_Stop must already see kBallGame to start the ball game.
    steps.advance();
    Call_Fuvaro_Stop();
}

void S::Call_Fuvaro_On() {
    showerNozzle->stopAllActions();
    showerNozzle->setVisible(true);
    // No touch while the foam washes away; the hint at its end switches it on again.
    TouchEnable(false);
    // Read before the advance below, which changes Tool_Index (9 to 10, or 12 to 13); read later,
    // it would be false for the hair rinse too.
    const bool rinsingHair = Tool_Index == kRinseHair;
    steps.advance();
    // Goes into just one foam's sequence, so it fires once, 0.35 + 6.0 = 6.35 s from now.
    // HandMove_Call then enables touch and shows the hint for turning the shower off.
    auto thenHint = act::call([this] { HandMove_Call(); });
    if (rinsingHair) {
        hairFoam->runAction(
            act::sequence({act::delay(0.35), act::call([this] { Call_HandOnFace_Animation(); }),
                           act::fadeOut(6.0), thenHint}));
    } else {
        bodyFoam->runAction(act::sequence({act::delay(0.35), act::fadeOut(6.0), thenHint}));
        // Fades in time with the body foam but carries no hint, which would otherwise be shown
        // twice.
        faceFoam->runAction(act::sequence({act::delay(0.35), act::fadeOut(6.0)}));
    }

    const Spray* sprays = rinsingHair ? kHairSprays : kBodySprays;
    auto burst = [this](const Spray& spray) {
        return act::call([this, spray] { CallParticalWater(showerNozzle, spray.at, spray.file); });
    };
    // The bursts come 0.25, 0.35 and 0.45 s after the touch.
    showerControl->runAction(act::sequence({act::delay(0.25), burst(sprays[0]), act::delay(0.1),
                                            burst(sprays[1]), act::delay(0.1), burst(sprays[2])}));
    // The shower sounds every 1.85 s while it runs; turning it off stops the control.
    CallSound("shower_new.mp3");
    showerControl->runAction(act::repeatForever(
        act::sequence({act::delay(1.85), act::call([this] { CallSound("shower_new.mp3"); })})));

    stopHand();
    // Marks the shower as running: turnShowerOn now ignores the control, and the two turn-off
    // operations accept it.
    showerControl->setTag(kPicked);
    showerControl->runAction(act::rotateBy(0.35, -360));
}

// Shared end of both rinses. The step at the time of the call decides what follows: kBallGame
// starts the game, kHairRinsing brings in the soap.
void S::Call_Fuvaro_Stop() {
    // Hiding the nozzle hides its spray.
    showerNozzle->stopAllActions();
    showerNozzle->setVisible(false);
    // Ends the repeating shower sound. It has to come before the turn back below, which runs on
    // the same sprite.
    showerControl->stopAllActions();
    stopHand();
    // Silence comes before the branches, since both start sounds of their own: the laugh in
    // ballPose or the cry in Call_HandUp_Animation.
    Audio::instance().stopAllEffects();
    showerControl->setTag(kShowerOff);
    showerControl->runAction(act::rotateBy(0.35, 360));
    if (Tool_Index == kBallGame) {
        // The baby takes the ball out of the water.
        floatingToys[1]->setVisible(false);
        ball->setVisible(true);
        Ball_Animation_Call();
    } else if (Tool_Index == kHairRinsing) {
        // These two undo Call_HandOnFace_Animation: the fists go and the arms wave again, then the
        // lips turn calm and the eyes blink.
        Call_HandUp_Animation();
        EyeCloseAnimation();
        Call_Soap();
    }
}

// --- the soap --------------------------------------------------------------------------------

void S::Call_Soap() {
    // The first rinse left the tag at kShowerOff, with which turnShowerOn would ignore the control
    // in the body rinse.
    showerControl->setTag(kReady);
    washTarget->setPosition(GetPositionMinCompress(kTargetOnBody));
    washTarget->setScale(kTargetScaleOnBaby * minFactor);
    steps.advance();

    auto parked = [this](const char* image) {
        return place({.image = image,
                      .mapping = Mapping::Compress,
                      .position = kSoapOffLeft,
                      .tag = kReady});
    };
    // The soap is made between the box and its front so that it is drawn inside the box.
    soapBox = parked("Baby_Bath_soap_box.png");
    soap = parked("Baby_Bath_soap.png");
    soapBoxFront = parked("Baby_Bath_soap_box1.png");
    // The foams are children of babyBody and move and scale with it. Opacity starts at 0 because
    // it doubles as the rub count.
    auto foam = [this](const char* image, Vec2 at) {
        return place({.image = image,
                      .mapping = Mapping::Local,
                      .position = at,
                      .scaleBy = Placement::ScaleBy::Absolute,
                      .opacity = 0,
                      .tag = kReady},
                     babyBody);
    };
    bodyFoam = foam("Baby_Bath_Body_feen.png", kBodyFoamAt);
    faceFoam = foam("Baby_Bath_facefeen.png", kFaceFoamAt);

    soapBox->runAction(slideIn(kSoapOvershoot, kSoapRest, false, nullptr));
    soap->runAction(slideIn(kSoapOvershoot, kSoapRest, false, nullptr));
    // All three pieces slide alike, but only this one has the sound and the hint, so each comes
    // once.
    soapBoxFront->runAction(
        slideIn(kSoapOvershoot, kSoapRest, true, act::call([this] { HandMove_Call(); })));
}

void S::pickSoap() {
    if (!boxHoldsTouch(soap) || soap->tag() != kReady) return;
    // The baby holds still while it is soaped.
    for (Sprite* limb : {toyHandLeft.get(), toyHandRight.get(), leftArm.get(), rightArm.get()}) {
        // A swing stopped half-way would leave an arm tilted, hence the rotation reset.
        limb->stopAllActions();
        limb->setRotation(0);
    }
    babyBody->stopAllActions();
    // Breathing may have been stopped at less than full height, so the scale is restored.
    babyBody->setScale(minFactor);
    // finishSoap sends the soap back to this point before it leaves.
    dragHomePoint = soap->position();
    stopHand();
    // currentHint reads the box's tag, not the soap's: kPicked moves the hand from the box to
    // washTarget.
    soapBox->setTag(kPicked);
    startRub(soap);
}

void S::rubSoap() {
    const bool finished = rubMove(*soap, *bodyFoam);
    // Only the body foam counts rubs; the face foam copies it. After 10 rubs both stand at 50, and
    // at 245 the rub is done.
    faceFoam->setOpacity(bodyFoam->opacity());
    if (finished) finishSoap();
}

void S::finishSoap() {
    startBreathing();
    stopFussing();
    stopHand();
    // Comes before hintUnlessMovedOn below, which is for the step entered here, kRinseBody.
    steps.advance();
    soap->setTag(kDone);
    // The count ends at 245; both foams are made fully opaque for the rinse to fade.
    bodyFoam->setOpacity(255);
    faceFoam->setOpacity(255);
    const Vec2 away = GetPositionMinCompress(kSoapOffLeft);
    // The soap takes 0.65 s to get home while the box waits as long; then all three leave together
    // for 1.25 s.
    soap->runAction(act::sequence({act::moveTo(0.65, dragHomePoint), act::moveTo(1.25, away)}));
    for (Sprite* box : {soapBox.get(), soapBoxFront.get()})
        box->runAction(act::sequence({act::delay(0.65), act::moveTo(1.25, away)}));
    // Runs beside the move above: the sound comes at 0.35 s and the hint at 0.55 s, before the
    // soap is home.
    soap->runAction(
        act::sequence({act::delay(0.35), act::call([this] { CallSound("completion.mp3"); }),
                       act::delay(0.2), hintUnlessMovedOn()}));
}

// --- the ball game -----------------------------------------------------------------------------

void S::Ball_Animation_Call() {
    // Clears the parts of the earlier poses, so that no wave, fist or toy hand shows beside the
    // ball arms.
    for (Sprite* part : {leftArm.get(), rightArm.get(), clapLeft.get(), clapRight.get(),
                         fistLeft.get(), fistRight.get(), toyShoulderLeft.get(),
                         toyShoulderRight.get(), toyHandLeft.get(), toyHandRight.get()}) {
        part->stopAllActions();
        part->setVisible(false);
    }
    for (Sprite* part : {ballShoulderLeft.get(), ballShoulderRight.get(), ballArmLeft.get(),
                         ballArmRight.get(), ballClapLeft.get(), ballClapRight.get()})
        part->stopAllActions();
    for (Sprite* part :
         {ballShoulderLeft.get(), ballShoulderRight.get(), ballArmLeft.get(), ballArmRight.get()})
        part->setVisible(true);
    ballClapLeft->setVisible(false);
    ballClapRight->setVisible(false);
    ball->setVisible(true);

    Ball_UpGo();
    babyClosedEyes->stopAllActions();
    babyClosedEyes->runAction(idleAction(kBlinking, *babyClosedEyes));
}

// Ball_UpGo and Ball_DownGo call each other at the end of their sequences, so the game loops until
// the ball's actions are stopped. One round takes 0.6 s up, 0.6 s down and 2.0 s held, 3.2 s in
// all.
void S::Ball_UpGo() {
    ballPose(kLipsCalm, true);
    ball->runAction(act::sequence({act::show(), act::moveTo(0.6, GetPositionMinCompress(kBallUp)),
                                   act::call([this] { Ball_DownGo(); })}));
}

void S::Ball_DownGo() {
    ballPose(kLipsSmile, false);
    ball->runAction(act::sequence({act::show(), act::moveTo(0.6, GetPositionMinCompress(kBallHeld)),
                                   act::delay(2.0), act::call([this] { Ball_UpGo(); })}));
    // First shown 0.6 + 2.2 = 2.8 s after the game starts. Later catches repeat this, which
    // changes nothing on a visible button.
    nextButton->runAction(act::sequence({act::delay(2.2), act::show()}));
}

// Lips and laugh change at once, the hands 0.2 s later. Arms and catching hands get opposite
// commands, so one pair shows at a time.
void S::ballPose(const char* lips, bool armsUp) {
    CallSound("laughs-50.mp3");
    babyLips->setTexture(lips);
    // 0.2 s later the raised arms (throwing) or the catching hands take over.
    for (Sprite* hand : {ballClapLeft.get(), ballClapRight.get()})
        hand->runAction(act::sequence({act::delay(0.2), armsUp ? act::hide() : act::show()}));
    for (Sprite* arm : {ballArmLeft.get(), ballArmRight.get()})
        arm->runAction(act::sequence({act::delay(0.2), armsUp ? act::show() : act::hide()}));
}

// --- toy play and the next button ------------------------------------------------------------

void S::tapNextPlaceOrToy() {
    // The button's place counts before the button shows.
    if (boxHoldsTouch(nextButton)) {
        // kLeaving has no touch operations, so toy taps end here. The change of screen is made by
        // onTouchDown, which tests the button itself in every step.
        steps.advance();
        return;
    }
    // Where toys overlap, the lowest index wins and only that toy plays.
    for (int i = 0; i < kToyCount; ++i) {
        if (boxHoldsTouch(floatingToys[i])) {
            playWithToy(i + 1);
            return;
        }
    }
}

// `number` runs from 1 to 4, one above the array index.
void S::playWithToy(int number) {
    Sprite& toy = *floatingToys[number - 1];
    Audio::instance().stopAllEffects();
    // The toy ends at 1.15 times minFactor, so a later tap first shrinks it and then swells it
    // again.
    toy.runAction(
        act::sequence({act::scaleTo(0.15, minFactor), act::scaleTo(0.15, 1.15f * minFactor)}));
    CallSound(kToyRows[number - 1].playSound);
    Call_HandPlayToy_Animation();
    // Runs beside the scaling. From the tap the baby plays, claps at 2 s, plays again at 4 s and
    // waves its arms from 6 s.
    toy.runAction(
        act::sequence({act::delay(2.0), act::call([this] { Call_HandClapping_Animation(); }),
                       act::delay(2.0), act::call([this] { Call_HandPlayToy_Animation(); }),
                       act::delay(2.0), act::call([this] { Call_HandUp_Animation(); })}));
}

}  // namespace cradle
