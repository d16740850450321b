// The meal screen's layout: the sprites in drawing order (later ones on top among equal
// z-orders) and the idle loops of the mother.
#include "screens/meal/meal_layout.hpp"

#include "screens/meal/mom_eating_screen.hpp"
#include "shell/toolkit/layout.hpp"

namespace cradle {

using S = MomEating_Screen;
using namespace meal_layout;

// The sprites come from one table: a row names the member it fills and, for a child, the member
// that is its parent. Every child row stands below its parent's row; keep that order when adding
// one. The z-orders of the oven form a stack the pizza relies on: the oven is at 15 and its front
// at 17, while touchOven lifts the dish and the base to 16. They are therefore drawn over the
// oven's inside and under its closed front. Changing one of these numbers means checking the other
// two.
void S::buildLayout() {
    // mouthPoint adds this offset before it maps a bite point: the banana's {194, 810} becomes
    // {209, 825} on the canvas and is then mapped. Sandwich points add it too, but are not mapped
    // afterwards. The square that receives a dropped piece takes the same constant directly in
    // kMouthTarget, giving {206, 851}. Change the constant rather than this member, or the pieces
    // would be eaten at one place and accepted at another.
    mouthOffset = kMouthOffset;
    // Minus one stands for a menu that is not on; Call_Pizza, for one, sets dishMenuOn to 1. The
    // values are set before the sprites are laid out, so a freshly built screen starts with
    // neither the dish menu nor the drink menu on.
    dishMenuOn = -1;
    drinkMenuOn = -1;
    leaveOnNext = -1;

    using enum Mapping;
    using enum Placement::ScaleBy;
    // This is the zero vector. The table's row is the one that uses the WindowCentre mapping and
    // Stretch, so it gives no canvas point of its own, unlike the other rows, whose positions are
    // design points or points local to a parent.
    constexpr Vec2 kCentre{};
    // The fruit and vegetable icons share this scale. They are children of a panel and scaled as
    // Absolute, so the number is used without minFactor, which belongs on the panel:
    // toppingsOffered sets it on vegPanel, while selectTopping scales an icon to a plain 1.
    // Multiplying an icon by minFactor as well would apply the window's factor twice.
    constexpr float kIcon = kFruitIconScale;
    // The squares at the mouth and under the finger are invisible but count as shown. The
    // knobs carry tag 1 like every other part a finger should take (the oven's own tag
    // holds the baking's sub-step).
    // clang-format off
    static const LayoutRow<S> rows[] = {
        {.field = &S::momBody,       .image = "MomCare_Cutting_mom_Body.png",        .position = {208, 520}, .idle = Pulse{.factor = {1, 0.985f}, .seconds = 3, .backSeconds = 3, .restSeconds = 0.75}},
        {.field = &S::momFace,       .image = "MomCare_Cutting_mom_face.png",        .position = {168, 740}, .mapping = Local, .scaleBy = Absolute, .parent = &S::momBody, .anchor = {0.5f, 0.7f}},
        {.field = &S::momMouth,      .image = "MomCare_Cutting_main_mouth.png",      .position = {168, 529}, .mapping = Local, .scaleBy = Absolute, .parent = &S::momFace},
        {.field = &S::momEyesClosed, .image = "MomCare_Cutting_close_eye.png",       .position = {168, 529}, .mapping = Local, .scaleBy = Absolute, .parent = &S::momFace, .idle = Blink{.hiddenSeconds = 3, .shownSeconds = 1}},
        {.field = &S::momHand,       .image = "MomCare_Cutting_mom_hand.png",        .position = {2, 580},   .mapping = Local, .scaleBy = Absolute, .parent = &S::momBody, .anchor = {0, 0.5f}},
        {.field = &S::table,         .image = "MomCare_Cutting_table.png",           .position = kCentre,    .mapping = WindowCentre, .scaleBy = Stretch},
        {.field = &S::sidePanel,     .image = "MomCare_Cutting_side_panel.png",      .position = kPanelStart, .mapping = PerAxis},
        {.field = &S::menuIcon1,     .image = "MomCare_Cutting_Icon_apple.png",      .position = kFruitSlots[0], .mapping = Local, .scale = {kIcon, kIcon}, .scaleBy = Absolute, .parent = &S::sidePanel},
        {.field = &S::menuTick1,     .image = "MomCare_Cutting_round.png",           .position = {90, 30},   .mapping = Local, .scale = {0.8f, 0.8f}, .scaleBy = Absolute, .parent = &S::menuIcon1, .visible = false},
        {.field = &S::menuIcon2,     .image = "MomCare_Cutting_Icon_banana.png",     .position = kFruitSlots[1], .mapping = Local, .scale = {kIcon, kIcon}, .scaleBy = Absolute, .parent = &S::sidePanel},
        {.field = &S::menuTick2,     .image = "MomCare_Cutting_round.png",           .position = {90, 30},   .mapping = Local, .scale = {0.8f, 0.8f}, .scaleBy = Absolute, .parent = &S::menuIcon2, .visible = false},
        {.field = &S::menuIcon3,     .image = "MomCare_Cutting_Icon_kiwi.png",       .position = kFruitSlots[2], .mapping = Local, .scale = {kIcon, kIcon}, .scaleBy = Absolute, .parent = &S::sidePanel},
        {.field = &S::menuTick3,     .image = "MomCare_Cutting_round.png",           .position = {90, 30},   .mapping = Local, .scale = {0.8f, 0.8f}, .scaleBy = Absolute, .parent = &S::menuIcon3, .visible = false},
        {.field = &S::menuIcon4,     .image = "MomCare_Cutting_Icon_watermelon.png", .position = kFruitSlots[3], .mapping = Local, .scale = {kIcon, kIcon}, .scaleBy = Absolute, .parent = &S::sidePanel},
        {.field = &S::menuTick4,     .image = "MomCare_Cutting_round.png",           .position = {90, 30},   .mapping = Local, .scale = {0.8f, 0.8f}, .scaleBy = Absolute, .parent = &S::menuIcon4, .visible = false},
        {.field = &S::vegPanel,      .image = "Penel_1.png",                         .position = kPanelStart, .mapping = PerAxis},
        {.field = &S::vegIcon1,      .image = "Icon_veg1.png",                       .position = {94, 595},  .mapping = Local, .scale = {kIcon, kIcon}, .scaleBy = Absolute, .parent = &S::vegPanel},
        {.field = &S::vegIcon2,      .image = "Icon_veg2.png",                       .position = {94, 525},  .mapping = Local, .scale = {kIcon, kIcon}, .scaleBy = Absolute, .parent = &S::vegPanel},
        {.field = &S::vegIcon3,      .image = "Icon_veg3.png",                       .position = {94, 415},  .mapping = Local, .scale = {kIcon, kIcon}, .scaleBy = Absolute, .parent = &S::vegPanel},
        {.field = &S::vegIcon4,      .image = "Icon_veg4.png",                       .position = {94, 305},  .mapping = Local, .scale = {kIcon, kIcon}, .scaleBy = Absolute, .parent = &S::vegPanel},
        {.field = &S::vegIcon5,      .image = "Icon_veg5.png",                       .position = {94, 195},  .mapping = Local, .scale = {kIcon, kIcon}, .scaleBy = Absolute, .parent = &S::vegPanel},
        {.field = &S::vegIcon6,      .image = "Icon_veg6.png",                       .position = {94, 85},   .mapping = Local, .scale = {kIcon, kIcon}, .scaleBy = Absolute, .parent = &S::vegPanel},
        {.field = &S::fruitDish,     .image = "MomCare_Cutting_dish_1.png",          .position = kDishParked},
        {.field = &S::saladDish,     .image = "MomCare_Cutting_dish_2.png",          .position = kDishParked},
        {.field = &S::mealDish,      .image = "MomCare_Cutting_Dish_3.png",          .position = kDishParked},
        {.field = &S::nextButton,    .image = "MomCare_Cutting_next_butoon.png",     .position = kNextButton, .visible = false, .tag = meal_next::kOpenSalad},
        {.field = &S::skipButton,    .image = "MomCare_CuttingSkipButton.png",       .position = kSkipButton, .visible = false, .tag = 1},
        {.field = &S::mouthTarget,   .image = "MomCare_Cutting_next_butoon.png",     .position = kMouthTarget, .scale = {0.6f, 0.6f}, .zOrder = 1000, .opacity = 0},
        {.field = &S::biteProbe,     .image = "MomCare_Cutting_next_butoon.png",     .position = kProbeParked, .scale = {0.6f, 0.6f}, .zOrder = 1000, .opacity = 0},
        {.field = &S::ketchupBottle, .image = "New_ketchup1.png",                    .position = kProbeParked, .scale = {0.6f, 0.6f}, .zOrder = 10},
        {.field = &S::ketchupStream, .image = "sauce1.png",                          .position = {-50, 283}, .mapping = Local, .scaleBy = Absolute, .parent = &S::ketchupBottle, .visible = false},
        {.field = &S::ovenHotspot,   .image = "Panel.png",                           .position = {370, 400}, .scale = {0.4f, 0.3f}, .zOrder = 16, .opacity = 0, .tag = 1},
        {.field = &S::oven,          .image = "Oven1.png",                           .position = {950, 350}, .mapping = PerAxis, .scale = {0.7f, 0.7f}, .zOrder = 15, .tag = 1},
        {.field = &S::ovenDoor,      .image = "Oven2.png",                           .position = {211, 115}, .mapping = Local, .zOrder = 15, .scaleBy = Absolute, .parent = &S::oven},
        {.field = &S::ovenFront,     .image = "Oven3.png",                           .position = {370, 310}, .scale = {0.7f, 0.7f}, .zOrder = 17, .opacity = 0},
        {.field = &S::ovenKnob1,     .image = "Oven_Button1.png",                    .position = {445, 190}, .mapping = Local, .scale = {0.3f, 0.3f}, .zOrder = 15, .scaleBy = Absolute, .parent = &S::oven, .tag = 1},
        {.field = &S::ovenKnob1Cap,  .image = "Oven_Button2.png",                    .position = {85, 88},   .mapping = Local, .scaleBy = Absolute, .parent = &S::ovenKnob1},
        {.field = &S::ovenKnob2,     .image = "Oven_Button3.png",                    .position = {445, 120}, .mapping = Local, .scale = {0.3f, 0.3f}, .zOrder = 15, .scaleBy = Absolute, .parent = &S::oven, .tag = 1},
        {.field = &S::ovenKnob2Cap,  .image = "Oven_Button4.png",                    .position = {85, 88},   .mapping = Local, .scaleBy = Absolute, .parent = &S::ovenKnob2},
    };
    // clang-format on
    layOut<S>(*this, rows);
    // The rows above set no rotation, so this tilt is applied once layOut has filled the member.
    // The hand's loop below depends on its two turns cancelling out: 6.5 degrees one way and 6.5
    // back leave it where it began, so it does not drift however long the screen stays open. One
    // round lasts 4.5 s, a third of it rest.
    vegIcon4->setRotation(35);
    // The mother rocks her hand and rests between the strokes.
    momHand->runAction(act::repeatForever(
        act::sequence({act::rotateBy(1.5, 6.5f), act::rotateBy(1.5, -6.5f), act::delay(1.5)})));
}

}  // namespace cradle
