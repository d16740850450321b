// WebInput: the browser's events as the game's input and life cycle, for the browser
// build.
//
// Implemented: touches on the canvas (several fingers) and the left mouse button as the
// game's touches, through PointerTracker (no doubled touch from the mouse events a
// browser makes up after a finger; the touch events are cancelled, so the page neither
// scrolls nor zooms under a finger); a mouse button held while the pointer leaves the
// canvas still ends its touch; Escape and Backspace, and the browser's back button or
// back gesture, are the back key; the page hidden / shown (another tab, a phone's home
// button) is background / foreground, and every touch held is cancelled on hiding.
// Missing: pointer events of pens (they arrive as mouse or touch events), keys other
// than the back keys, the browser's own back navigation (the page keeps one history
// entry of its own to catch the gesture: see cradle_platform.js).
// Needs: emscripten's HTML5 API; the canvas placed by WebCanvas (its fit maps points).
#pragma once

#include <string>

#include "engine/platform/platform_events.hpp"
#include "engine/platform/pointer_tracker.hpp"
#include "engine/platform/web_canvas.hpp"

namespace cradle {

class WebInput {
public:
    // Starts listening; the canvas and the sink must outlive the input.
    WebInput(const std::string& canvasSelector, const WebCanvas& canvas, PlatformEventSink& sink);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    bool inBackground() const { return inBackground_; }
    // Touches that began since the start (fingers and mouse), for tests that check a tap
    // is one touch.
    int touchesStarted() const { return touchesStarted_; }

    // The browser's back navigation (cradle_platform.js calls it through the module).
    void backNavigation();

    // Event entry points for the HTML5 callbacks (internal).
    void onTouch(int eventType, const void* event);
    void onMouse(int eventType, const void* event);
    void onKey(const void* event);
    void onVisibility(bool hidden);

private:
    class CountingSink;
    void listen(bool on);
    Vec2 toWindow(double clientX, double clientY) const;

    std::string selector_;
    const WebCanvas& canvas_;
    PlatformEventSink& sink_;
    PointerTracker tracker_;
    bool inBackground_ = false;
    int touchesStarted_ = 0;
};

// The input listening now (one at a time), or none.
WebInput* currentWebInput();

}  // namespace cradle
