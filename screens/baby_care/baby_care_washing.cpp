// Washing the body with the sponge, wiping the face with the towel, taking off the dirty
// diaper, choosing a clean diaper and fastening its tabs, and giving a toy to the mouth.
#include <cstdio>
#include <span>
#include <string>

#include "screens/baby_care/baby_care_layout.hpp"
#include "screens/baby_care/baby_care_screen.hpp"
#include "shell/globals.hpp"

namespace cradle {

using S = BabyCare_Screen;
using namespace care_step;
using namespace care_tag;
using care_layout::kDropFadePerRub;
using care_layout::kRubsToClean;

namespace {
std::string formatted(const char* format, int number) {
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}
}  // namespace

// --- washing and face wiping -----------------------------------------------------------------

void S::Call_WaterPanching() {
    using enum Mapping;
    fingerProxy->setScale(2 * minFactor);
    parkSquares();
    steps.enter(kWashing);
    waterBowl = placeTool({.image = "Baby_Care_water_bowl.png", .mapping = PerAxis, .position = {-820, 145}});
    sponge = placeTool(
        {.image = "Baby_Care_spunch_towl.png", .mapping = PerAxis, .position = {-820, 150}, .zOrder = 50, .tag = kWaiting});
    tools.add({.sprite = sponge});
    TouchEnable(false);
    slideIn(waterBowl, {350, 145}, {320, 145}, 1.0, true, nullptr);
    slideIn(sponge, {350, 150}, {320, 150}, 1.0, false, callHandMove());
}

void S::Call_FaceClean() {
    using enum Mapping;
    Call_Remove_Texture();
    parkSquares();
    steps.enter(kFace);
    napkinKit = placeTool({.image = "Hospitalnapkin_kit.png", .mapping = PerAxis, .position = {-820, 145}});
    // The towel lies hidden on the kit until it is picked.
    towel = placeTool({.image = "Baby_Care_towel_use.png",
                       .mapping = PerAxis,
                       .position = {-820, 150},
                       .zOrder = 50,
                       .visible = false,
                       .tag = kWaiting});
    tools.add({.sprite = towel});
    TouchEnable(false);
    slideIn(napkinKit, {350, 145}, {320, 145}, 0, true, nullptr);
    slideIn(towel, {350, 150}, {320, 150}, 0, false, callHandMove());
}

void S::pickSponge() { pickWipingTool(sponge); }
void S::pickTowel() { pickWipingTool(towel); }

void S::pickWipingTool(const Ref<Sprite>& tool) {
    // The towel is picked where it lies, hidden, on its kit.
    if (tool->tag() != kWaiting || !tool->boundingBox().containsPoint(touchInParentOf(tool))) return;
    tool->setVisible(true);
    if (!tools.pick(tool)) return;
    tool->setLocalZOrder(50);
    CallSound("10 - tools selcet.mp3");
    rubbing.start({.area = Tool_Index == kWashing ? bodyArea : faceArea, .passesNeeded = kRubsToClean});
    careCounter = 1;
    schedule(care_timer::kCrying, 3.0, [this] { Move_MethodCall(); });
    Move_MethodCall();
}

void S::Move_MethodCall() {
    if (Tool_Index != kWashing && Tool_Index != kFace) return;
    if (careCounter == 1) {
        careCounter = 2;
        CallSound("crying-10.mp3");
        lipsFor("Baby_Care_lip_2.png", 2.5);
    } else if (careCounter == 2) {
        careCounter = 1;
        CallSound("babycleaning.mp3");
        lipsFor("Baby_Care_lip_4.png", 2.5);
    }
}

void S::rubBody() { rub(sponge, bodyDrops, &S::finishWashing); }
void S::rubFace() { rub(towel, faceDrops, &S::finishFace); }

void S::rub(const Ref<Sprite>& tool, std::span<const Ref<Sprite>> drops, void (S::*onClean)()) {
    // Only a picked tool rubs: the finger square of an earlier step must not wipe the baby
    // while the tool still lies on the tray.
    if (tools.picked() != tool) return;
    tools.move();
    RubMove counted = rubbing.move();
    if (counted != RubMove::Counted && counted != RubMove::Finished) return;
    stopHand();
    // The drops start at 255 and lose 3 on every move over the baby, all together; the
    // last rub leaves them at 3.
    auto opacity = static_cast<std::uint8_t>(255 - kDropFadePerRub * rubbing.passes());
    for (const Ref<Sprite>& drop : drops) drop->setOpacity(opacity);
    if (counted == RubMove::Finished) (this->*onClean)();
}

void S::finishWashing() {
    steps.enter(kWashed);
    finishWiping(sponge, "newParticles_3.plist", bodyArea);
}

void S::finishFace() {
    steps.enter(kFaceWiped);
    finishWiping(towel, "newParticles_4.plist", faceArea);
}

void S::finishWiping(const Ref<Sprite>& tool, const char* particleFile, const Ref<Sprite>& area) {
    tools.forget();
    careCounter = -1;
    unschedule(care_timer::kCrying);
    CallSound("babycleaning.mp3");
    lipsFor("Baby_Care_lip_4.png", 1.0);
    tool->setTag(kDone);
    CallParticalLong(area->position(), particleFile);
    CallSound("completion.mp3");
    tool->runAction(act::sequence({act::delay(0.65), act::moveTo(0.75, GetPositionMin({320, 150})),
                                   act::call([this] {
                                       Completed_Call();
                                       RandomSound();
                                   })}));
}

void S::toolsLeaveAfterWashing() {
    fingerProxy->setScale(minFactor);
    waterBowl->runAction(act::moveTo(0.75, GetPositionMin({-820, 145})));
    sponge->runAction(
        act::sequence({act::moveTo(0.75, GetPositionMin({-820, 150})), act::call([this] { Call_FaceClean(); })}));
}

void S::toolsLeaveAfterFace() {
    fingerProxy->setScale(minFactor);
    napkinKit->runAction(act::moveTo(0.75, GetPositionMin({-820, 145})));
    towel->runAction(
        act::sequence({act::moveTo(0.75, GetPositionMin({-820, 150})), act::call([this] { Call_ChangeDyper(); })}));
}

// --- the dirty diaper --------------------------------------------------------------------------

void S::Call_ChangeDyper() {
    Call_Remove_Texture();
    parkSquares();
    steps.enter(kDirtyDiaper);
    HandMove_Call();
}

void S::takeOffDirtyDiaper() {
    if (dirtyDiaper->tag() != kWaiting || !touchIsOn(dirtyDiaper)) return;
    steps.enter(kChooseDiaper);
    stopHand();
    CallSound("crying-10.mp3");
    lipsFor("Baby_Care_lip_2.png", 1.0);
    diaperMark->setVisible(true);
    dirtyDiaper->setTag(kPicked);
    TouchEnable(false);
    dirtyDiaper->runAction(act::sequence(
        {act::together({act::moveTo(1.3, {319, -781}), act::rotateBy(0.7, 360),
                        act::call([this] { CallSound("tool_fly_back.mp3"); })}),
         act::hide(), act::call([this] { Call_Icon_Dyper(); })}));
}

// --- the clean diaper and the toy ----------------------------------------------------------------

void S::Call_Icon_Dyper() {
    Call_Remove_Texture();
    careCounter = -1;
    buildItemIcons("Baby_Care_Dyper_icon_%d.png");
    choiceIcons[0]->runAction(act::sequence({act::delay(0.56), callHandMove()}));
}

void S::Call_Icon_MouthToy() {
    using enum Mapping;
    Call_Remove_Texture();
    parkSquares();
    toyInMouth = place({.image = "Baby_Care_toy1.png",
                        .mapping = Local,
                        .position = {330, 703},
                        .scale = {1.1f, 1.1f},
                        .scaleBy = Placement::ScaleBy::Absolute,
                        .visible = false,
                        .tag = kWaiting},
                       babyBody);
    stopLips("Baby_Care_lip_4.png");
    steps.enter(kChooseToy);
    careCounter = -1;
    buildItemIcons("Baby_Care_Toy_icon_%d.png");
    choiceIcons[0]->runAction(act::sequence({act::delay(0.56), callHandMove()}));
}

void S::hintDiaper() { hintFromRandomIcon(ScreenPoint::compress(330, 535), 1.15); }
void S::hintToy() { hintFromRandomIcon(ScreenPoint::compress(370, 700), 1.5); }

void S::chooseDiaper() { chooseItem("Baby_Care_diper_0%d_1.png", 0.7f); }
void S::chooseToy() { chooseItem("Baby_Care_toy%d.png", 1.1f); }

void S::chooseItem(const char* copyFormat, float copyScale) {
    // Every icon under the finger answers, not only the first.
    for (int number = 1; number <= 5; ++number) {
        const Ref<Sprite>& icon = choiceIcons[number - 1];
        if (icon->tag() != kWaiting || !touchIsOn(icon)) continue;
        if (!dragCopies.empty()) {
            dragCopies.back()->setVisible(false);
            dragCopies.back()->removeFromParent();
            dragCopies.pop_back();
        }
        pulseIcon(icon);
        careCounter = number;
        icon->setTag(kPicked);
        CallSound("10 - tools selcet.mp3");
        // The icon's own position values, used inside the baby: the copy jumps to the
        // finger at the first move.
        dragCopy = place({.image = formatted(copyFormat, number).c_str(),
                          .mapping = Mapping::Local,
                          .position = icon->position(),
                          .scale = {copyScale, copyScale},
                          .scaleBy = Placement::ScaleBy::Absolute,
                          .tag = kCopy},
                         babyBody);
        dragCopies.push_back(dragCopy);
        if (Tool_Index == kChooseDiaper) {
            diaperLeftTab->setTexture(formatted("Baby_Care_diper_0%d_2.png", number));
            diaperRightTab->setTexture(formatted("Baby_Care_diper_0%d_3.png", number));
            diaperFront->setTexture(formatted("Baby_Care_diper_0%d_1.png", number));
        } else {
            toyInMouth->setTexture(formatted("Baby_Care_toy%d.png", number));
        }
    }
}

bool S::dragCopyOnto(const Ref<Sprite>& target) {
    bool anyChosen = false;
    for (const Ref<Sprite>& icon : choiceIcons) anyChosen = anyChosen || icon->tag() == kPicked;
    if (!anyChosen || !dragCopy) return false;
    if (dragCopy->isVisible()) {
        Vec2 inBaby = touchIn(babyBody);
        dragCopy->setPosition(inBaby);
        dropProxy->setPosition(inBaby);
    }
    return boxesMeet(target, dropProxy);
}

void S::dragDiaper() {
    if (!dragCopyOnto(diaperMark)) return;
    CallSound("babycleaning.mp3");
    lipsFor("Baby_Care_lip_4.png", 2.0);
    steps.enter(kTabs);
    stopHand();
    diaperMark->setVisible(false);
    dragCopy->setVisible(false);
    for (const Ref<Sprite>& part : {diaperLeftTab, diaperRightTab, diaperFront}) part->setVisible(true);
    // The two tab targets now wait to be touched, and say so with tag 1 like the other
    // things a child can touch.
    tabTargetLeft->setTag(kWaiting);
    tabTargetRight->setTag(kWaiting);
    HandMove_Call();
}

void S::dragToy() {
    // The toy's place in the mouth is the target even while it is hidden.
    if (!dragCopyOnto(toyInMouth)) return;
    stopLips("Baby_Care_lip_3.png");
    CallSound("babycleaning.mp3");
    steps.enter(kToyGiven);
    stopHand();
    dragCopy->setVisible(false);
    toyInMouth->setVisible(true);
    showNextButtonAfter(2.0);
}

// --- the tabs ----------------------------------------------------------------------------------

void S::fastenTab() {
    // A fastened tab's target is hidden, so a second tap on it does nothing.
    if (touchIsOn(tabTargetLeft)) {
        tabTargetLeft->setVisible(false);
        diaperLeftTab->setVisible(false);
        leftPiece->setVisible(true);
    } else if (touchIsOn(tabTargetRight)) {
        tabTargetRight->setVisible(false);
        diaperRightTab->setVisible(false);
        rightPiece->setVisible(true);
    } else {
        return;
    }
    stopHand();
    CallSound("babycleaning.mp3");
    lipsFor("Baby_Care_lip_4.png", 3.0);
    HandMove_Call();
}

void S::hintTabs() {
    // The left tab first; the hand points the other way for it.
    if (tabTargetLeft->isVisible())
        return showHint({ScreenPoint::compress(155, 530), ScreenPoint::compress(190, 530), 0.35, true});
    if (tabTargetRight->isVisible())
        return showHint({ScreenPoint::compress(445, 530), ScreenPoint::compress(480, 530), 0.35, false});
    // Both fastened: the diaper is on.
    steps.enter(kDiaperOn);
    CallSound("babycleaning.mp3");
    lipsFor("Baby_Care_lip_4.png", 4.0);
    CallParticalLong(bodyArea->position(), "newParticles_3.plist");
    showNextButtonAfter(2.0);
    for (size_t i = 0; i < choiceIcons.size(); ++i) {
        // Icons 2 and 4 answer a little later, so the row ripples.
        double wait = (i == 1 || i == 3) ? 0.15 : 0;
        choiceIcons[i]->runAction(act::sequence(
            {act::delay(wait), act::scaleTo(0.25, care_layout::kIconPulseScale * minFactor),
             act::scaleTo(0.25, care_layout::kIconScale * minFactor)}));
    }
}

// --- changing the diaper or the toy, and the next button -----------------------------------------

void S::changeDiaper() { changeItem(true); }
void S::changeToy() { changeItem(false); }

void S::changeItem(bool isDiaper) {
    for (int number = 1; number <= 5; ++number) {
        const Ref<Sprite>& icon = choiceIcons[number - 1];
        if (!touchIsOn(icon)) continue;
        nextButton->setVisible(true);
        CallSound("babycleaning.mp3");
        if (isDiaper) lipsFor("Baby_Care_lip_4.png", 2.0);
        TouchEnable(false);
        pulseIcon(icon, act::call([this] { TouchEnable(true); }));
        // The fastened pieces keep their pictures; only the front changes.
        if (isDiaper)
            diaperFront->setTexture(formatted("Baby_Care_diper_0%d_1.png", number));
        else
            toyInMouth->setTexture(formatted("Baby_Care_toy%d.png", number));
    }
    if (!touchIsOn(nextButton)) return;
    hideNextButton();
    CallSound("next.mp3");
    if (isDiaper)
        Call_Icon_MouthToy();
    else
        Call_Powder();
}

}  // namespace cradle
