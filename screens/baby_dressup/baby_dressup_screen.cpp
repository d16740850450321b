// The baby dress-up screen's touch routing and its operations.
#include "screens/baby_dressup/baby_dressup_screen.hpp"

#include "screens/baby_dressup/baby_dressup_layout.hpp"
#include "shell/scene_manager.hpp"

namespace cradle {

namespace {
constexpr const char* kLaugh = "laughs-50.mp3";
constexpr const char* kButtonSound = "PlayButton.mp3";

// The pattern with its "%d" replaced by `number`.
std::string numbered(const char* pattern, int number) {
    std::string text = pattern;
    auto at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}
}  // namespace

using namespace dress_gender;
using namespace item_row;
using namespace dressup_layout;

std::span<const Step<Baby_DressUp_Screen>> Baby_DressUp_Screen::stepTable() {
    using S = Baby_DressUp_Screen;
    // clang-format off
    static const Step<S> kSteps[] = {
        {.id = 1, .name = "dress the baby", .down = &S::dressTouch},
    };
    // clang-format on
    return kSteps;
}

Baby_DressUp_Screen::Baby_DressUp_Screen()
    : ScreenBase(traitsOf<Baby_DressUp_Screen>()), steps(*this, Tool_Index, stepTable()) {}

void Baby_DressUp_Screen::startFirstTask() {
    // The step counter is shared with the other screens; this one only sets it.
    steps.enter(1);
    itemRowState = kLowered;
    // This screen never shows its hand.
    stopHand();
    TouchEnable(true);
}

// --- touch -----------------------------------------------------------------------------------

void Baby_DressUp_Screen::dressTouch() {
    if (touchIsOn(backButton)) {
        Audio::instance().stopAllEffects();
        leaveTo(&SceneManager::OnLevelScreen, kButtonSound);
        return;
    }
    if (touchIsOn(genderButton)) {
        switchGender();
        return;
    }
    for (int i = 0; i < kCategories; ++i) {
        if (touchIsOn(categoryBoxes[i])) {
            chooseCategory(i + 1);
            return;
        }
    }
    // The item boxes stay hit-testable while lowered, where the category boxes do not
    // cover them.
    for (int i = 0; i < kItemsPerCategory; ++i) {
        if (touchIsOn(itemBoxes[i])) {
            Call_Animation();
            pulse(*itemBoxes[i]);
            RandomSound();
            putOnItem(i + 1);
            return;
        }
    }
}

void Baby_DressUp_Screen::pulse(Sprite& box) {
    box.runAction(
        act::sequence({act::scaleTo(0.15, 0.87f * minFactor), act::scaleTo(0.15, minFactor)}));
}

// --- categories and items ----------------------------------------------------------------------

void Baby_DressUp_Screen::chooseCategory(int number) {
    pulse(*categoryBoxes[number - 1]);
    categoryIndex = number;
    Audio::instance().stopAllEffects();
    CallSound(kButtonSound);
    Call_Reset_SubIcon();
}

void Baby_DressUp_Screen::Call_Reset_SubIcon() {
    if (itemRowState == kLowered) raiseItemRow();
    const char* iconPattern = category(categoryIndex).iconPattern[dressGender - 1];
    for (int i = 0; i < kItemsPerCategory; ++i) {
        itemIcons[i]->setTexture(numbered(iconPattern, i + 1));
        // Each box pops in to the size of the category boxes, on every window shape.
        itemBoxes[i]->setScale(0);
        itemBoxes[i]->runAction(act::scaleTo(0.15, minFactor));
    }
}

void Baby_DressUp_Screen::raiseItemRow() {
    itemRowState = kRaised;
    auto raise = [this](Sprite& sprite, float x, float y) {
        sprite.setPosition(GetPositionMin({x, kItemRowLoweredY}));
        Ref<IntervalAction> move = act::moveTo(0.25, GetPositionMin({x, y}));
        move->setTag(kRaiseActionTag);
        sprite.runAction(move);
    };
    raise(*itemBar, 320, kItemBarRaisedY);
    for (int i = 0; i < kItemsPerCategory; ++i) raise(*itemBoxes[i], kItemBoxX[i], kItemBoxRaisedY);
}

void Baby_DressUp_Screen::lowerItemRow() {
    itemRowState = kLowered;
    // A raise still under way would carry the row up again behind the lowered state.
    itemBar->stopActionsByTag(kRaiseActionTag);
    itemBar->setPosition(GetPositionMin({320, kItemRowLoweredY}));
    for (int i = 0; i < kItemsPerCategory; ++i) {
        itemBoxes[i]->stopActionsByTag(kRaiseActionTag);
        itemBoxes[i]->setPosition(GetPositionMin({kItemBoxX[i], kItemRowLoweredY}));
    }
}

void Baby_DressUp_Screen::putOnItem(int item) {
    if (categoryIndex < 1 || categoryIndex > kCategories) return;
    const Category& chosen = category(categoryIndex);
    const char* pattern = chosen.wornPattern[dressGender - 1];
    if (!pattern) return;
    std::string picture = numbered(pattern, item);
    for (auto wearer : {chosen.wearer, chosen.secondWearer}) {
        if (!wearer) continue;
        (this->*wearer)->setTexture(picture);
        (this->*wearer)->setVisible(true);
    }
    if (chosen.takesOff) (this->*chosen.takesOff)->setVisible(false);
    // The boy's caps sit at one height but the fourth; the girl's hats keep wherever the
    // cap was last.
    if (chosen.wearer == &Baby_DressUp_Screen::capSprite && dressGender == kBoy)
        capSprite->setPosition(item == 4 ? kBoyLowCapAt : kBoyCapAt);
}

// --- the gender switch -------------------------------------------------------------------------

void Baby_DressUp_Screen::switchGender() {
    Call_Animation();
    TouchEnable(false);
    lowerItemRow();
    pulse(*genderButton);
    backOverlay->setOpacity(255);
    backOverlay->setVisible(true);
    backOverlay->runAction(
        act::sequence({act::fadeOut(0.45), act::call([this] { TouchEnable(true); })}));
    CallSound(kLaugh);
    dressAs(dressGender == kBoy ? kGirl : kBoy, 1);
}

void Baby_DressUp_Screen::dressAs(int gender, int outfitNumber) {
    const GenderLook& look = lookOf(gender);
    dressGender = gender;
    genderButton->setTexture(look.genderButtonImage);
    babyHairDress->setTexture(look.hair);
    babyEyes->setTexture(look.eyes);
    outfitSprite->setTexture(numbered(look.outfit, outfitNumber));
    for (Sprite* accessory : {glassesSprite.get(), capSprite.get(), leftSock.get(), rightSock.get(),
                              hairbandSprite.get()})
        accessory->setVisible(false);
    for (int i = 0; i < kCategories; ++i) {
        categoryBoxes[i]->setPosition(GetPositionMin({look.categoryBoxX[i], kCategoryBoxY}));
        if (look.categoryIcon[i]) categoryIcons[i]->setTexture(look.categoryIcon[i]);
    }
}

// --- the baby's answer ---------------------------------------------------------------------------

void Baby_DressUp_Screen::Call_Animation() {
    // This also ends the breathing for good: the wiggle leaves the baby still.
    dressBody->stopAllActions();
    dressBody->setRotation(0);
    babyLipsDress->stopAllActions();
    babyLipsDress->setTexture("Baby_Cloth_lip1.png");
    babyLipsDress->runAction(act::sequence(
        {act::call([this] { CallSound(kLaugh); }),
         act::animate({"Baby_Cloth_lip2.png", "Baby_Cloth_lip2.png", "Baby_Cloth_lip1.png"},
                      1.0)}));
    dressBody->runAction(act::sequence(
        {act::together({act::scaleTo(0.45, minFactor, 0.98f * minFactor), act::rotateTo(0.3, 1)}),
         act::together({act::scaleTo(0.45, minFactor), act::rotateTo(0.3, -1)}),
         act::rotateTo(0.25, 0)}));
}

}  // namespace cradle
