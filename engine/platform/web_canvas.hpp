// WebCanvas: the page's <canvas> with a WebGL 1 context for the GL renderer, for the
// browser build.
//
// Implemented: one WebGL 1 context (no alpha, depth, stencil or antialiasing: the
// renderer needs none, and an opaque canvas composites faster), current from creation
// on; the canvas fitted to the window's 9:16 shape in the page's viewport, centred, with
// a drawing buffer of one pixel per device pixel (hi-DPI); fitted again after the page is
// resized or rotated (or zoomed, which changes the device pixel ratio), at the next frame.
// Missing: a lost WebGL context is not restored (the page must be reloaded), full screen.
// Needs: emscripten's HTML5 and WebGL interfaces; a canvas with the id given.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/platform/page_fit.hpp"

namespace cradle {

class WebCanvas {
public:
    // `selector` e.g. "#canvas"; `window` the game's window in points. Nothing, with
    // `error` saying why, when the browser offers no WebGL.
    static std::unique_ptr<WebCanvas> create(const std::string& selector, Size window,
                                             std::string* error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Fits the canvas again when the page changed since the last fit; true when it did.
    bool refitIfNeeded();
    const PageFit& fit() const { return fit_; }
    Size window() const { return window_; }

private:
    WebCanvas() = default;
    void refit();

    std::string selector_;
    Size window_;
    PageFit fit_;
    bool needsFit_ = true;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
};

}  // namespace cradle
