// The mother's dress-up private table and constants.
#pragma once

#include <string>

#include "screens/mother_dressup/dressup_screen.hpp"

namespace cradle {

struct DressUp_Screen::ListKind {
    int list;
    // 1 once this list has made its first-show scroll.
    const char* loadKey;
    // "%d": the button's number, from 1.
    const char* buttonImage;
    int count;
    // Points between two buttons, and the height of the scrolling content.
    float step;
    float contentHeight;
    std::vector<Ref<ImageButton>> DressUp_Screen::*buttons;
    void (DressUp_Screen::*onTap)(ImageButton&, TouchEventKind);
    // The part of the mother a tap changes, and its picture ("%d": the button's number).
    Ref<Sprite> DressUp_Screen::*wearer;
    const char* wornImage;
};

namespace mother_dressup {
// The pattern with its "%d" replaced by `number`.
inline std::string numbered(const char* pattern, int number) {
    std::string text = pattern;
    auto at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

// The mother's layers are full-frame pictures laid at the centre of her container.
inline constexpr Vec2 kMotherFrameCentre{320, 568};
// Per-axis y of the dress, purse and sandal icons (x 80).
inline constexpr float kIconY[] = {370, 235, 100};
// In the side panel: each list's viewport, where it stands, and button 1 in its content.
inline constexpr Size kListViewport{300, 860};
inline constexpr Vec2 kListAt{0, 35};
inline constexpr Vec2 kFirstButtonAt{140, 230};
// The first-show scroll: the whole length in 3 s; touch comes back after 2 s.
inline constexpr double kFirstShowScrollSeconds = 3.0;
inline constexpr double kFirstShowTouchOffSeconds = 2.0;
// The purse hand's turn, each way.
inline constexpr float kPurseTurnDegrees = 5;
inline constexpr double kPurseTurnSeconds = 0.35;
}  // namespace mother_dressup

}  // namespace cradle
