// The baby dress-up screen's private constants and the types of its tables. Included by
// the screen's own sources only.
#pragma once

#include "screens/baby_dressup/baby_dressup_screen.hpp"

namespace cradle {

// What one gender looks like and how its bottom bar is laid out.
struct Baby_DressUp_Screen::GenderLook {
    const char* genderButtonImage;  // the other gender's picture: what a tap turns it into
    const char* hair;
    const char* eyes;
    const char* outfit;  // "%d": the outfit number
    // Per-axis x of each category box (y 58), and its icon (null: left as it is).
    std::array<float, kCategories> categoryBoxX;
    std::array<const char*, kCategories> categoryIcon;
};

// One category: its item icons and worn pictures ("%d": the item number) per gender
// (null: the category does nothing for that gender), the sprite that wears the item, a
// second one that wears the same picture (the right sock), and the item it takes off
// (the hat and the hairband exclude each other).
struct Baby_DressUp_Screen::Category {
    std::array<const char*, 2> iconPattern;
    std::array<const char*, 2> wornPattern;
    Ref<Sprite> Baby_DressUp_Screen::*wearer;
    Ref<Sprite> Baby_DressUp_Screen::*secondWearer = nullptr;
    Ref<Sprite> Baby_DressUp_Screen::*takesOff = nullptr;
};

namespace dressup_layout {

// Per-axis x of the item boxes, and their y lowered and raised.
inline constexpr std::array<float, Baby_DressUp_Screen::kItemsPerCategory> kItemBoxX{92, 206, 320,
                                                                                    434, 548};
inline constexpr float kItemRowLoweredY = 10;
inline constexpr float kItemBarRaisedY = 195;
inline constexpr float kItemBoxRaisedY = 200;
inline constexpr float kCategoryBoxY = 58;
// Local in a box: where its icon sits.
inline constexpr Vec2 kIconInBox{55, 55};
// Local in the body: the boy's cap, and the one cap (item 4) that sits lower.
inline constexpr Vec2 kBoyCapAt{246, 490};
inline constexpr Vec2 kBoyLowCapAt{246, 455};
// The tag of the item row's raising moves, so that a lowering can stop them.
inline constexpr int kRaiseActionTag = 81;

}  // namespace dressup_layout
}  // namespace cradle
