// Offscreen OpenGL ES 2.0 through EGL.
// Implemented: Mesa surfaceless display, else the default display with a pbuffer.
// Missing: shared contexts, threads. Needs: libEGL 1.4+, a GLES2 driver (Mesa llvmpipe does).
#include "engine/platform/egl_offscreen.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

namespace cradle {
namespace {

std::string hex(EGLint code) {
    // Sixteen bytes are ample: the prefix, at most eight digits of a 32-bit value and the
    // terminator take eleven. Codes are padded to four digits, so 12289 prints as 0x3001.
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(code));
    return text;
}

// Finds a whole name in a space-separated extension list. A plain substring test would also accept
// a longer name that merely contains the wanted one, so both neighbours of a match must be a space
// or an end of the list. A null list, which eglQueryString returns on failure, counts as having no
// extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        bool startsWord = p == list || p[-1] == ' ';
        bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

// Displays are initialised once and never terminated: EGL hands the same display to every
// caller in the process (a window backend may use it too), and terminating it would end
// it for all of them and unload the driver under their feet.
bool initializeDisplay(EGLDisplay display) {
    if (display == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    return eglInitialize(display, &major, &minor) == EGL_TRUE;
}

}  // namespace

// Plain handles without a destructor of their own: until `create` hands the state to an
// EglOffscreen, its failure paths must release them by hand; afterwards ~EglOffscreen does.
struct EglOffscreen::State {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    std::string platform;
};

// Tries the surfaceless platform, then the default display, and collects in `tried` why each was
// passed over. On success the new context is left current on the calling thread, replacing the one
// bound there before. On failure it returns null and fills `failure`, where `noDevice` tells a
// machine without a usable display from a driver that failed later.
std::unique_ptr<EglOffscreen> EglOffscreen::create(Failure* failure) {
    Failure ignored;
    if (!failure) failure = &ignored;
    auto state = std::make_unique<State>();
    std::string tried;

    // Asked without a display, EGL lists the client extensions, which are known before any display
    // is initialised.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") &&
        hasExtension(clientExtensions, "EGL_EXT_platform_base")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) tried += "eglGetPlatformDisplayEXT is missing; ";
        if (getPlatformDisplay) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (initializeDisplay(display)) {
                state->display = display;
                state->platform = "surfaceless";
            } else {
                tried += "the surfaceless display did not initialise (EGL error " +
                         hex(eglGetError()) + "); ";
            }
        }
    } else {
        tried += "EGL has no surfaceless platform; ";
    }
    if (state->display == EGL_NO_DISPLAY) {
        EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (initializeDisplay(display)) {
            state->display = display;
            state->platform = "default display";
        } else {
            tried +=
                "the default display did not initialise (EGL error " + hex(eglGetError()) + ")";
        }
    }
    if (state->display == EGL_NO_DISPLAY) {
        failure->noDevice = true;
        failure->message = "no EGL device: " + tried;
        return nullptr;
    }

    // From here on every failure is a broken driver, not a missing one.
    auto fail = [&](const std::string& what) {
        failure->noDevice = false;
        // The error code is read before the surface is destroyed, because each EGL call overwrites
        // the last error.
        failure->message =
            "EGL " + state->platform + ": " + what + " (EGL error " + hex(eglGetError()) + ")";
        if (state->surface != EGL_NO_SURFACE) eglDestroySurface(state->display, state->surface);
        return nullptr;
    };

    // The bound API is per-thread state that decides which kind of context eglCreateContext makes;
    // other code on this thread may have bound desktop OpenGL.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("OpenGL ES is not offered");
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // Finding no match is still a successful call with a count of zero, so that case is handled
    // separately below.
    if (!eglChooseConfig(state->display, configAttributes, &config, 1, &configCount)) {
        return fail("choosing a configuration failed");
    }
    const char* displayExtensions = eglQueryString(state->display, EGL_EXTENSIONS);
    if (configCount == 0) {
        if (!hasExtension(displayExtensions, "EGL_KHR_no_config_context")) {
            return fail("no configuration offers OpenGL ES 2.0 with 8-bit RGBA");
        }
        config = EGL_NO_CONFIG_KHR;
    }

    bool surfaceless = hasExtension(displayExtensions, "EGL_KHR_surfaceless_context");
    if (!surfaceless) {
        // A context can be made without a configuration, but a pbuffer cannot.
        if (config == EGL_NO_CONFIG_KHR) return fail("no configuration for a pbuffer");
        // One pixel is enough: the surface is there because this driver cannot make a context
        // current without one.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        state->surface = eglCreatePbufferSurface(state->display, config, pbufferAttributes);
        if (state->surface == EGL_NO_SURFACE) return fail("creating a pbuffer failed");
    }

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    state->context = eglCreateContext(state->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (state->context == EGL_NO_CONTEXT) return fail("creating an OpenGL ES 2.0 context failed");
    if (!eglMakeCurrent(state->display, state->surface, state->surface, state->context)) {
        eglDestroyContext(state->display, state->context);
        return fail("making the context current failed");
    }

    auto offscreen = std::unique_ptr<EglOffscreen>(new EglOffscreen());
    offscreen->state_ = std::move(state);
    return offscreen;
}

EglOffscreen::~EglOffscreen() {
    if (!state_) return;
    // EGL puts off destroying a context while it is current, so it is unbound first. Another
    // context current on this thread is left alone.
    if (eglGetCurrentContext() == state_->context) {
        eglMakeCurrent(state_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(state_->display, state_->context);
    if (state_->surface != EGL_NO_SURFACE) eglDestroySurface(state_->display, state_->surface);
}

// Needed again whenever other code has bound its own context on this thread. With a surfaceless
// context `surface` is still EGL_NO_SURFACE, which the driver then accepts.
bool EglOffscreen::makeCurrent() {
    return eglMakeCurrent(state_->display, state_->surface, state_->surface, state_->context);
}

std::string EglOffscreen::description() const {
    const char* renderer = nullptr;
    // glGetString answers for whichever context is current, so the renderer is asked only when
    // that is this one; otherwise the text reads, for example, "EGL surfaceless, unknown
    // renderer".
    if (eglGetCurrentContext() == state_->context) {
        renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    }
    return "EGL " + state_->platform + ", " + (renderer ? renderer : "unknown renderer");
}

}  // namespace cradle
