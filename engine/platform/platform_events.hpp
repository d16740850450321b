// Where a platform layer's input and life-cycle events go (the SDL and the web input
// layers alike): touches in window points with the origin at the bottom left, the back
// key, background / foreground and the request to end the run.
#pragma once

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"

namespace cradle {

class PlatformEventSink {
public:
    virtual ~PlatformEventSink() = default;
    // `windowPoint` in window points, origin bottom-left.
    virtual void touch(TouchPhase phase, int id, Vec2 windowPoint) = 0;
    virtual void backKey() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual void closeRequested() = 0;
};

}  // namespace cradle
