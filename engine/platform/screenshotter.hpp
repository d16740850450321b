// Screenshots without a window: the running scene drawn by the GL renderer into an
// offscreen EGL context (Mesa's surfaceless platform works with no display and no GPU)
// and written as a PNG.
//
// For the headless runner's `shot NAME.png` commands:
//
//     std::string error;
//     if (!renderScreenshot(Director::instance(), shotsFolder / name, &error))
//         report(error);  // e.g. "no EGL device: ..." or "cannot write ...: ..."
//
// `renderScreenshot` makes one offscreen context for the process on its first call and
// keeps it (creating a context takes tens of milliseconds); a `Screenshotter` of one's own
// does the same with a lifetime one controls. The picture is the director's window size,
// one pixel per point, drawn over opaque black, y up as on screen (the PNG's top row is
// the top of the window). Drawing never changes game state.
//
// Implemented: everything the renderer draws. Needs: libEGL, libGLESv2, libpng.
// One thread; the offscreen context stays current on it while the screenshotter lives.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/platform/egl_offscreen.hpp"
#include "engine/resources/image.hpp"

namespace cradle {

class Canvas;
class Director;
class GlRenderer;
class GlRenderTarget;

class Screenshotter {
public:
    // Nothing, with `failure` filled in, when no offscreen context or renderer can be made
    // (`failure->noDevice` says whether there is no EGL device at all).
    static std::unique_ptr<Screenshotter> create(EglOffscreen::Failure* failure);
    ~Screenshotter();
    Screenshotter(const Screenshotter&) = delete;
    Screenshotter& operator=(const Screenshotter&) = delete;

    // Draws the director's running scene at its window size and writes `png`. False, with
    // `error` saying why, when the picture cannot be drawn or written.
    bool shoot(const Director& director, const std::filesystem::path& png, std::string* error);

    // Draws whatever `draw` draws onto `pixelWidth` x `pixelHeight` pixels showing
    // `windowPoints`, and returns the pixels (rows from the top). Empty on failure, with
    // `error` saying why.
    Image render(Size windowPoints, int pixelWidth, int pixelHeight, Color4B clear,
                 const std::function<void(Canvas&)>& draw, std::string* error);

    GlRenderer& renderer() { return *renderer_; }
    const EglOffscreen& context() const { return *context_; }

private:
    Screenshotter() = default;
    // Declared first so it goes last: every GL object below needs the context.
    std::unique_ptr<EglOffscreen> context_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<GlRenderTarget> target_;
};

// Draws the running scene of `director` and writes it to `png`, with a screenshotter kept
// for the whole process. False, with `error` saying why, on failure; a failure to make the
// context is remembered and reported again on every later call without retrying.
bool renderScreenshot(const Director& director, const std::filesystem::path& png,
                      std::string* error);

}  // namespace cradle
