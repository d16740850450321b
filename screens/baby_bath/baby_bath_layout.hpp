// The bath screen's own constants, shared by its source files: design points (compress
// mapping unless a name says otherwise), the pictures that change during the visit, and
// the per-toy tables.
#pragma once

#include <array>

#include "engine/core/math.hpp"
#include "shell/swing.hpp"
#include "shell/toolkit/placement.hpp"

namespace cradle::bath {

// Where squares and tools wait when they are not in play.
inline constexpr Vec2 kParkedOutside{2902128, 777};
// Tools slide in from here on the left, and the soap leaves to it.
inline constexpr Vec2 kBottleOffLeft{-820, 155};
inline constexpr Vec2 kBottleOvershoot{350, 155};
inline constexpr Vec2 kBottleRest{320, 155};
inline constexpr Vec2 kSoapOffLeft{-820, 105};
inline constexpr Vec2 kSoapOvershoot{350, 105};
inline constexpr Vec2 kSoapRest{320, 105};

// `washTarget` over the tub (the bubble bath), the head and the body.
inline constexpr Vec2 kTargetOverTub{475, 690};
inline constexpr Vec2 kTargetOnHead{325, 740};
inline constexpr Vec2 kTargetOnBody{320, 565};
inline constexpr float kTargetScaleOverTub = 0.65f;  // times minFactor
inline constexpr float kTargetScaleOnBaby = 0.85f;   // times minFactor

// The bubble bath: the bottle pours from here, its drops fall from and to these.
inline constexpr Vec2 kBottlePouring{485, 615};
inline constexpr Vec2 kDropStart{443, 703};
inline constexpr Vec2 kDropEnd{408, 505};
inline constexpr Vec2 kBottleGoneRight{850, 615};

// The ball, held and thrown up.
inline constexpr Vec2 kBallHeld{320, 578};
inline constexpr Vec2 kBallUp{320, 738};
inline constexpr float kBallScale = 0.495f;  // times minFactor

// The baby breathes: to 0.98 of its height in 2 s and back in 2 s, forever.
inline const Pulse kBreathing{.factor = {1, 0.98f}, .seconds = 2.0, .backSeconds = 2.0};

// The closed eyes blink: hidden 2.5 s, shown 0.5 s, forever.
inline const Blink kBlinking{.hiddenSeconds = 2.5, .shownSeconds = 0.5};

// Points inside `babyBody` (unscaled).
inline constexpr Vec2 kLeftArmAt{129, 176};
inline constexpr Vec2 kRightArmAt{199, 176};
inline constexpr Vec2 kLeftArmAnchor{0.4f, 0.5f};
inline constexpr Vec2 kRightArmAnchor{0.6f, 0.5f};
inline constexpr Vec2 kFistLeftAt{130, 185};
inline constexpr Vec2 kFistRightAt{127, 185};
inline constexpr Vec2 kHairFoamAt{165, 331};
inline constexpr Vec2 kBodyFoamAt{166, 168};
inline constexpr Vec2 kFaceFoamAt{164, 245};

// Rising foam: x from 95 to 525, y from 500 to 555, up to y 950.
inline constexpr int kFoamLeft = 95;
inline constexpr int kFoamWidths = 431;
inline constexpr int kFoamBottom = 500;
inline constexpr int kFoamHeights = 56;
inline constexpr float kFoamTop = 950;

// The lips and the faces they make.
inline constexpr const char* kLipsSmile = "Baby_Bath_lip1.png";
inline constexpr const char* kLipsCalm = "Baby_Bath_lip2.png";
inline constexpr const char* kLipsLaugh = "Baby_Bath_lip3.png";
inline constexpr const char* kLipsCry = "Baby_Bath_lip4.png";

struct ToyRow {
    const char* toyImage;
    Vec2 inBar;
    const char* outlineImage;
    Vec2 inWater;
    Swing rocking;
    const char* foamyImage;
    // The drift: wait `waitBase` + (rand % `waitChoices`) whole seconds, out to the far
    // point, back, the same wait again.
    int waitBase;
    int waitChoices;
    Vec2 farPoint;
    double outSeconds;
    Vec2 backPoint;
    double backSeconds;
    bool mirroredOnTheWayOut;
    const char* playSound;
};

// Toy N at index N - 1.
extern const std::array<ToyRow, 4> kToyRows;

}  // namespace cradle::bath
