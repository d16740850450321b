// The hospital screen's private constants: where the tools come from and go to, and what
// several steps share. Compress design points unless a name says otherwise. Included by
// the screen's own sources only.
#pragma once

#include "screens/hospital/hospital_screen.hpp"
#include "shell/toolkit/hand_hint.hpp"

namespace cradle::hospital_layout {

using S = Hospital_Screen;

// The trolley: where it waits outside the window on the left and where it stands by the
// bed for most steps.
inline constexpr Vec2 kTrolleyAway{-695, 220};
inline constexpr Vec2 kTrolleyByBed{195, 220};
// Where the finger proxy waits before the first drag, and where it goes after a drop:
// outside the window, so that no later move of the same step drops again.
inline constexpr Vec2 kProxyParked{2902128, 777};
inline constexpr Vec2 kProxyAway{1500, 772};
// The mother's mouth, for the pills and the glass dropped into it.
inline constexpr Vec2 kMouthTargetAt{298, 777};
inline constexpr Vec2 kMouth{300, 772};
// The hook of the drip stand, where the target moves for the glucose bottle.
inline constexpr Vec2 kHook{120, 950};
// The bed, the mother and the bed's front edge, before and after the bed is rolled into
// the theatre.
inline constexpr Vec2 kBedAt{417, 455};
inline constexpr Vec2 kBedInTheatre{417, 395};
inline constexpr float kBedInTheatreScale = 0.85f;

// The belly zone of the scan and the wipe, in compress design points: moves outside it
// are ignored entirely. Open bounds.
inline constexpr Rect kBellyZone{275, 360, 325, 365};
// Each rub and each wipe: 84 moves from 0 to 252 and from 255 down to 3.
inline constexpr int kRubsNeeded = 84;
inline constexpr int kRubStep = 3;

// Per-axis: where the celebration bursts.
inline constexpr Vec2 kWindowMiddle{320, 568};

// The hand while the blood-pressure machine is on the arm: at the pump.
inline const HandHint kPumpHint{ScreenPoint::relativeTo(&S::bpMachine, {240, -130}),
                                ScreenPoint::relativeTo(&S::bpMachine, {190, -130}), 0.35};

// Sounds, effects and pictures used by more than one step.
inline constexpr const char* kToolPicked = "10 - tools selcet.mp3";
inline constexpr const char* kCompletion = "completion.mp3";
inline constexpr const char* kHammer = "Hammering_Soung.mp3";
inline constexpr const char* kBalloons = "Balloon1.plist";
inline constexpr const char* kExplosion = "explosion1.plist";
inline constexpr const char* kLipsClosed = "Hospitallip1.png";
inline constexpr const char* kLipsOpen = "Hospitallip2.png";
inline constexpr const char* kLipsAroundSomething = "Hospitallip2_1.png";

}  // namespace cradle::hospital_layout
