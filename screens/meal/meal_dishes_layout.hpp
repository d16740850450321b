// The private constants of the sandwich, the pizza and its oven, the burger and the
// blender juice: where their pieces start, land and go.
//
// Units: design points of the 640 x 1136 canvas (the mapping is named beside each;
// "local" points are in the parent sprite's own space, unscaled), seconds, degrees
// (positive clockwise).
#pragma once

#include <optional>

#include "engine/core/math.hpp"
#include "screens/meal/mom_eating_screen.hpp"

namespace cradle {

// One slot of the ingredient panel as a dish sets it: its picture, its place in the
// panel's space, its scale and turn, and the scale its press dips to.
struct MomEating_Screen::IngredientSlot {
    const char* image;
    Vec2 position;
    float scale;
    // Unset: the turn it already has.
    std::optional<float> rotation;
    float pressedScale;
};

}  // namespace cradle

namespace cradle::meal_dishes {

using IngredientSlot = MomEating_Screen::IngredientSlot;

// Per-axis: the ingredient panel on its way in (it overshoots to here, then settles at
// the side panel's place), and where it waits after the pizza has gone into the oven.
inline constexpr Vec2 kVegPanelOvershoot{540, 620};
inline constexpr Vec2 kVegPanelBesideOven{760, 620};

// --- sandwich ------------------------------------------------------------------------------
// Compress: the dish and the bread come in from here.
inline constexpr Vec2 kSandwichDishStart{-395, 315};
inline constexpr Vec2 kSandwichDishIn{235, 315};
inline constexpr Vec2 kBreadStart{-395, 330};
inline constexpr Vec2 kBreadIn{235, 330};
// Compress: the dish while the sandwich is cut.
inline constexpr Vec2 kSandwichDishCut{200, 315};
// Local to the bread: where the ingredients wait, above the window.
inline constexpr float kWaitingAbove = 2000;

// --- pizza ------------------------------------------------------------------------------------
// Compress.
inline constexpr Vec2 kPizzaDishStart{-415, 320};
inline constexpr Vec2 kPizzaDishIn{245, 320};
inline constexpr Vec2 kPizzaStart{-445, 325};
inline constexpr Vec2 kPizzaIn{245, 325};
inline constexpr Vec2 kPizzaOnDish{215, 325};
inline constexpr Vec2 kKetchupWaiting{535, 235};
inline constexpr Vec2 kKetchupPouring{335, 405};
inline constexpr Vec2 kKetchupGone{785, 235};
inline constexpr Vec2 kDishBesideOven{45, 315};
inline constexpr Vec2 kPizzaBesideOven{45, 325};
inline constexpr Vec2 kOvenIn{400, 350};
inline constexpr Vec2 kOvenGone{900, 350};
inline constexpr Vec2 kDishInOven{375, 350};
inline constexpr Vec2 kPizzaInOven{375, 357};
inline constexpr Vec2 kDishToTable{320, 330};
inline constexpr Vec2 kPizzaToTable{320, 340};
inline constexpr Vec2 kFinalDish{320, 330};
inline constexpr Vec2 kPizzaLeftHalf{286, 335};
inline constexpr Vec2 kPizzaRightHalf{354, 335};
// The tag of the baked copy of the pizza while it bakes.
inline constexpr int kBakedCopyTag = 55555;

// --- burger -------------------------------------------------------------------------------------
// Compress.
inline constexpr Vec2 kBurgerDishStart{-415, 315};
inline constexpr Vec2 kBurgerDishIn{215, 315};
inline constexpr Vec2 kBunStart{-430, 360};
inline constexpr Vec2 kBunIn{200, 360};
inline constexpr Vec2 kBowlStart{-415, 500};
inline constexpr Vec2 kBowlAtBun{185, 500};
inline constexpr Vec2 kBurgerHalvesAt{320, 380};
// Local to the bun: every layer but the mayonnaise drops in along this x.
inline constexpr float kLayerX = 325;
inline constexpr Vec2 kTopBunLanding{290, 375};

// --- blender juice -------------------------------------------------------------------------------
// Compress.
inline constexpr Vec2 kBlenderStart{-700, 305};
inline constexpr Vec2 kBlenderIn{150, 305};
inline constexpr Vec2 kBlenderGone{-500, 305};
inline constexpr Vec2 kGlassAt{500, 305};
inline constexpr Vec2 kGlassAtMouth{180, 740};
inline constexpr Vec2 kGlassGone{-500, 740};
// Local to the blender: the lid lying on the table, and closed on the jar.
inline constexpr Vec2 kLidOpen{340, -145};
inline constexpr Vec2 kLidClosed{120, 235};

}  // namespace cradle::meal_dishes
