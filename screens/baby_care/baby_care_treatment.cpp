// Powder, the stethoscope with the heart monitor, the eye and mouth check, syrup from a
// spoon, the milk bottle, wrapping the baby in its cover, and weighing it.
#include <cstdio>
#include <vector>

#include "engine/particles/particle_system.hpp"
#include "engine/random/random.hpp"
#include "screens/baby_care/baby_care_layout.hpp"
#include "screens/baby_care/baby_care_screen.hpp"
#include "shell/globals.hpp"

namespace cradle {

using S = BabyCare_Screen;
using namespace care_step;
using namespace care_tag;

namespace {
// The resting mouth of this part's steps. `lipsFor` settles on "Baby_Care_lip_1.png" instead, so
// `lipsFor(kCalmLips, 2.0)` holds this picture for 2 s and then changes to that one.
constexpr const char* kCalmLips = "Baby_Care_lip_4.png";
constexpr const char* kOpenMouth = "Baby_Care_lip_3.png";
}  // namespace

// --- shared by the tools ---------------------------------------------------------------------

void S::entrance(const Ref<Sprite>& tool, float y) {
    // Touch stays off for the 0.9 s of the slide (0.75 s + 0.15 s); `HandMove_Call`, run at its
    // end, turns it on and shows the hint of whatever step is current then. The caller therefore
    // enters its step before the slide ends, and dropping the final call would leave the step
    // without touch.
    TouchEnable(false);
    slideIn(tool, {350, y}, {320, y}, 0, true, callHandMove());
}

// Callers put their own picking effects (turning, raising, starting the powder) behind this
// result, so a touch that picks nothing leaves the tool as it was. The tool must have been handed
// to `tools.add` first.
bool S::pickTool(const Ref<Sprite>& tool) {
    if (!tools.pick(tool)) return false;
    CallSound("10 - tools selcet.mp3");
    return true;
}

// The check-up tool, the spoon and the milk bottle: the picked one follows the finger and
// its square, and meeting the face starts what the tool does there.
void S::moveTool() { tools.move(); }

// Compares bounding boxes, so the scale a step gives the squares decides how near counts as over.
// Each step that needs another reach sets the scale itself, since it carries over from step to
// step.
bool S::fingerOver(const Ref<Sprite>& area) const { return boxesMeet(fingerProxy, area); }

// --- powder ------------------------------------------------------------------------------------

void S::Call_Powder() {
    using enum Mapping;
    // The powder works with a wide reach: all three squares are set to 2, where the syrup and milk
    // steps shrink the finger square to 0.7.
    for (const Ref<Sprite>& square : {fingerProxy, faceArea, bodyArea}) square->setScale(2 * minFactor);
    steps.enter(kPowder);
    // Clearing comes before `placeTool`, because a placed tool is itself among the sprites that
    // the next clearing removes; the other way round the new powder box would go at once.
    Call_Remove_Texture();
    parkSquares();
    powderBox = placeTool({.image = "Baby_Care_powder.png", .mapping = PerAxis, .position = {-820, 145}, .tag = kWaiting});
    // Added without a target or a drop callback: reaching the baby does not end this step.
    // `movePowder` and the timed ticks test the squares themselves, because the box has to stay
    // over the baby for a while.
    tools.add({.sprite = powderBox});
    entrance(powderBox, 145);
}

// The count starts at 0 and the first tick runs at once, then one follows every second. Three
// ticks over the baby count and the next one finishes, so the earliest end is about 3 s after the
// first counted tick; time spent away from the baby only delays it.
void S::pickPowder() {
    if (!pickTool(powderBox)) return;
    careCounter = 0;
    powderBox->runAction(act::repeatForever(
        act::sequence({act::scaleTo(0.35, 0.85f * minFactor, minFactor), act::scaleTo(0.35, minFactor)})));
    powderBox->setLocalZOrder(50);
    CallParticalPowder(powderBox, "powder.plist");
    Call_Powder_Particle();
    schedule(care_timer::kPowderTick, 1.0, [this] { Call_Powder_Particle(); });
}

void S::movePowder() {
    // The step's move operation also runs while the box has not been picked yet; without this test
    // an unpicked box could tip over when the squares meet.
    if (tools.picked() != powderBox) return;
    tools.move();
    if (fingerOver(faceArea) || fingerOver(bodyArea)) {
        // The box tips over the baby and stays tipped even if it is dragged away again;
        // `finishPowder` sets it upright.
        powderBox->setRotation(-105);
        stopHand();
    }
}

void S::Call_Powder_Particle() {
    // A tick with the box away from the baby neither counts nor resets the count.
    if (!fingerOver(faceArea) && !fingerOver(bodyArea)) return;
    // With counts 0, 1 and 2 a tick puffs and raises the count, leaving it at 3; the fourth tick
    // over the baby falls through to `finishPowder`.
    if (careCounter < 3) {
        particle->setVisible(true);
        ++careCounter;
        powderBox->setOpacity(255);
        // The previous puff is cut off so that two powder sounds do not overlap.
        Audio::instance().stopAllEffects();
        CallSound("powder.mp3");
        return;
    }
    finishPowder();
}

// The effects are stopped before the closing sound is played, as stopping them later would silence
// that sound too. The step moves on to `kPowdered`, whose row has no touch operations, so the
// finger cannot disturb the box while it leaves.
void S::finishPowder() {
    Audio::instance().stopAllEffects();
    CallParticalLong(bodyArea->position(), "newParticles_3.plist");
    CallSound("babycleaning.mp3");
    lipsFor(kCalmLips, 2.0);
    // The count is still 3 and the finger square still lies on the baby until `parkSquares`, so
    // another tick during the 0.7 s exit would finish the step a second time.
    unschedule(care_timer::kPowderTick);
    tools.forget();
    // Ends the endless squeezing started in `pickPowder`, which would otherwise go on during the
    // exit.
    powderBox->stopAllActions();
    powderBox->setTag(kDone);
    steps.enter(kPowdered);
    powderBox->setRotation(0);
    powderBox->runAction(act::sequence({act::moveTo(0.7, powderBox->position() + Vec2(500 * minFactor, 0)),
                                        act::hide(), act::call([this] { Call_Stethoscope(); })}));
}

// --- the stethoscope -----------------------------------------------------------------------------

void S::Call_Stethoscope() {
    using enum Mapping;
    // The face square keeps this 1.8 through the check-up, syrup and milk steps, which change at
    // most the finger square; `Call_Cover` is the next to resize it. A change here therefore also
    // alters how close the spoon and the bottle must come.
    for (const Ref<Sprite>& square : {fingerProxy, faceArea, bodyArea}) square->setScale(1.8f * minFactor);
    Call_Remove_Texture();
    parkSquares();
    // The monitor waits far to the right of the window until the stethoscope is tapped. The beat
    // is its child and moves with it; it is animated from the start but hidden, so it is already
    // beating when it is shown.
    ecgMachine = placeTool({.image = "Hospitalecgmachine.png", .mapping = Compress, .position = {154000, 271}, .zOrder = 11});
    ecgBeat = placeTool({.image = "Hospitalbeat_1.png",
                         .mapping = Local,
                         .position = {135, 400},
                         .scaleBy = Placement::ScaleBy::Absolute,
                         .visible = false},
                        ecgMachine);
    ecgBeat->runAction(act::repeatForever(act::animate(
        {"Hospitalbeat_2.png", "Hospitalbeat_3.png", "Hospitalbeat_4.png", "Hospitalbeat_1.png"}, 0.4)));
    stethoscope = placeTool(
        {.image = "Hospitalmachine_1.png", .mapping = Compress, .position = {-720, 140}, .zOrder = 11, .tag = kWaiting});
    steps.enter(kStethoscope);
    TouchEnable(false);
    // Not `entrance`, because `slideIn` maps its points per axis while the stethoscope belongs to
    // the baby and needs compress points. The hint call at the end turns touch back on.
    stethoscope->runAction(act::sequence({act::moveTo(1.0, GetPositionMinCompress({320, 140})), callHandMove()}));
}

void S::tapStethoscope() {
    if (stethoscope->tag() != kWaiting || !touchIsOn(stethoscope)) return;
    TouchEnable(false);
    stopHand();
    // The step stays `kStethoscope` while the baby is listened to, because `Completed_Call` finds
    // `finishListening` by it. The tag is thus what marks the tap as used, and the test above
    // refuses a second one.
    stethoscope->setTag(kDone);
    stethoscope->setTexture("Hospitalmachine_2.png");
    CallSound("10 - tools selcet.mp3");

    // The chest piece moves over the chest and back twice while the monitor slides in.
    Vec2 left = GetPositionMinCompress({245, 230});
    Vec2 right = GetPositionMinCompress({305, 230});
    // One pass takes 1 + 0.5 + 1 + 0.5 = 3 s, so two take 6 s, while the sounds below end after
    // 5.5 s. `finishListening` then stops the stethoscope at the right-hand point, before the last
    // move back.
    stethoscope->setPosition(left);
    stethoscope->runAction(act::repeat(
        act::sequence({act::delay(1.0), act::moveTo(0.5, right), act::delay(1.0), act::moveTo(0.5, left)}), 2));
    // Brought from its distant waiting place to just left of the window first, so that the 0.5 s
    // move is a slide in from the left.
    ecgMachine->setPosition(GetPositionMinCompress({-640, 270}));
    ecgMachine->runAction(act::moveTo(0.5, GetPositionMinCompress({140, 270})));

    // The names are copied into a vector because the callback runs later, when the array behind
    // the initializer list no longer exists. The strings themselves are literals and live on.
    auto sounds = [this](std::initializer_list<const char*> files) {
        return act::call([this, list = std::vector<const char*>(files)] {
            for (const char* file : list) CallSound(file);
        });
    };
    // Shown after 0.5 s, when the monitor has come to rest. This runs beside the beat animation
    // and the sound sequence on the same sprite.
    ecgBeat->runAction(act::sequence({act::delay(0.5), act::show()}));
    // This sequence is the step's clock: 0.5 s and five waits of 1 s, so listening ends 5.5 s
    // after the tap. Changing a wait moves the end of the step as well as the sounds.
    ecgBeat->runAction(act::sequence({
        act::delay(0.5), sounds({"heartbeatsound.mp3", "babycleaning.mp3"}),
        act::delay(1.0), sounds({"heartbeatsound.mp3"}),
        act::delay(1.0), sounds({"heartbeatsound.mp3", "crying-10.mp3"}),
        act::delay(1.0), sounds({"heartbeatsound.mp3"}),
        act::delay(1.0), sounds({"heartbeatsound.mp3"}),
        act::delay(1.0), sounds({"babycleaning.mp3", "heartbeatsound.mp3"}),
        act::call([this] { Completed_Call(); }),
    }));
}

void S::finishListening() {
    Audio::instance().stopAllEffects();
    // The beat animation repeats for ever and the stethoscope is still in its second pass; both
    // must stop before the exits start, or the old move would pull against the new one.
    for (const Ref<Sprite>& tool : {stethoscope, ecgMachine, ecgBeat}) tool->stopAllActions();
    steps.enter(kListened);
    celebrate(false);
    // The stethoscope and the monitor both need 2.0 + 0.65 = 2.65 s to leave. The monitor's end
    // starts the next step, which removes both tools, so a longer exit for the stethoscope would
    // be cut short.
    stethoscope->runAction(act::sequence({act::delay(2.0), act::call([this] { Call_Animation(); }),
                                          act::moveTo(0.65, GetPositionMinCompress({-735, 272}))}));
    // Touch stays off until the monitor has gone: listening cannot be interrupted.
    ecgMachine->runAction(act::sequence({act::delay(2.0), act::moveTo(0.65, GetPositionMinCompress({-654, 271})),
                                         act::call([this] {
                                             // Touch is back on only for a moment:
                                             // `Call_Eye_Mouth_CheckUp` turns it off again in
                                             // `entrance` until the new tool has arrived.
                                             TouchEnable(true);
                                             Call_Eye_Mouth_CheckUp();
                                         })}));
}

// --- eyes and mouth --------------------------------------------------------------------------------

void S::Call_Eye_Mouth_CheckUp() {
    using enum Mapping;
    // The toy given earlier would be in the way of the mouth, which this step and the two feeding
    // steps need.
    toyInMouth->setVisible(false);
    steps.enter(kEyeCheckTool);
    Call_Remove_Texture();
    parkSquares();
    stopLips(kCalmLips);
    eyeCheckTool =
        placeTool({.image = "Baby_Care_eyeCheckup.png", .mapping = PerAxis, .position = {-820, 145}, .tag = kWaiting});
    // Unlike the powder, this tool has a target and a callback, so its first meeting with the face
    // square starts `checkEyesAndMouth`.
    tools.add({.sprite = eyeCheckTool, .target = faceArea, .onDrop = [this] { checkEyesAndMouth(); }});
    entrance(eyeCheckTool, 145);
}

void S::pickEyeTool() {
    if (!pickTool(eyeCheckTool)) return;
    eyeCheckTool->setRotation(45);
    // Raised above the spoon and bottle heights used later (50 and 51), so that it passes over the
    // baby's parts while it is dragged.
    eyeCheckTool->setLocalZOrder(100);
}

void S::checkEyesAndMouth() {
    // Entered first: the row of `kEyeCheck` has no move operation, so the finger loses the tool,
    // and `Completed_Call` needs this step to reach `finishEyeCheck`.
    steps.enter(kEyeCheck);
    CallSound("babycleaning.mp3");
    TouchEnable(false);
    // The eyes open for the light.
    closedEyes->stopAllActions();
    // Hidden after its actions are stopped, since a blink still running could show it again. The
    // eyes then stay open until `Call_Medicine` starts the blinking anew.
    closedEyes->setVisible(false);
    stopHand();
    eyeCheckTool->setPosition(GetPositionMinCompress({362, 675}));
    // Three stops of 2 s with two moves of 0.5 s between them, 7 s in all: first at x 362, then 75
    // points to the right at the same height, then lower down between the two.
    eyeCheckTool->runAction(act::sequence({
        act::delay(2.0), act::call([this] { CallSound("crying-10.mp3"); }),
        act::moveTo(0.5, GetPositionMinCompress({437, 675})),
        act::delay(2.0), act::call([this] { CallSound("babycleaning.mp3"); }),
        act::moveTo(0.5, GetPositionMinCompress({398, 630})),
        act::delay(2.0), act::call([this] { Completed_Call(); }),
    }));
}

void S::finishEyeCheck() {
    steps.enter(kEyesChecked);
    celebrate(true);
    eyeCheckTool->runAction(act::sequence({act::moveTo(0.5, GetPositionMinCompress({750, 630})), act::hide(),
                                           act::call([this] { Call_Medicine(); })}));
}

// --- syrup ---------------------------------------------------------------------------------------

void S::Call_Medicine() {
    using enum Mapping;
    // The sprite is the closed eyes, so hiding it opens them: 2 s open and 0.7 s closed, for ever.
    closedEyes->runAction(act::repeatForever(
        act::sequence({act::hide(), act::delay(2.0), act::show(), act::delay(0.7)})));
    // A small finger square makes the player bring the spoon close to the face before it counts;
    // the face square keeps its size.
    fingerProxy->setScale(0.7f * minFactor);
    stopLips(kCalmLips);
    Call_Remove_Texture();
    parkSquares();
    steps.enter(kSyrupBottle);
    syrupBottle = placeTool(
        {.image = "Baby_Care_syrup_bottle.png", .mapping = PerAxis, .position = {-870, 175}, .zOrder = 51, .tag = kWaiting});
    spoon = placeTool({.image = "Baby_Care_spoon.png", .mapping = PerAxis, .position = {-770, 175}, .zOrder = 50, .tag = kWaiting});
    // The liquid starts at scale 0, an empty spoon. As a child of the spoon it travels with it, so
    // the later steps only change its scale and its place inside the spoon.
    syrupLiquid = placeTool({.image = "Baby_Care_syrup_liquid.png",
                             .mapping = Local,
                             .position = {302, 109},
                             .scale = {0, 0},
                             .scaleBy = Placement::ScaleBy::Absolute,
                             .tag = kWaiting},
                            spoon);
    // The spoon's bowl is below-left of the finger, the square a little further: design
    // points times `minFactor`, as the spoon is scaled, so that on a larger window the
    // square stays under the bowl instead of moving into the handle.
    tools.add({.sprite = spoon,
               .target = faceArea,
               .itemOffset = Vec2(-150, 50) * minFactor,
               .proxyOffset = Vec2(-120, -20) * minFactor,
               .onDrop = [this] { feedSyrup(); }});
    TouchEnable(false);
    slideIn(syrupBottle, {300, 175}, {270, 175}, 0, false, nullptr);
    // Both slides start together and last 0.9 s, so this one alone carries the sound and the call
    // that turns touch on; by then the bottle has arrived too.
    slideIn(spoon, {400, 175}, {370, 175}, 0, true, callHandMove());
}

void S::tapSyrupBottle() {
    if (syrupBottle->tag() != kWaiting || !touchIsOn(syrupBottle)) return;
    // Entered before the pouring starts, because the hint call at its end acts on the current
    // step: still in `kSyrupBottle`, it would show the tapping hint again instead of moving on.
    steps.enter(kSyrupPouring);
    stopHand();
    syrupBottle->setTag(kPicked);
    TouchEnable(false);
    CallSound("10 - tools selcet.mp3");
    syrupBottle->setPosition(GetPositionMin({320, 175}));
    spoon->setPosition(GetPositionMin({310, 175}));
    syrupBottle->setTexture("Baby_Care_syrup_1_3.png");
    const std::vector<std::string> pouring{"Baby_Care_syrup_1_1.png", "Baby_Care_syrup_1_2.png",
                                           "Baby_Care_syrup_1_3.png"};
    auto flowSound = [this] { return act::call([this] { CallSound("syrup_Flow.mp3"); }); };
    syrupBottle->runAction(act::sequence({act::delay(0.25), flowSound(), act::animate(pouring, 0.4), flowSound(),
                                          act::animate(pouring, 0.4), act::animate(pouring, 0.4)}));
    // The spoon fills in 2.5 s after a wait of 0.25 s. The hint call at 2.75 s then turns touch on
    // and, as the pouring row has `passesOnHint`, leads through `syrupPoured` to the spoon step.
    // It is this call, not the bottle's animation, that ends the pouring.
    syrupLiquid->runAction(act::sequence({act::delay(0.25), act::scaleTo(2.5, 1), callHandMove()}));
}

// The hand of the pouring step then points from the spoon to the mouth, and the spoon
// step begins.
void S::syrupPoured() {
    RandomSound();
    // The bottle may still be in its pouring pictures; without the stop they would replace the
    // upright one set next.
    syrupBottle->stopAllActions();
    syrupBottle->setTexture("Baby_Care_syrup_bottle.png");
    syrupBottle->setPosition(GetPositionMin({170, 175}));
}

void S::pickSpoon() { pickTool(spoon); }

// `step` must be one whose end `Completed_Call` knows, since the caller's animation finishes with
// that call. The tool is put at a fixed point whatever spot the finger reached, so the feeding
// looks the same every time.
void S::atTheMouth(int step, const char* sound, const Ref<Sprite>& tool, Vec2 compressPoint) {
    stopLips(kOpenMouth);
    steps.enter(step);
    CallSound(sound);
    TouchEnable(false);
    stopHand();
    tool->setPosition(GetPositionMinCompress(compressPoint));
}

void S::feedSyrup() {
    atTheMouth(kSyrupFeeding, "crying-10.mp3", spoon, {293, 754});
    syrupLiquid->runAction(act::sequence({act::delay(0.3), act::call([this] { CallSound("drink_syrup.mp3"); })}));
    // The liquid shrinks for 2.8 s while it rises 20 points inside the spoon (109 to 129) for 3 s;
    // the longer of the two decides when `finishSyrup` runs.
    syrupLiquid->runAction(act::sequence({act::together({act::scaleTo(2.8, 0), act::moveTo(3.0, {302, 129})}),
                                          act::call([this] { Completed_Call(); })}));
}

void S::finishSyrup() {
    stopLips(kCalmLips);
    steps.enter(kSyrupGiven);
    celebrate(true);
    spoon->runAction(act::sequence({act::moveTo(0.5, GetPositionMinCompress({750, 754})), act::hide()}));
    // The bottle's exit leads on to the milk, so this sequence must keep its final call.
    syrupBottle->runAction(act::sequence(
        {act::moveTo(0.35, GetPositionMin({-670, 150})), act::hide(), act::call([this] { Call_Milk(); })}));
}

// --- milk ----------------------------------------------------------------------------------------

void S::Call_Milk() {
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    Call_Remove_Texture();
    fingerProxy->setScale(0.7f * minFactor);
    parkSquares();
    stopLips(kCalmLips);
    steps.enter(kMilkBottle);
    milkBottle = placeTool(
        {.image = "Baby_Care_milk_bottle.png", .mapping = PerAxis, .position = {-820, 205}, .zOrder = 50, .tag = kWaiting});
    // The milk stands on the bottle's bottom so that it drains downwards; a second bottle
    // picture over it makes the milk look inside the glass.
    milkLevel = placeTool({.image = "Baby_Care_milk.png",
                           .mapping = Local,
                           .position = {46, 0},
                           .scaleBy = kLocal,
                           .anchor = {0.5f, 0},
                           .tag = kWaiting},
                          milkBottle);
    // The result is not kept: `placeTool` already marks the picture for removal, and as a child it
    // follows the bottle.
    placeTool({.image = "Baby_Care_milk_bottle.png", .mapping = Local, .position = {46, 97}, .zOrder = 50, .scaleBy = kLocal},
              milkBottle);
    // The teat is above the finger: design points times `minFactor`, as the bottle is scaled.
    tools.add({.sprite = milkBottle, .target = faceArea, .proxyOffset = Vec2(0, 60) * minFactor, .onDrop = [this] { drinkMilk(); }});
    entrance(milkBottle, 205);
}

void S::pickMilk() { pickTool(milkBottle); }

void S::drinkMilk() {
    atTheMouth(kMilkDrinking, "babycleaning.mp3", milkBottle, {326, 615});
    // Four gulps of 1.3 s make 5.2 s, while the step ends after 5 s by the separate sequence
    // below; the last gulp runs on into the start of the bottle's exit.
    milkBottle->runAction(act::repeat(act::sequence({act::call([this] { CallSound("bay_milk_drink.mp3"); }),
                                                     act::scaleTo(0.65, 0.9f * minFactor),
                                                     act::scaleTo(0.65, minFactor)}),
                                      4));
    // Drains to a tenth of its height in the same 5 s that end the step; the two times belong
    // together.
    milkLevel->runAction(act::sequence({act::scaleTo(5.0, 0.7f, 0.1f), act::hide()}));
    milkBottle->runAction(act::sequence({act::delay(5.0), act::call([this] { Completed_Call(); })}));
}

// No new step is entered here: `kMilkDrinking` has no touch operations and touch has been off
// since `atTheMouth`, so nothing can intervene until `Call_Cover` enters the next one.
void S::finishMilk() {
    stopLips(kCalmLips);
    celebrate(true);
    milkBottle->runAction(act::sequence(
        {act::moveTo(0.35, GetPositionMin({750, 610})), act::hide(), act::call([this] { Call_Cover(); })}));
}

// --- wrapping --------------------------------------------------------------------------------------

void S::Call_Cover() {
    // The overlay starts opaque and hides the change of pictures made below in the same call, then
    // fades for 3 s. The hint call after it turns touch back on, so no side can be wrapped before
    // the baby is visible again.
    backOverlay->setOpacity(255);
    backOverlay->setVisible(true);
    backOverlay->runAction(act::sequence({act::fadeOut(3.0), callHandMove()}));
    steps.enter(kWrapping);
    Call_Remove_Texture();
    babyLips->runAction(act::repeat(
        act::animate({"Baby_Care_lip_1.png", "Baby_Care_lip_3.png", "Baby_Care_lip_4.png", "Baby_Care_lip_1.png"}, 0.5),
        3));
    // 1 stands for the boy; any other value gives the girl's pictures, here and in `wrapSide`.
    const bool boy = Child_Index == 1;
    coverHead->setTexture(boy ? "Baby_Care_boy_head_part.png" : "Baby_Care_girl_head_part.png");
    coverLeft->setTexture(boy ? "Baby_Care_boy_left_back.png" : "Baby_Care_girl_left_back.png");
    coverRight->setTexture(boy ? "Baby_Care_boy_right_back.png" : "Baby_Care_girl_right_back.png");
    for (const Ref<Sprite>& piece : {coverHead, coverLeft, coverRight}) piece->setVisible(true);
    // The two squares become the tap targets of the two sides.
    fingerProxy->setScale(2.5f * minFactor);
    // `parkSquares` is not called in this step, as it would move the left target out of the
    // window. The row has no move operation, so dragging does not shift the square either.
    fingerProxy->setPosition(GetPositionMinCompress({160, 585}));
    faceArea->setScale(2.5f * minFactor);
    faceArea->setPosition(GetPositionMinCompress({480, 585}));
}

// The sides may be wrapped in either order. With the left first, its piece shows the left cover
// and the left hand and leg vanish; the right one then finds the other piece wrapped, hides it,
// takes the whole cloth picture itself and hides all four limbs.
void S::wrapSide() {
    const bool boy = Child_Index == 1;
    auto wrap = [&](const Ref<Sprite>& piece, const Ref<Sprite>& other, const Ref<Sprite>& hand,
                    const Ref<Sprite>& leg, const char* sideWrap) {
        CallSound("babycleaning.mp3");
        piece->setTag(kCoverWrapped);
        piece->setLocalZOrder(15);
        if (other->tag() == kCoverWrapped) {
            other->setVisible(false);
            piece->setTexture(boy ? "Baby_Care_boy_cloth.png" : "Baby_Care_girl_cloth.png");
            for (const Ref<Sprite>& limb : {leftHand, rightHand, leftLeg, rightLeg}) limb->setVisible(false);
        } else {
            hand->setVisible(false);
            leg->setVisible(false);
            piece->setTexture(sideWrap);
        }
    };
    // An open left side is tried first. A side already wrapped no longer takes taps, and a tap
    // that hits neither returns without disturbing the hint.
    if (coverLeft->tag() == kCoverOpen && fingerProxy->boundingBox().containsPoint(touchPoint))
        wrap(coverLeft, coverRight, leftHand, leftLeg,
             boy ? "Baby_Care_boy_left_cover.png" : "Baby_Care_girl_left_cover.png");
    else if (coverRight->tag() == kCoverOpen && faceArea->boundingBox().containsPoint(touchPoint))
        wrap(coverRight, coverLeft, rightHand, rightLeg,
             boy ? "Baby_Care_boy_right_cover.png" : "Baby_Care_girl_right_cover.png");
    else
        return;
    // Leads to `hintCover`, which points at the side still open or, when both are wrapped, moves
    // the step on.
    HandMove_Call();
}

void S::hintCover() {
    // The two tap targets are the finger square (left) and the face square (right).
    using P = ScreenPoint;
    // The tags alone tell what is left to do, so this can be called after any tap: the left side
    // is shown while it is open, then the right, and with neither open the step ends.
    if (coverLeft->tag() == kCoverOpen)
        return showHint({P::relativeTo(&S::fingerProxy, {-100, 0}), P::relativeTo(&S::fingerProxy, {-65, 0}), 0.35, true});
    if (coverRight->tag() == kCoverOpen)
        return showHint({P::relativeTo(&S::faceArea, {60, 0}), P::relativeTo(&S::faceArea, {95, 0}), 0.35, false});
    // Both sides wrapped.
    steps.enter(kWrapped);
    CallSound("babycleaning.mp3");
    babyLips->setTexture(kCalmLips);
    CallParticalLong(bodyArea->position(), "newParticles_3.plist");
    showNextButtonAfter(2.0);
}

void S::leaveWrapping() {
    if (!touchIsOn(nextButton)) return;
    // Hidden before `Call_Weight` enters `kWeighing`, since in that step `onTouchDown` takes a tap
    // on this button as leaving for the bath, and it makes that test after this operation has
    // returned, with the same touch.
    hideNextButton();
    CallSound("next.mp3");
    Call_Weight();
}

// --- weighing --------------------------------------------------------------------------------------

void S::Call_Weight() {
    backOverlay->setOpacity(255);
    backOverlay->setVisible(true);
    // Counting starts when the scene is fully visible, 3 s from now. The label, the counter and
    // the target it needs are all set further down in this call, well before then.
    backOverlay->runAction(act::sequence({act::fadeOut(3.0), act::call([this] { Call_WeightCount(); })}));
    steps.enter(kWeighing);
    Call_Remove_Texture();
    parkSquares();
    // The trolley becomes the scale; the baby and its cover are lowered onto it by 100
    // design points times `minFactor`, like the compress pictures they are, so that on a
    // big window the baby lies in the scale's bowl instead of above it.
    babyTrolley->setTexture("Baby_Care_measureMachine.png");
    babyTrolley->setPosition(GetPositionMinCompress({320, 598}));
    bottomPanel->setVisible(false);
    pillow->setVisible(false);
    // The shift is relative to where the sprites stand, so it must happen once per visit; a second
    // run would lower them by another 100.
    for (const Ref<Sprite>& sprite : {coverHead, coverLeft, coverRight, babyBody})
        sprite->setPosition(sprite->position() - Vec2(0, 100 * minFactor));
    // The reading and its title sit in the scale's display, above the baby's head: lower
    // down the wrapped baby would cover the reading, and higher the title would leave the
    // window.
    weightLabel = Label::create("0.0", "ARLRDBD_0.TTF", 70);
    // The label is a child of the trolley, so this is a point in the scale's picture and needs no
    // mapping to the window.
    weightLabel->setPosition(care_layout::kWeightReading);
    weightLabel->setTextColor(Color3B::black());
    weightLabel->setTag(kReadingOnes);
    babyTrolley->addChild(weightLabel);
    weightTitle = Label::create("Weight", "ARLRDBD_0.TTF", 55);
    weightTitle->setPosition(care_layout::kWeightTitle);
    weightTitle->setTextColor(Color3B::black());
    babyTrolley->addChild(weightTitle);
    // The target set below is a remainder of 0 to 4 plus 16, so 16 to 20 counts, which end on
    // readings from 2.6 to 3.0.
    careCounter = 0;
    // The C library's generator, as the scale always used.
    targetWeightCount = random::crand() % 5 + 16;
}

// Shows 1 plus a tenth per count and calls itself again through the label's action. Count 1 gives
// "1.1", 9 gives "1.9", 10 gives "2.0", 11 gives "2.1" and 20 gives "3.0". With a target of 18 it
// stops at "2.8" after 18 waits of 0.2 s, 3.6 s.
void S::Call_WeightCount() {
    ++careCounter;
    char text[16] = "";
    if (weightLabel->tag() == kReadingOnes) {
        std::snprintf(text, sizeof text, "1.%d", careCounter);
        // The tenth count would read "1.10", so the text is replaced by "2.0" and the tag sends
        // the following counts to the other branch.
        if (careCounter == 10) {
            weightLabel->setTag(kReadingTwos);
            std::snprintf(text, sizeof text, "2.%d", 0);
        }
    } else if (weightLabel->tag() == kReadingTwos) {
        // Count 16 gives 6 and so "2.6". At 20 this is 10, which would read "2.10" and is replaced
        // by "3.0", the highest reading the target allows.
        int tenths = careCounter - 10;
        std::snprintf(text, sizeof text, "2.%d", tenths);
        if (tenths == 10) std::snprintf(text, sizeof text, "3.%d", 0);
    }
    weightLabel->setString(text);
    // The target is compared after the wait, so the last reading also stands for 0.2 s before
    // `Completed_Call` leads to `finishWeighing`.
    weightLabel->runAction(act::sequence({act::delay(0.2), act::call([this] {
                                              if (careCounter < targetWeightCount)
                                                  Call_WeightCount();
                                              else
                                                  Completed_Call();
                                          })}));
}

// The step stays `kWeighing`, the last of the chain: `onTouchDown` accepts the next button only
// there, and the button appears 2 s after the celebration starts.
void S::finishWeighing() {
    celebrate(true);
    nextButton->setPosition(GetPositionMin({595, 110}));
    showNextButtonAfter(2.0);
}

}  // namespace cradle
