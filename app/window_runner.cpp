#include "app/window_runner.hpp"

#include <SDL.h>

#include <chrono>
#include <functional>
#include <future>
#include <utility>

#include "app/director_events.hpp"
#include "app/gl_view.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/director.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/gl_renderer.hpp"
#include "engine/platform/sdl_audio.hpp"
#include "engine/platform/sdl_input.hpp"
#include "engine/platform/sdl_window.hpp"
#include "engine/trace/trace.hpp"

namespace cradle::app {
namespace {

// Behind by more than this (a stall, a debugger), the pacing starts afresh instead of
// racing through the missed frames.
constexpr double kLongestCatchUpSeconds = 0.25;
// A window run without --trace keeps no history; the recorded events are dropped now and
// then so a long game does not grow without end.
constexpr size_t kKeptEvents = 10000;

class WindowPlatform : public RunnerPlatform, public DirectorEvents {
  public:
    WindowPlatform(std::unique_ptr<SdlWindow> window, std::unique_ptr<GlRenderer> renderer,
                   std::function<void()> firstFrameShown)
        : window_(std::move(window)),
          view_(std::move(renderer)),
          input_(window_->points()),
          firstFrameShown_(std::move(firstFrameShown)) {
        frameTicks_ = SDL_GetPerformanceFrequency() / 60;
        nextFrame_ = SDL_GetPerformanceCounter();
    }

    ~WindowPlatform() override {
        // A device still opening is waited for and closed again, before SDL goes.
        if (sound_.valid()) sound_.get();
    }

    Size windowSize() const override { return window_->points(); }
    // On a hi-DPI display the drawable has more pixels than the window has points.
    float contentScale() const override {
        PixelSize pixels = window_->drawablePixels();
        return designContentScale({static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
    }

    void afterFrame() override {
        draw();
        window_->present();
        if (firstFrameShown_) std::exchange(firstFrameShown_, nullptr)();
        startOrJoinSound();
        readEvents();
        // While minimised nothing is drawn or stepped; wait for the window to come back.
        while (input_.inBackground() && !Director::instance().isEndRequested()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 200)) input_.handle(event, *this);
            nextFrame_ = SDL_GetPerformanceCounter();
        }
        pace();
        if (trace::events().size() > kKeptEvents) trace::clearEvents();
    }

    std::optional<std::string> writeShot(const std::filesystem::path& file) override {
        PixelSize pixels = window_->drawablePixels();
        return view_.writeShot(windowSize(), pixels.width, pixels.height, file);
    }

  private:
    void draw() {
        PixelSize pixels = window_->drawablePixels();
        view_.drawWindow(windowSize(), pixels.width, pixels.height);
    }

    // The sound device opens on a thread of its own once the first frame is shown: opening
    // it takes a tenth of a second where there is no sound card, which the first frame need
    // not wait for. The backend joins the game on this thread when it is ready.
    void startOrJoinSound() {
        if (!soundStarted_) {
            soundStarted_ = true;
            sound_ = std::async(std::launch::async, [this] {
                auto sound = SdlAudioBackend::create(&soundError_);
                // SDL keeps its error text per thread; a thread it did not make frees it here.
                SDL_TLSCleanup();
                return sound;
            });
            return;
        }
        if (!sound_.valid() || sound_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        installSound(sound_.get(), soundError_);
    }

    void readEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) input_.handle(event, *this);
    }

    void pace() {
        nextFrame_ += frameTicks_;
        Uint64 now = SDL_GetPerformanceCounter();
        auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        if (now < nextFrame_) {
            auto milliseconds = static_cast<Uint32>((nextFrame_ - now) * 1000.0 / frequency);
            if (milliseconds > 0) SDL_Delay(milliseconds);
        } else if ((now - nextFrame_) / frequency > kLongestCatchUpSeconds) {
            nextFrame_ = now;
        }
    }

    std::unique_ptr<SdlWindow> window_;
    GlView view_;
    SdlInput input_;
    std::function<void()> firstFrameShown_;
    bool soundStarted_ = false;
    std::future<std::unique_ptr<SdlAudioBackend>> sound_;
    std::string soundError_;  // written by the opening thread, read after it is done
    Uint64 frameTicks_ = 0;
    Uint64 nextFrame_ = 0;
};

}  // namespace

int runWindow(const Options& options, const SessionSetup& setup, std::ostream& err) {
    std::optional<PixelSize> requested;
    if (options.window) requested = PixelSize{options.window->width, options.window->height};
    SdlWindow::Failure failure;
    auto window = SdlWindow::create("Cradle", requested, &failure);
    if (!window) {
        err << "cradle: " << failure.message << "\n";
        if (failure.noDisplay) err << "cradle: without a display, run with --headless\n";
        return 1;
    }
    auto renderer = createRenderer(err);
    if (!renderer) return 1;

    int status;
    {
        WindowPlatform platform(std::move(window), std::move(renderer), setup.firstFrameShown);
        status = runSession(platform, setup, err);
    }
    // Back to silence before SDL goes; the GL objects went with the platform, while its
    // context was still there.
    Audio::instance().setBackend(nullptr);
    return status;
}

}  // namespace cradle::app
