// The bedtime screen's private constants: the bottles' paths and the points the steps
// use. Included by the screen's own sources only.
#pragma once

#include "screens/baby_sleep/baby_sleeping_screen.hpp"

namespace cradle {

// What a bottle does for its baby. Where it waits and drinks belongs to the cot and the
// babies, so those are compress design points like theirs; where it comes from is a
// per-axis point, which stays outside the window on every shape.
struct Baby_Sleeping_Screen::BottleRun {
    Ref<Sprite> Baby_Sleeping_Screen::*bottle;
    Ref<Sprite> Baby_Sleeping_Screen::*milk;
    Ref<Sprite> Baby_Sleeping_Screen::*target;
    Vec2 offScreen;  // per-axis: where it comes from and goes back to
    Vec2 overshoot;  // compress: where it lands before settling
    Vec2 rest;       // compress: where it waits, and where it returns after feeding
    Vec2 atMouth;    // compress: where it stands while the baby drinks
};

namespace sleep_layout {

using S = Baby_Sleeping_Screen;

// Each bottle comes in from its own side and leaves the same way.
inline const S::BottleRun kBoyBottleRun{&S::bottleOne, &S::milkOne,  &S::targetOne, {-820, 205},
                                        {270, 205},    {240, 205},   {200, 356}};
inline const S::BottleRun kGirlBottleRun{&S::bottleTwo, &S::milkTwo, &S::targetTwo, {820, 205},
                                         {430, 205},    {400, 205},  {429, 345}};

// Compress design points: the two mouths, the music box and the lamp (where the targets
// go in the hint steps); the blanket's two ends (where the targets wait in the blanket
// step), the blanket before and after it is pulled up, and where the squares wait when
// nothing is dragged.
inline constexpr Vec2 kBoyMouth{197, 425};
inline constexpr Vec2 kGirlMouth{430, 413};
inline constexpr Vec2 kMusicBoxTarget{445, 875};
inline constexpr Vec2 kLampTarget{568, 875};
inline constexpr Vec2 kBlanketLowerEnd{325, 215};
inline constexpr Vec2 kBlanketUpperEnd{325, 380};
inline constexpr Vec2 kBlanketDown{315, 135};
inline constexpr Vec2 kBlanketUp{315, 265};
inline constexpr Vec2 kParkedOutside{2902128, 777};

// The teat is a little above the finger (design points, times `minFactor`).
inline constexpr Vec2 kTeatAboveFinger{0, 50};

}  // namespace sleep_layout
}  // namespace cradle
