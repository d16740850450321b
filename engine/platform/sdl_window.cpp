// SdlWindow, the desktop window on SDL2 (2.0.10 or later) with an OpenGL ES 2.0 context.
// Implemented: a fixed 9:16 window fitted to the display (or a given size), hi-DPI aware,
// RGBA8 with depth 24 and stencil 8, vsync where offered. Missing: resizing, full screen,
// more than one window.
#include "engine/platform/sdl_window.hpp"

#include <EGL/egl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace cradle {

PixelSize fitPortrait(PixelSize available, float margin) {
    float keep = 1.0f - std::clamp(margin, 0.0f, 0.9f);
    float height = available.height * keep;
    float width = height * 9.0f / 16.0f;
    if (width > available.width * keep) {
        width = available.width * keep;
        height = width * 16.0f / 9.0f;
    }
    return {std::max(1, static_cast<int>(std::floor(width))),
            std::max(1, static_cast<int>(std::floor(height)))};
}

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title,
                                             std::optional<PixelSize> points, Failure* failure) {
    auto fail = [&](bool noDisplay, const std::string& what) -> std::unique_ptr<SdlWindow> {
        if (failure) *failure = {noDisplay, what + ": " + SDL_GetError()};
        return nullptr;
    };
    // A finger gives touch events only, never a second, synthesized mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(true, "no display");
    // A thread holds one current context across GL's window APIs: one left current by EGL
    // (an offscreen screenshot context) would make the window's own be refused.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
        eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    PixelSize size;
    if (points) {
        size = *points;
    } else {
        SDL_Rect usable{0, 0, 640, 1136};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        size = fitPortrait({usable.w, usable.h});
    }

    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window->window_) return fail(false, "the window could not be opened");
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) return fail(false, "no OpenGL ES 2.0 context for the window");
    if (SDL_GL_MakeCurrent(window->window_, window->context_) != 0)
        return fail(false, "the window's OpenGL ES context could not be made current");
    // Vsync where offered; the runner paces the frames itself in any case.
    SDL_GL_SetSwapInterval(1);
    return window;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video part stays up for the rest of the process: quitting it closes the
    // display and unloads the GL driver, which leaves the driver's own allocations behind
    // as leaks no one can free. A process opens its window once in any case.
}

Size SdlWindow::points() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

PixelSize SdlWindow::drawablePixels() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

void SdlWindow::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace cradle
