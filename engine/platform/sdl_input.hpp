// SdlInput: turns SDL2 events into the game's input and life-cycle events, for the
// desktop window runner.
//
// Implemented: the left mouse button and fingers on a direct touch screen become touches
// in window points with the origin at the bottom left (SDL's is at the top left); mouse
// events that SDL synthesizes from touches are ignored, so a finger is one touch, never
// two; each finger keeps one small touch ID while it is down (the lowest free, the mouse
// being a finger of its own). Escape, Backspace and the Android back key (AC Back) are the
// back key, once per release. Minimising and restoring the window (and a phone's
// background and foreground notices) are the background and foreground hooks; closing
// the window is a request to end the run.
// Missing: touchpads (indirect touch devices are ignored: their fingers have no window
// position; the pointer they move arrives as mouse events), other mouse buttons, text
// input.
// Needs: SDL2 2.0.10 or later (touch device types). Set SDL_HINT_TOUCH_MOUSE_EVENTS to "0"
// before SDL_Init as well: then SDL synthesizes no mouse events from touches at all.
#pragma once

#include <SDL_events.h>

#include <map>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform_events.hpp"

namespace cradle {

class SdlInput {
  public:
    // `windowPoints`: the window's size in points (SDL_GetWindowSize), for the flip.
    explicit SdlInput(Size windowPoints) : window_(windowPoints) {}

    void handle(const SDL_Event& event, PlatformEventSink& sink);

    // Whether the application is in the background (minimised) now.
    bool inBackground() const { return inBackground_; }

  private:
    int touchIdFor(SDL_FingerID finger);
    bool idInUse(int id) const;
    void setBackground(bool background, PlatformEventSink& sink);

    Size window_;
    bool mouseDown_ = false;
    int mouseTouchId_ = 0;
    std::map<SDL_FingerID, int> fingers_;
    bool inBackground_ = false;
};

}  // namespace cradle
