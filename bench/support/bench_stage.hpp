// What the benchmarks share: an offscreen GL stage that draws the running scene the way a
// window does (renderer into a 640 x 1136 target, then glFinish so the frame is really
// drawn), a fresh game engine with every written screen registered, and the process's own
// memory figures.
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

namespace bench {

class OffscreenStage {
public:
    explicit OffscreenStage(Size window = {640, 1136});
    ~OffscreenStage();
    OffscreenStage(const OffscreenStage&) = delete;
    OffscreenStage& operator=(const OffscreenStage&) = delete;

    // False (with `error()`) when there is no offscreen GL on this machine.
    bool ready() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    std::string description() const;

    // Draws the running scene and submits it; `finish` waits until the GPU has drawn it.
    void drawFrame();
    void finish();
    GlRenderer& renderer() { return *renderer_; }

private:
    Size window_;
    std::unique_ptr<EglOffscreen> context_;
    std::unique_ptr<GlRenderTarget> target_;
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
