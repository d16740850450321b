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
using Space = S::HintPoint::Space;

BabyCare_Screen::BabyCare_Screen() : ScreenBase(traitsFor("BabyCare_Screen")) {}

// --- hand hints ------------------------------------------------------------------------------

// From, to (and back), seconds each way, mirrored. In washing and face wiping the hand
// starts at the bowl and the kit, which lie 5 design units below the sponge and the towel.
// clang-format off
const S::HandHint S::kWashingHint      {{Space::SpritePlusScaled, {65, 30}, &S::waterBowl}, {Space::SpritePlusScaled, {0, 0}, &S::bodyArea}, 1.15, false};
const S::HandHint S::kFaceHint         {{Space::SpritePlusScaled, {65, 30}, &S::napkinKit}, {Space::SpritePlusScaled, {0, 20}, &S::faceArea}, 1.15, false};
const S::HandHint S::kDirtyDiaperHint  {{Space::PerAxis, {400, 510}}, {Space::PerAxis, {435, 510}}, 0.35, false};
const S::HandHint S::kDiaperHint       {{Space::RandomIconPlus, {50, -50}}, {Space::PerAxis, {330, 535}}, 1.15, false};
const S::HandHint S::kLeftTabHint      {{Space::Compress, {155, 530}}, {Space::Compress, {190, 530}}, 0.35, true};
const S::HandHint S::kRightTabHint     {{Space::Compress, {445, 530}}, {Space::Compress, {480, 530}}, 0.35, false};
const S::HandHint S::kToyHint          {{Space::RandomIconPlus, {50, -50}}, {Space::Compress, {370, 700}}, 1.5, false};
const S::HandHint S::kPowderHint       {{Space::PerAxis, {350, 145}}, {Space::Compress, {350, 620}}, 1.5, false};
const S::HandHint S::kStethoscopeHint  {{Space::PerAxis, {455, 105}}, {Space::PerAxis, {490, 105}}, 0.35, false};
const S::HandHint S::kEyeCheckHint     {{Space::PerAxis, {405, 125}}, {Space::PerAxis, {325, 745}}, 1.15, false};
const S::HandHint S::kSyrupBottleHint  {{Space::PerAxis, {170, 150}}, {Space::PerAxis, {135, 150}}, 0.35, true};
const S::HandHint S::kSpoonHint        {{Space::PerAxis, {485, 110}}, {Space::Compress, {365, 690}}, 1.0, false};
const S::HandHint S::kMilkHint         {{Space::PerAxis, {355, 165}}, {Space::Compress, {350, 685}}, 1.05, false};
// The wrapping's two tap targets are the finger square (left) and the face square (right).
const S::HandHint S::kLeftCoverHint    {{Space::SpritePlusScaled, {-100, 0}, &S::fingerProxy}, {Space::SpritePlusScaled, {-65, 0}, &S::fingerProxy}, 0.35, true};
const S::HandHint S::kRightCoverHint   {{Space::SpritePlusScaled, {60, 0}, &S::faceArea}, {Space::SpritePlusScaled, {95, 0}, &S::faceArea}, 0.35, false};
// clang-format on

// --- the step table --------------------------------------------------------------------------

