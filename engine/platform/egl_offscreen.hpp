// An OpenGL ES 2.0 context with no window, for headless screenshots and rendering tests.
//
// Implemented: Mesa's surfaceless platform (EGL_MESA_platform_surfaceless through
// eglGetPlatformDisplayEXT), which needs no display server and no GPU (llvmpipe draws on
// the CPU); failing that, the default EGL display with a 1 x 1 pbuffer. Drawing goes into a
// `GlRenderTarget` (framebuffer object), never into the surface.
// Missing: sharing objects between contexts; more than one thread.
// Needs: EGL 1.4 or later, and a driver with OpenGL ES 2.0.
//
// The context is made current on creation and stays current until it is destroyed; GL
// objects made while it is current must be deleted before it goes. The EGL display is
// initialised once and kept for the life of the process (it is shared with any other EGL
// user in the process, and terminating it would unload the driver under them).
#pragma once

#include <memory>
#include <string>

namespace cradle {

class EglOffscreen {
public:
    struct Failure {
        // True when no EGL display could be opened at all (no driver, no device); a
        // display that opens but cannot give a GLES2 context is a real failure.
        bool noDevice = false;
        std::string message;
    };

    // A new context, current on return; nothing, and `failure` filled in, when none works.
    static std::unique_ptr<EglOffscreen> create(Failure* failure);
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    bool makeCurrent();
    // "surfaceless" or "default display", and the GL renderer's name, for reports.
    std::string description() const;

private:
    EglOffscreen() = default;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace cradle
