// The hand hint: where the pointing hand shuttles to show the next thing to do.
//
// One row of a screen's hint table: the hand is placed at `from`, shown, and moves to
// `to` and back forever, `secondsEachWay` each way; `mirrored` turns it to point the
// other way. The points are resolved when the hint is shown (`ScreenBase::showHint`),
// so a hint can follow a sprite that has moved since the table was written.
//
// Units: seconds.
#pragma once

#include "shell/toolkit/points.hpp"

namespace cradle {

struct HandHint {
    ScreenPoint from{};
    ScreenPoint to{};
    double secondsEachWay = 1.0;
    bool mirrored = false;
};

}  // namespace cradle
