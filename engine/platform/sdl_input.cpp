// SdlInput, SDL2 events (2.0.10 or later) to the game's touches, back key and life cycle.
// Implemented: left mouse button and direct-touch fingers as touches with the origin
// flipped to the bottom left, no double touch from SDL's synthesized mouse events, the
// back keys, minimise/restore and close. Missing: touchpads, other buttons, text input.
#include "engine/platform/sdl_input.hpp"

#include <SDL.h>

namespace cradle {
namespace {

bool isTouchpad(SDL_TouchID device) {
    // SDL knows its touch devices only while its video part runs (events made up without
    // it, as in tests, come from no known device).
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

bool SdlInput::idInUse(int id) const {
    if (mouseDown_ && mouseTouchId_ == id) return true;
    for (const auto& [finger, used] : fingers_)
        if (used == id) return true;
    return false;
}

int SdlInput::touchIdFor(SDL_FingerID finger) {
    auto found = fingers_.find(finger);
    if (found != fingers_.end()) return found->second;
    int id = 0;
    while (idInUse(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlInput::setBackground(bool background, PlatformEventSink& sink) {
    // Minimise notices can repeat (a window event and an application event); the hooks
    // run once per change.
    if (background == inBackground_) return;
    inBackground_ = background;
    if (background)
        sink.enterBackground();
    else
        sink.enterForeground();
}

void SdlInput::handle(const SDL_Event& event, PlatformEventSink& sink) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto& button = event.button;
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
            Vec2 point{static_cast<float>(button.x), window_.height - static_cast<float>(button.y)};
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                if (mouseDown_) return;
                int id = 0;
                while (idInUse(id)) ++id;
                mouseTouchId_ = id;
                mouseDown_ = true;
                sink.touch(TouchPhase::Began, mouseTouchId_, point);
            } else {
                if (!mouseDown_) return;
                mouseDown_ = false;
                sink.touch(TouchPhase::Ended, mouseTouchId_, point);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            const auto& motion = event.motion;
            if (motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
            sink.touch(
                TouchPhase::Moved, mouseTouchId_,
                {static_cast<float>(motion.x), window_.height - static_cast<float>(motion.y)});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto& finger = event.tfinger;
            if (isTouchpad(finger.touchId)) return;
            // Finger positions are 0..1 across the window, from its top left.
            Vec2 point{finger.x * window_.width, (1.0f - finger.y) * window_.height};
            if (event.type == SDL_FINGERDOWN) {
                sink.touch(TouchPhase::Began, touchIdFor(finger.fingerId), point);
                return;
            }
            auto found = fingers_.find(finger.fingerId);
            // A move or a lift of a finger that went down before the window saw it.
            if (found == fingers_.end()) return;
            if (event.type == SDL_FINGERMOTION) {
                sink.touch(TouchPhase::Moved, found->second, point);
            } else {
                int id = found->second;
                fingers_.erase(found);
                sink.touch(TouchPhase::Ended, id, point);
            }
            return;
        }
        case SDL_KEYUP: {
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) sink.backKey();
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) setBackground(true, sink);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) setBackground(false, sink);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true, sink);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false, sink);
            return;
        case SDL_QUIT:
            sink.closeRequested();
            return;
        default:
            return;
    }
}

}  // namespace cradle
