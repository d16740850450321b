// SdlWindow: the desktop window, through SDL2, with an OpenGL ES 2.0 context to draw in.
//
// Implemented: one window with an OpenGL ES 2.0 context (8 bits each of red, green, blue
// and alpha, a 24-bit depth and an 8-bit stencil buffer, no multisampling), hi-DPI aware
// (the window is sized in points; the drawable may have more pixels), vsync where the
// driver offers it; a fixed size, by default the largest 9:16 portrait that fits the
// display's usable area with a margin. Touches from the mouse synthesized by SDL are
// switched off before SDL starts (see SdlInput).
// Missing: resizing (screens lay themselves out once, for the size they were built at),
// full screen, more than one window.
// Needs: SDL2 2.0.10 or later, a display (X11 or Wayland) and a driver with OpenGL ES 2.0.
//
// The context is current from creation until the window is destroyed. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"

struct SDL_Window;

namespace cradle {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The largest 9:16 size that fits `available` with `margin` (0..1) of it kept free.
PixelSize fitPortrait(PixelSize available, float margin = 0.1f);

class SdlWindow {
  public:
    struct Failure {
        bool noDisplay = false;  // no video device at all (no X11 or Wayland display)
        std::string message;
    };

    // Opens the window (`points`, or the fitted portrait when absent) and makes its context
    // current; nothing, with `failure` filled in, when that cannot be done.
    static std::unique_ptr<SdlWindow> create(const std::string& title,
                                             std::optional<PixelSize> points, Failure* failure);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The window's size in points (the game's window size), and in drawable pixels.
    Size points() const;
    PixelSize drawablePixels() const;
    // Shows what was drawn.
    void present();
    SDL_Window* handle() const { return window_; }

  private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace cradle
