// What the benchmarks share: an offscreen GL stage that draws the running scene the way a
// window does (renderer into a 640 x 1136 target, then glFinish so the frame is really
// drawn), a window stage that draws it into a real window (SDL2 + GLES2, as the game's
// window runner does, without its pacing), a fresh game engine with every written screen
// registered, and the process's own memory figures.
//
// Threading: main thread only; the stage's EGL context stays current on it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/platform/gl_renderer.hpp"

namespace cradle {

class EglOffscreen;
class GlRenderTarget;
class SdlWindow;

namespace bench {

// Where a benchmark draws its frames: the renderer, on a context the kind of stage makes.
class Stage {
public:
    virtual ~Stage() = default;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // False (with `error()`) when the stage could not be set up on this machine.
    bool ready() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    virtual std::string description() const = 0;
    // Draws the running scene and submits it; `finish` waits until the GPU has drawn it.
    virtual void drawFrame() = 0;
    void finish();
    // Bytes of the pictures on the GPU now.
    std::size_t gpuPictureBytes() const { return renderer_->gpuTextureBytes(); }
    GlRenderer& renderer() { return *renderer_; }

protected:
    explicit Stage(Size window) : window_(window) {}
    // The running scene onto `pixelWidth` x `pixelHeight` pixels of the bound framebuffer.
    void drawScene(int pixelWidth, int pixelHeight);

    Size window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::string error_;
};

// Into a 640 x 1136 target (framebuffer object) of an offscreen context.
class OffscreenStage : public Stage {
public:
    explicit OffscreenStage(Size window = {640, 1136});
    ~OffscreenStage() override;
    std::string description() const override;
    void drawFrame() override;

private:
    std::unique_ptr<EglOffscreen> context_;
    std::unique_ptr<GlRenderTarget> target_;
};

// A window of `window` points on the display, drawn into and shown every frame (the
// window's own events are read and dropped). Needs a display; Xvfb will do.
class WindowStage : public Stage {
public:
    explicit WindowStage(Size window = {640, 1136});
    ~WindowStage() override;
    std::string description() const override;
    void drawFrame() override;

private:
    std::unique_ptr<SdlWindow> sdl_;
};

// Back to a fresh engine: no scene, clock at 0, no audio history, settings in memory, the
// written screens registered (once).
void freshGame();

// The screens `SceneManager` opens that are written (not placeholders), the level menu
// first.
std::vector<std::string> writtenScreens();

// Resident memory of this process now, and its peak so far, in bytes (from /proc/self).
std::size_t residentBytes();
std::size_t peakResidentBytes();

// Thread CPU time in seconds.
double threadCpuSeconds();
double wallSeconds();

double median(std::vector<double> values);
double maximum(const std::vector<double>& values);

}  // namespace bench
}  // namespace cradle
