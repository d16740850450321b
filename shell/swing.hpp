// A limb, a toy or a sign that rocks back and forth forever, as layout tables note it
// beside a sprite ("swings forever: -5 degrees in 1 s, +5 degrees in 1 s"). Each half is
// a rotate-by, so the sprite rocks between its rest angle and rest + `degrees`.
//
// Units: degrees (positive turns clockwise), seconds.
#pragma once

#include "engine/actions/actions.hpp"

namespace cradle {

struct Swing {
    float degrees;
    double seconds;
    float backDegrees;
    double backSeconds;
};

Ref<Action> swingForever(const Swing& swing);

}  // namespace cradle
