// The hospital screen's private constants: the places tools come from and go to, shared
// by the activity files. Compress design points unless a name says otherwise.
#pragma once

#include "engine/core/math.hpp"

namespace cradle::hospital_layout {

// The trolley: where it waits outside the window on the left and where it stands by the
// bed for most steps.
inline constexpr Vec2 kTrolleyAway{-695, 220};
inline constexpr Vec2 kTrolleyByBed{195, 220};
// Where the finger proxy goes after a drop: outside the window, so that no later move of
// the same step drops again.
inline constexpr Vec2 kProxyAway{1500, 772};
// Where the mother's mouth is, for the tools dropped into it.
inline constexpr Vec2 kMouth{300, 772};
// The bed, the mother and the bed's front edge, before and after the bed is rolled into
// the theatre.
inline constexpr Vec2 kBedAt{417, 455};
inline constexpr Vec2 kBedInTheatre{417, 395};
inline constexpr float kBedInTheatreScale = 0.85f;
// The belly zone of the scan and the wipe, in design points scaled per axis: moves
// outside it are ignored entirely. Open bounds.
inline constexpr float kBellyLeft = 275;
inline constexpr float kBellyRight = 600;
inline constexpr float kBellyBottom = 360;
inline constexpr float kBellyTop = 725;
// Per-axis: where the celebration bursts.
inline constexpr Vec2 kWindowMiddle{320, 568};

// Sounds used by more than one step.
inline constexpr const char* kToolPicked = "10 - tools selcet.mp3";
inline constexpr const char* kCompletion = "completion.mp3";
inline constexpr const char* kBalloons = "Balloon1.plist";
inline constexpr const char* kExplosion = "explosion1.plist";
inline constexpr const char* kLipsClosed = "Hospitallip1.png";

}  // namespace cradle::hospital_layout
