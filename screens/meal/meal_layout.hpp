// The meal screen's private constants: design points shared by its files.
//
// Units: design points of the 640 x 1136 canvas (the mapping is named beside each),
// seconds.
#pragma once

#include "engine/core/math.hpp"

namespace cradle::meal_layout {

// Every mouth coordinate of the screen is moved by this much.
inline constexpr Vec2 kMouthOffset{15, 15};

// Per-axis: the side and ingredient panels off-screen right, where they start, and in.
inline constexpr Vec2 kPanelStart{890, 620};
inline constexpr Vec2 kPanelOut{910, 620};
inline constexpr Vec2 kPanelIn{510, 620};

// Compress: where dishes wait before they come in and go when they are done.
inline constexpr Vec2 kDishOffLeft{-415, 315};
// Compress: far outside the window, for sprites not in play.
inline constexpr Vec2 kDishParked{185000, 315};
inline constexpr Vec2 kProbeParked{190001, 836};

// Compress: the invisible square at the mouth (191, 836) plus the mouth offset.
inline constexpr Vec2 kMouthTarget{191 + kMouthOffset.x, 836 + kMouthOffset.y};

// Compress: the next and skip buttons.
inline constexpr Vec2 kNextButton{510, 190};
inline constexpr Vec2 kSkipButton{510, 170};

// Per-axis: where the ribbons of the finale fall from.
inline constexpr Vec2 kRibbonPoint{320, 968};

// The scale every fruit icon has, and the drinks' and dishes' icons.
inline constexpr float kFruitIconScale = 1.15f;
inline constexpr float kDrinkIconScale = 1.125f;
// The dish icons grow in to this scale.
inline constexpr float kDishIconScale = 1.25f;

// Local points of the side panel's four slots in each menu.
inline constexpr Vec2 kFruitSlots[4] = {{127, 655}, {127, 485}, {127, 315}, {127, 135}};
inline constexpr Vec2 kDishSlots[3] = {{127, 600}, {127, 390}, {127, 180}};
inline constexpr Vec2 kDrinkSlots[4] = {{127, 621}, {127, 456}, {127, 291}, {127, 126}};

// The dish menu's panel is squeezed.
inline constexpr Vec2 kDishMenuPanelScale{0.85f, 0.8f};

}  // namespace cradle::meal_layout

// What the screen's files play and show alike.
namespace cradle::meal_assets {
inline constexpr const char* kToolSound = "tools_selcet.mp3";
inline constexpr const char* kSparkle = "successSparkle_small.plist";
inline constexpr const char* kDoneBurst = "Complete_TaskPlist.plist";
inline constexpr const char* kMouthShut = "MomCare_Cutting_main_mouth.png";
}  // namespace cradle::meal_assets
