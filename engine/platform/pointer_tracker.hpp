// PointerTracker: a browser's touch and mouse events as the game's touches, for the web
// input layer (pure logic, no browser calls, so native tests drive it).
//
// Every finger on the screen and the left mouse button are touches with a small ID of
// their own while they are down (the lowest free one), so several fingers work at once.
// A browser that sees a finger also sends made-up mouse events after it (unless the page
// cancels the touch events, which the web layer does): mouse events while a finger is
// down, and for `kMouseAfterTouchMs` after the last finger went up, are ignored, so a
// tap is one touch, never two. Moves and lifts of fingers that went down elsewhere are
// ignored; `cancelAll` ends every touch held (the page was hidden or lost focus).
//
// Points are window points (origin bottom-left), already mapped by the caller; times are
// the browser's event time stamps in milliseconds.
#pragma once

#include <map>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform_events.hpp"

namespace cradle {

class PointerTracker {
public:
    static constexpr double kMouseAfterTouchMs = 1000;

    enum class MousePhase { Down, Move, Up };

    // One finger's change; `identifier` is the browser's Touch.identifier.
    void touch(TouchPhase phase, long identifier, Vec2 point, double timeMs,
               PlatformEventSink& sink);
    // The left mouse button (other buttons are the caller's to drop).
    void mouse(MousePhase phase, Vec2 point, double timeMs, PlatformEventSink& sink);
    // Cancels every touch that is down, each at its last point.
    void cancelAll(PlatformEventSink& sink);

    // Touches down now (fingers and the mouse).
    int touchesDown() const;

private:
    struct Held {
        int id = 0;
        Vec2 last;
    };
    int lowestFreeId() const;
    bool mouseLooksMadeUp(double timeMs) const;

    std::map<long, Held> fingers_;
    bool mouseDown_ = false;
    Held mouse_;
    double lastTouchMs_ = -1e300;
};

}  // namespace cradle