// Every step once, in the order of play: what a touch-down and a move do, the hint that
// `HandMove_Call` shows (or the operation it runs instead), what `Completed_Call` does,
// and the step that follows.
// clang-format off
const S::StepRow S::kSteps[] = {
    // step            name                           touch down             touch move       hint               hint operation  completed                    next
    {kChoice,       "choose the boy or the girl",  &S::chooseChild,       nullptr,         nullptr,           nullptr,        nullptr,                     kWashing},
    {kWashing,      "wash the body",               &S::pickSponge,        &S::rubBody,     &kWashingHint,     nullptr,        nullptr,                     kWashed},
    {kWashed,       "washed",                      nullptr,               nullptr,         nullptr,           nullptr,        &S::toolsLeaveAfterWashing,  kFace},
    {kFace,         "wipe the face",               &S::pickTowel,         &S::rubFace,     &kFaceHint,        nullptr,        nullptr,                     kFaceWiped},
    {kFaceWiped,    "face wiped",                  nullptr,               nullptr,         nullptr,           nullptr,        &S::toolsLeaveAfterFace,     kDirtyDiaper},
    {kDirtyDiaper,  "take off the dirty diaper",   &S::takeOffDirtyDiaper, nullptr,        &kDirtyDiaperHint, nullptr,        nullptr,                     kChooseDiaper},
    {kChooseDiaper, "put on a clean diaper",       &S::chooseDiaper,      &S::dragDiaper,  &kDiaperHint,      nullptr,        nullptr,                     kTabs},
    {kTabs,         "fasten the two tabs",         &S::fastenTab,         nullptr,         nullptr,           &S::hintTabs,   nullptr,                     kDiaperOn},
    {kDiaperOn,     "diaper on",                   &S::changeDiaper,      nullptr,         nullptr,           nullptr,        nullptr,                     kChooseToy},
    {kChooseToy,    "give a toy",                  &S::chooseToy,         &S::dragToy,     &kToyHint,         nullptr,        nullptr,                     kToyGiven},
    {kToyGiven,     "toy given",                   &S::changeToy,         nullptr,         nullptr,           nullptr,        nullptr,                     kPowder},
    {kPowder,       "powder",                      &S::pickPowder,        &S::movePowder,  &kPowderHint,      nullptr,        nullptr,                     kPowdered},
    {kPowdered,     "powdered",                    nullptr,               nullptr,         nullptr,           nullptr,        nullptr,                     kStethoscope},
    {kStethoscope,  "listen to the heart",         &S::tapStethoscope,    nullptr,         &kStethoscopeHint, nullptr,        &S::finishListening,         kListened},
    {kListened,     "listened",                    nullptr,               nullptr,         nullptr,           nullptr,        nullptr,                     kEyeCheckTool},
    {kEyeCheckTool, "check eyes and mouth",        &S::pickEyeTool,       &S::moveEyeTool, &kEyeCheckHint,    nullptr,        nullptr,                     kEyeCheck},
    {kEyeCheck,     "checking",                    nullptr,               nullptr,         nullptr,           nullptr,        &S::finishEyeCheck,          kEyesChecked},
    {kEyesChecked,  "checked",                     nullptr,               nullptr,         nullptr,           nullptr,        nullptr,                     kSyrupBottle},
    {kSyrupBottle,  "pour the syrup",              &S::tapSyrupBottle,    nullptr,         &kSyrupBottleHint, nullptr,        nullptr,                     kSyrupPouring},
    {kSyrupPouring, "syrup pouring",               nullptr,               nullptr,         nullptr,           &S::syrupPoured, nullptr,                    kSpoon},
    {kSpoon,        "spoon to the mouth",          &S::pickSpoon,         &S::moveSpoon,   nullptr,           nullptr,        nullptr,                     kSyrupFeeding},
    {kSyrupFeeding, "syrup feeding",               nullptr,               nullptr,         nullptr,           nullptr,        &S::finishSyrup,             kSyrupGiven},
    {kSyrupGiven,   "syrup given",                 nullptr,               nullptr,         nullptr,           nullptr,        nullptr,                     kMilkBottle},
    {kMilkBottle,   "milk bottle to the mouth",    &S::pickMilk,          &S::moveMilk,    &kMilkHint,        nullptr,        nullptr,                     kMilkDrinking},
    {kMilkDrinking, "milk drinking",               nullptr,               nullptr,         nullptr,           nullptr,        &S::finishMilk,              kWrapping},
    {kWrapping,     "wrap both sides",             &S::wrapSide,          nullptr,         nullptr,           &S::hintCover,  nullptr,                     kWrapped},
    {kWrapped,      "wrapped",                     &S::leaveWrapping,     nullptr,         nullptr,           nullptr,        nullptr,                     kWeighing},
    {kWeighing,     "weigh",                       nullptr,               nullptr,         nullptr,           nullptr,        &S::finishWeighing,          0},
};
// clang-format on

const S::StepRow* S::rowFor(int step) {
    for (const StepRow& row : kSteps)
        if (row.step == step) return &row;
    return nullptr;
}

const char* S::stepName(int step) {
    const StepRow* row = rowFor(step);
    return row ? row->name : "";
}

int S::nextStep(int step) {
    const StepRow* row = rowFor(step);
    return row ? row->next : 0;
}

void S::enter(int step) { Tool_Index = step; }

// --- the first task ----------------------------------------------------------------------------

void S::startFirstTask() { enter(kChoice); }

// --- hints ---------------------------------------------------------------------------------------

Vec2 S::resolve(const HintPoint& point) const {
    switch (point.space) {
        case Space::PerAxis: return GetPositionMin(point.design);
        case Space::Compress: return GetPositionMinCompress(point.design);
        case Space::SpritePlusScaled: return (this->*point.sprite)->position() + point.design * minFactor;
        case Space::RandomIconPlus: {
            // The platform's strong generator, as the hint always was.
            const Ref<Sprite>& icon = choiceIcons[random::strong32() % 5];
            return icon->position() + point.design;
        }
    }
    return point.design;
}

void S::showHint(const HandHint& hint) {
    shuttleHand(resolve(hint.from), resolve(hint.to), hint.secondsEachWay, hint.mirrored);
}

void S::HandMove_Call() {
    stopHand();
    TouchEnable(true);
    const StepRow* row = rowFor(Tool_Index);
    if (!row) return;
    if (row->onHint)
        (this->*row->onHint)();
    else if (row->hint)
        showHint(*row->hint);
}

Ref<Action> S::callHandMove() {
    return act::call([this] { HandMove_Call(); });
}

void S::Completed_Call() {
    const StepRow* row = rowFor(Tool_Index);
    if (row && row->onCompleted) (this->*row->onCompleted)();
}

// --- touch -----------------------------------------------------------------------------------------

void S::onTouchDown() {
    if (const StepRow* row = rowFor(Tool_Index); row && row->touchDown) (this->*row->touchDown)();
    if (touchIsOn(backButton)) {
        leaveForLevelMenu();
        return;
    }
    // Only the last step leaves its next button to this test: in the others the step's own
    // handling takes the tap, and a button still showing from an earlier step must not
    // skip the rest of the care.
    if (Tool_Index == kWeighing && touchIsOn(nextButton)) leaveForBath();
}

void S::onTouchMove() {
    if (const StepRow* row = rowFor(Tool_Index); row && row->touchMove) (this->*row->touchMove)();
}

Vec2 S::touchIn(const Ref<Node>& node) const { return node->convertToNodeSpace(convertToWorldSpace(touchPoint)); }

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
