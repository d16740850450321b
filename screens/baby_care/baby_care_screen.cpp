// The baby-care screen's step machine: the step table, the hand hints, the touch routing
// and what the steps share.
#include "screens/baby_care/baby_care_screen.hpp"

#include "engine/random/random.hpp"
#include "screens/baby_care/baby_care_layout.hpp"
#include "shell/globals.hpp"
#include "shell/scene_manager.hpp"

namespace cradle {

using S = BabyCare_Screen;
using namespace care_step;

// The step chain, top to bottom: what a touch-down and a move do in each step, the hand
// hint `HandMove_Call` shows, and the step that follows. Where the hint depends on what
// is left to do (the diaper and toy icons, the two tabs, the two sides of the cover), the
// row names only its hint operation, which shows the hint or moves the step on.
// Hints: from, to (and back), seconds each way, mirrored. In washing and face wiping the
// hand starts at the bowl and the kit, which lie 5 design units below the sponge and the
// towel. A point on the baby (its container, the stethoscope) is a compress point like
// the baby; a point on the bar (its tools and icons) is per-axis like the bar: mapped
// the other way, the hand points beside the picture on any window not of the design's
// shape.
std::span<const Step<S>> S::stepTable() {
    using P = ScreenPoint;
    // clang-format off
    static const Step<S> kSteps[] = {
        {.id = kChoice,       .name = "choose the boy or the girl", .down = &S::chooseChild, .next = kWashing},
        {.id = kWashing,      .name = "wash the body",              .down = &S::pickSponge, .move = &S::rubBody, .hint = HandHint{P::relativeTo(&S::waterBowl, {65, 30}), P::relativeTo(&S::bodyArea), 1.15, false}, .next = kWashed},
        {.id = kWashed,       .name = "washed",                     .next = kFace},
        {.id = kFace,         .name = "wipe the face",              .down = &S::pickTowel, .move = &S::rubFace, .hint = HandHint{P::relativeTo(&S::napkinKit, {65, 30}), P::relativeTo(&S::faceArea, {0, 20}), 1.15, false}, .next = kFaceWiped},
        {.id = kFaceWiped,    .name = "face wiped",                 .next = kDirtyDiaper},
        {.id = kDirtyDiaper,  .name = "take off the dirty diaper",  .down = &S::takeOffDirtyDiaper, .hint = HandHint{P::compress(400, 510), P::compress(435, 510), 0.35, false}, .next = kChooseDiaper},
        {.id = kChooseDiaper, .name = "put on a clean diaper",      .down = &S::chooseDiaper, .move = &S::dragDiaper, .onHint = &S::hintDiaper, .next = kTabs},
        {.id = kTabs,         .name = "fasten the two tabs",        .down = &S::fastenTab, .onHint = &S::hintTabs, .next = kDiaperOn},
        {.id = kDiaperOn,     .name = "diaper on",                  .down = &S::changeDiaper, .next = kChooseToy},
        {.id = kChooseToy,    .name = "give a toy",                 .down = &S::chooseToy, .move = &S::dragToy, .onHint = &S::hintToy, .next = kToyGiven},
        {.id = kToyGiven,     .name = "toy given",                  .down = &S::changeToy, .next = kPowder},
        {.id = kPowder,       .name = "powder",                     .down = &S::pickPowder, .move = &S::movePowder, .hint = HandHint{P::perAxis(350, 145), P::compress(350, 620), 1.5, false}, .next = kPowdered},
        {.id = kPowdered,     .name = "powdered",                   .next = kStethoscope},
        {.id = kStethoscope,  .name = "listen to the heart",        .down = &S::tapStethoscope, .hint = HandHint{P::compress(455, 105), P::compress(490, 105), 0.35, false}, .next = kListened},
        {.id = kListened,     .name = "listened",                   .next = kEyeCheckTool},
        {.id = kEyeCheckTool, .name = "check eyes and mouth",       .down = &S::pickEyeTool, .move = &S::moveTool, .hint = HandHint{P::perAxis(405, 125), P::compress(325, 745), 1.15, false}, .next = kEyeCheck},
        {.id = kEyeCheck,     .name = "checking",                   .next = kEyesChecked},
        {.id = kEyesChecked,  .name = "checked",                    .next = kSyrupBottle},
        {.id = kSyrupBottle,  .name = "pour the syrup",             .down = &S::tapSyrupBottle, .hint = HandHint{P::perAxis(170, 150), P::perAxis(135, 150), 0.35, true}, .next = kSyrupPouring},
        {.id = kSyrupPouring, .name = "syrup poured",               .hint = HandHint{P::perAxis(485, 110), P::compress(365, 690), 1.0, false}, .onHint = &S::syrupPoured, .next = kSpoon, .passesOnHint = true},
        {.id = kSpoon,        .name = "spoon to the mouth",         .down = &S::pickSpoon, .move = &S::moveTool, .next = kSyrupFeeding},
        {.id = kSyrupFeeding, .name = "syrup feeding",              .next = kSyrupGiven},
        {.id = kSyrupGiven,   .name = "syrup given",                .next = kMilkBottle},
        {.id = kMilkBottle,   .name = "milk bottle to the mouth",   .down = &S::pickMilk, .move = &S::moveTool, .hint = HandHint{P::perAxis(355, 165), P::compress(350, 685), 1.05, false}, .next = kMilkDrinking},
        {.id = kMilkDrinking, .name = "milk drinking",              .next = kWrapping},
        {.id = kWrapping,     .name = "wrap both sides",            .down = &S::wrapSide, .onHint = &S::hintCover, .next = kWrapped},
        {.id = kWrapped,      .name = "wrapped",                    .down = &S::leaveWrapping, .next = kWeighing},
        {.id = kWeighing,     .name = "weigh",                      },
    };
    // clang-format on
    return kSteps;
}

ScreenTraits S::classTraits() {
    ScreenTraits traits;
    traits.longBurstSeconds = 3.5;
    return traits;
}

S::BabyCare_Screen() : ScreenBase(traitsOf<S>()), steps(*this, Tool_Index, stepTable()) {}

// Where the steps' sequences end, by the step they end.
void S::Completed_Call() {
    switch (steps.current()) {
        case kWashed: toolsLeaveAfterWashing(); break;
        case kFaceWiped: toolsLeaveAfterFace(); break;
        case kStethoscope: finishListening(); break;
        case kEyeCheck: finishEyeCheck(); break;
        case kSyrupFeeding: finishSyrup(); break;
        case kMilkDrinking: finishMilk(); break;
        case kWeighing: finishWeighing(); break;
        default: break;
    }
}

void S::startFirstTask() {
    tools.setProxy(fingerProxy);
    rubbing.setProxy(fingerProxy);
    steps.enter(kChoice);
}

void S::HandMove_Call() {
    stopHand();
    TouchEnable(true);
    const Step<S>* row = steps.currentRow();
    if (row && !row->hint && row->onHint)
        (this->*row->onHint)();
    else
        steps.showHint();
}

Ref<Action> S::callHandMove() {
    return act::call([this] { HandMove_Call(); });
}

void S::hintFromRandomIcon(const ScreenPoint& to, double secondsEachWay) {
    // The platform's strong generator picks the icon, as the hint always did.
    const Ref<Sprite>& icon = choiceIcons[random::strong32() % choiceIcons.size()];
    // Below right of the icon by design points times `minFactor`, as the icon is scaled.
    showHint({ScreenPoint::screen(icon->position() + Vec2(50, -50) * minFactor), to, secondsEachWay, false});
}

// --- touch -----------------------------------------------------------------------------------------

void S::onTouchDown() {
    steps.touchDown();
    if (touchIsOn(backButton)) {
        leaveForLevelMenu();
        return;
    }
    // Only the last step leaves its next button to this test: in the others the step's own
    // handling takes the tap, and a button still showing from an earlier step must not
    // skip the rest of the care.
    if (steps.current() == kWeighing && touchIsOn(nextButton)) leaveForBath();
}

bool S::boxesMeet(const Ref<Node>& a, const Ref<Node>& b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}

// --- shared by the steps ---------------------------------------------------------------------------

void S::parkSquares() {
    fingerProxy->setPosition(GetPositionMinCompress(care_layout::kParkedOutside));
    dropProxy->setPosition(care_layout::kDropProxyParked);
}

void S::slideIn(const Ref<Sprite>& tool, Vec2 overshoot, Vec2 rest, double leadingWait, bool jumpSound,
                Ref<Action> then) {
    std::vector<Ref<Action>> steps;
    if (leadingWait > 0) steps.push_back(act::delay(leadingWait));
    steps.push_back(act::moveTo(0.75, GetPositionMin(overshoot)));
    if (jumpSound) steps.push_back(act::call([this] { CallSound("JumpSound_1.mp3"); }));
    steps.push_back(act::moveTo(0.15, GetPositionMin(rest)));
    if (then) steps.push_back(then);
    tool->runAction(act::sequence(std::move(steps)));
}

void S::lipsFor(const char* image, double seconds) {
    babyLips->setTexture(image);
    babyLips->runAction(act::sequence({act::delay(seconds), act::animate({"Baby_Care_lip_1.png"}, 0.01)}));
}

void S::stopLips(const char* image) {
    babyLips->stopAllActions();
    babyLips->setTexture(image);
}

void S::pulseIcon(const Ref<Sprite>& icon, Ref<Action> then) {
    std::vector<Ref<Action>> steps{act::scaleTo(0.25, care_layout::kIconPulseScale * minFactor),
                                   act::scaleTo(0.25, care_layout::kIconScale * minFactor)};
    if (then) steps.push_back(then);
    icon->runAction(act::sequence(std::move(steps)));
}

void S::showNextButtonAfter(double seconds) {
    auto pending = act::sequence({act::delay(seconds), act::show()});
    pending->setTag(care_tag::kPendingShowAction);
    nextButton->runAction(pending);
}

void S::hideNextButton() {
    nextButton->setVisible(false);
    // A show still waiting from this step would bring the button back in a later one.
    nextButton->stopActionsByTag(care_tag::kPendingShowAction);
}

void S::celebrate(bool praise) {
    // The effects stop first: stopping them after the praise would silence it at once.
    Audio::instance().stopAllEffects();
    CallSound("completion.mp3");
    if (praise) RandomSound();
    CallParticalLong(GetPositionMin(care_layout::kCelebration), "explosion1.plist");
}

void S::Call_Remove_Texture() {
    for (const Ref<Sprite>& sprite : removableSprites) {
        sprite->setVisible(false);
        TextureCache::instance().drop(sprite->imageName());
        sprite->removeFromParent();
    }
    removableSprites.clear();
}

// --- leaving ---------------------------------------------------------------------------------------

void S::leaveForLevelMenu() {
    Audio::instance().stopAllEffects();
    leaveTo(&SceneManager::OnLevelScreen, "PlayButton.mp3");
}

void S::leaveForBath() {
    Audio::instance().stopAllEffects();
    leaveTo(&SceneManager::OnBabyBath_Screen, "PlayButton.mp3");
}

}  // namespace cradle
