// Headless screenshots: EGL offscreen context + GL renderer + PNG.
// Implemented: the running scene at the window size, one pixel per point.
// Missing: hi-DPI screenshots through `shoot` (use `render` with a larger pixel size).
// Needs: libEGL, libGLESv2, libpng.
#include "engine/platform/screenshotter.hpp"

#include <cmath>

#include "engine/core/director.hpp"
#include "engine/platform/gl_render_target.hpp"
#include "engine/platform/gl_renderer.hpp"
#include "engine/platform/png_writer.hpp"

namespace cradle {

std::unique_ptr<Screenshotter> Screenshotter::create(EglOffscreen::Failure* failure) {
    EglOffscreen::Failure ignored;
    if (!failure) failure = &ignored;
    auto shooter = std::unique_ptr<Screenshotter>(new Screenshotter());
    // The context comes first because the renderer's GL calls need one that is current.
    shooter->context_ = EglOffscreen::create(failure);
    if (!shooter->context_) return nullptr;
    std::string error;
    shooter->renderer_ = GlRenderer::create(&error);
    if (!shooter->renderer_) {
        // A context was made, so a device exists and the failure is the renderer's; the message
        // names the context to show which driver refused.
        failure->noDevice = false;
        failure->message = shooter->context_->description() + ": " + error;
        return nullptr;
    }
    return shooter;
}

// GL names are deleted in whichever context is current, so this one is made current before the
// target and renderer go. `context_` is null when `create` gave up early.
Screenshotter::~Screenshotter() {
    if (context_) context_->makeCurrent();
    target_.reset();
    renderer_.reset();
}

Image Screenshotter::render(Size windowPoints, int pixelWidth, int pixelHeight, Color4B clear,
                            const std::function<void(Canvas&)>& draw, std::string* error) {
    if (!context_->makeCurrent()) {
        if (error) *error = "the offscreen context cannot be made current";
        return {};
    }
    // The target is kept between calls and remade only when the pixel size changes. The old one is
    // released first, and if creation fails `target_` stays null, so the next call tries again.
    if (!target_ || target_->width() != pixelWidth || target_->height() != pixelHeight) {
        target_.reset();
        target_ = GlRenderTarget::create(pixelWidth, pixelHeight, error);
        if (!target_) return {};
    }
    target_->bind();
    renderer_->beginFrame(windowPoints, pixelWidth, pixelHeight, clear);
    if (draw) draw(*renderer_);
    renderer_->endFrame();
    return target_->readPixels();
}

bool Screenshotter::shoot(const Director& director, const std::filesystem::path& png,
                          std::string* error) {
    Size window = director.winSize();
    // Rounded to the nearest pixel, so a 320.5 point wide window gives 321 pixels, while the
    // renderer still gets the unrounded size.
    auto width = static_cast<int>(std::lround(window.width));
    auto height = static_cast<int>(std::lround(window.height));
    Image image = render(
        window, width, height, Color4B{0, 0, 0, 255},
        [&](Canvas& canvas) { director.draw(canvas); }, error);
    if (image.empty()) return false;
    return writePng(png, image, error);
}

bool renderScreenshot(const Director& director, const std::filesystem::path& png,
                      std::string* error) {
    // Both statics are initialised on the first call only, `failure` before `shooter` because
    // `create` writes into it. A null `shooter` therefore stays null, and `failure` keeps the
    // reason for later calls.
    static EglOffscreen::Failure failure;
    static std::unique_ptr<Screenshotter> shooter = Screenshotter::create(&failure);
    if (!shooter) {
        if (error) *error = "cannot take screenshots: " + failure.message;
        return false;
    }
    return shooter->shoot(director, png, error);
}

}  // namespace cradle
