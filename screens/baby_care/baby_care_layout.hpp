// The baby-care screen's private constants: its step numbers, tag values, the timer and
// action keys, and the design points the steps share. Only the screen's own files and
// its tests include this.
#pragma once

#include "engine/core/math.hpp"

namespace cradle {

// The steps, by the numbers the screen keeps in `Tool_Index`. 12 and 17 are never used.
namespace care_step {
inline constexpr int kChoice = 1;
inline constexpr int kWashing = 2;
inline constexpr int kWashed = 3;
inline constexpr int kFace = 4;
inline constexpr int kFaceWiped = 5;
inline constexpr int kDirtyDiaper = 6;
inline constexpr int kChooseDiaper = 7;
inline constexpr int kTabs = 8;
inline constexpr int kDiaperOn = 9;
inline constexpr int kChooseToy = 10;
inline constexpr int kToyGiven = 11;
inline constexpr int kPowder = 13;
inline constexpr int kPowdered = 14;
inline constexpr int kStethoscope = 15;
inline constexpr int kListened = 16;
inline constexpr int kEyeCheckTool = 18;
inline constexpr int kEyeCheck = 19;
inline constexpr int kEyesChecked = 20;
inline constexpr int kSyrupBottle = 21;
inline constexpr int kSyrupPouring = 22;
inline constexpr int kSpoon = 23;
inline constexpr int kSyrupFeeding = 24;
inline constexpr int kSyrupGiven = 25;
inline constexpr int kMilkBottle = 26;
inline constexpr int kMilkDrinking = 27;
inline constexpr int kWrapping = 28;
inline constexpr int kWrapped = 29;
inline constexpr int kWeighing = 30;
}  // namespace care_step

// Tag values. Tools and icons: 1 can be picked, 2 picked (the tool follows the finger),
// 3 finished. Cover pieces: 1 open, 2 wrapped. The weight read-out: 1 below 2 kg, 2 from
// 2 kg on.
namespace care_tag {
inline constexpr int kWaiting = 1;
inline constexpr int kPicked = 2;
inline constexpr int kDone = 3;
inline constexpr int kCoverOpen = 1;
inline constexpr int kCoverWrapped = 2;
inline constexpr int kReadingOnes = 1;
inline constexpr int kReadingTwos = 2;
inline constexpr int kCopy = 1000;
// The next button's pending "wait, then show", so that hiding the button can cancel it.
inline constexpr int kPendingShowAction = 7001;
}  // namespace care_tag

namespace care_layout {
// Compress design point far outside the window where the invisible finger square waits
// while no tool is dragged; the drop square inside the baby waits at a local point.
inline constexpr Vec2 kParkedOutside{2902128, 777};
inline constexpr Vec2 kDropProxyParked{99009, 581};
// Per-axis: the bottom bar's five icon places.
inline constexpr Vec2 kIconPlaces[5] = {{70, 135}, {195, 135}, {320, 135}, {445, 135}, {570, 135}};
// Per-axis: where the celebration bursts.
inline constexpr Vec2 kCelebration{320, 568};
inline constexpr float kIconScale = 0.9f;
// Points in the scale's picture: its display, with the title above the reading.
inline constexpr Vec2 kWeightReading{235, 645};
inline constexpr Vec2 kWeightTitle{235, 725};
// Washing and face wiping: each move over the baby takes 3 from the drops' opacity, so
// the 84th leaves them at 3 and ends the step.
inline constexpr int kDropFadePerRub = 3;
inline constexpr int kRubsToClean = 84;
inline constexpr float kIconPulseScale = 0.8f;
}  // namespace care_layout

namespace care_timer {
inline constexpr const char* kCrying = "crying toggle";
inline constexpr const char* kPowderTick = "powder tick";
}  // namespace care_timer

}  // namespace cradle
