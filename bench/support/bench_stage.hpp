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

// Where a benchmark draws its frames.
class Stage {
public:
    virtual ~Stage() = default;
    // False (with `error()`) when the stage could not be set up on this machine.
    virtual bool ready() const = 0;
    virtual const std::string& error() const = 0;
    virtual std::string description() const = 0;
    // Draws the running scene and submits it; `finish` waits until the GPU has drawn it.
    virtual void drawFrame() = 0;
    virtual void finish() = 0;
    // Bytes of the pictures on the GPU now.
    virtual std::size_t gpuPictureBytes() const = 0;
};

class OffscreenStage : public Stage {
public:
    explicit OffscreenStage(Size window = {640, 1136});
    ~OffscreenStage() override;
    OffscreenStage(const OffscreenStage&) = delete;
    OffscreenStage& operator=(const OffscreenStage&) = delete;

    // False (with `error()`) when there is no offscreen GL on this machine.
    bool ready() const override { return renderer_ != nullptr; }
    const std::string& error() const override { return error_; }
    std::string description() const override;

    void drawFrame() override;
    void finish() override;
    std::size_t gpuPictureBytes() const override { return renderer_->gpuTextureBytes(); }
    GlRenderer& renderer() { return *renderer_; }

private:
    Size window_;
    std::unique_ptr<EglOffscreen> context_;
    std::unique_ptr<GlRenderTarget> target_;
    std::unique_ptr<GlRenderer> renderer_;
    std::string error_;
};

// A window of `window` points on the display, drawn into and shown every frame (the
// window's own events are read and dropped). Needs a display; Xvfb will do.
class WindowStage : public Stage {
public:
    explicit WindowStage(Size window = {640, 1136});
    ~WindowStage() override;
    WindowStage(const WindowStage&) = delete;
    WindowStage& operator=(const WindowStage&) = delete;

    bool ready() const override { return renderer_ != nullptr; }
    const std::string& error() const override { return error_; }
    std::string description() const override;

    void drawFrame() override;
    void finish() override;
    std::size_t gpuPictureBytes() const override { return renderer_->gpuTextureBytes(); }

private:
    Size window_;
    std::unique_ptr<SdlWindow> sdl_;
    std::unique_ptr<GlRenderer> renderer_;
    std::string error_;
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
