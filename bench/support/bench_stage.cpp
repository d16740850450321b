/*
 * Sets up a GL context, draws the game's running scene through it, and supplies the timing, memory
 * and statistics helpers that go with it. Each stage builds its context first and the renderer
 * last, so a non-null `renderer_` means set-up succeeded; an earlier failure leaves its reason in
 * `error_`. A frame goes from `drawFrame`, which binds the framebuffer, to the shared `drawScene`.
 * `writtenScreens` goes through `freshGame`, so it discards whatever scene was running.
 */
#include "bench/support/bench_stage.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/audio.hpp"
#include "engine/core/allocator.hpp"
#include "engine/core/director.hpp"
#include "engine/platform/egl_offscreen.hpp"
#include "engine/platform/gl_render_target.hpp"
#include "engine/platform/sdl_window.hpp"
#include "engine/settings/settings.hpp"
#include "screens/screens.hpp"
#include "shell/placeholder_screen.hpp"
#include "shell/scene_manager.hpp"

namespace cradle::bench {

OffscreenStage::OffscreenStage(Size window) : Stage(window) {
    // As the game's runners do before anything else.
    memory::returnLargeBlocksToTheSystem();
    EglOffscreen::Failure failure;
    context_ = EglOffscreen::create(&failure);
    if (!context_) {
        error_ = failure.message;
        return;
    }
    target_ = GlRenderTarget::create(static_cast<int>(window.width),
                                     static_cast<int>(window.height), &error_);
    if (!target_) return;
    renderer_ = GlRenderer::create(&error_);
}

OffscreenStage::~OffscreenStage() {
    // The base class outlives `context_`, so its `renderer_` would otherwise be destroyed after
    // the context. Both GL objects go here instead, with their context current.
    if (context_) context_->makeCurrent();
    renderer_.reset();
    target_.reset();
}

std::string OffscreenStage::description() const {
    return context_ ? context_->description() : "no offscreen GL";
}

void Stage::drawScene(int pixelWidth, int pixelHeight) {
    // The scene keeps its `window_` size while the pixel size may differ, as on a high-density
    // display.
    renderer_->beginFrame(window_, pixelWidth, pixelHeight, {0, 0, 0, 255});
    Director::instance().draw(*renderer_);
    renderer_->endFrame();
}

void Stage::finish() { glFinish(); }

void OffscreenStage::drawFrame() {
    target_->bind();
    drawScene(static_cast<int>(window_.width), static_cast<int>(window_.height));
}

WindowStage::WindowStage(Size window) : Stage(window) {
    memory::returnLargeBlocksToTheSystem();
    SdlWindow::Failure failure;
    sdl_ = SdlWindow::create("Cradle benchmark",
                             PixelSize{static_cast<int>(window.width), static_cast<int>(window.height)},
                             &failure);
    if (!sdl_) {
        error_ = failure.message;
        return;
    }
    renderer_ = GlRenderer::create(&error_);
}

WindowStage::~WindowStage() {
    // The GL objects go while the window's context is still there.
    renderer_.reset();
    sdl_.reset();
}

std::string WindowStage::description() const {
    if (!sdl_) return "no window";
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("window (") + SDL_GetCurrentVideoDriver() + "), " + (name ? name : "?");
}

void WindowStage::drawFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    PixelSize pixels = sdl_->drawablePixels();
    drawScene(pixels.width, pixels.height);
    sdl_->present();
    SDL_PumpEvents();
    // Dropping the pumped events keeps the queue from filling, since nothing here reads it.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void freshGame() {
    Director::instance().reset();
    Audio::instance().reset();
    Settings::instance().close();
    static bool registered = false;
    if (!registered) {
        registerScreens();
        registered = true;
    }
}

std::vector<std::string> writtenScreens() {
    std::vector<std::string> written;
    for (const auto& name : SceneManager::screenNames()) {
        // Each screen opens on a reset engine, so the one before it leaves no scene behind.
        freshGame();
        if (!SceneManager::openByName(name)) continue;
        const auto& scene = Director::instance().runningScene();
        // Only the first child is tested; an absent scene or one without children counts as
        // written.
        bool placeholder = scene && !scene->children().empty() &&
                           dynamic_cast<PlaceholderScreen*>(scene->children().front().get());
        if (!placeholder) written.push_back(name);
    }
    freshGame();
    return written;
}

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // The first two fields are total and resident size in pages: 500 resident pages of 4096 bytes
    // give 2,048,000. An unreadable file gives 0.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // The figure follows the six-character label and is in kB, so 2048 becomes 2,097,152
            // bytes.
            std::istringstream fields(line.substr(6));
            std::size_t kilobytes = 0;
            fields >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wallSeconds() {
    // Only the difference between two readings means anything; this clock is not the time of day.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Sorts its own copy, so the caller's order stays. An odd count gives the middle value, an even
// one the mean of the middle two: 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double maximum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace cradle::bench
