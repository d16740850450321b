#include "app/web_runner.hpp"

#include <emscripten.h>

#include <deque>

#include "app/director_events.hpp"
#include "app/gl_view.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/director.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/web_audio.hpp"
#include "engine/platform/web_canvas.hpp"
#include "engine/platform/web_input.hpp"
#include "engine/trace/trace.hpp"

namespace cradle::app {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kFrameMs = 1000.0 / 60.0;
// Behind by more than this (a slow machine, a debugger), the pacing starts afresh instead
// of racing through the missed frames.
constexpr double kLongestCatchUpMs = 250;
// While hidden, how often the page looks whether it is shown again (rAF does not run for
// hidden pages).
constexpr int kBackgroundPollMs = 100;
// The in-memory trace is dropped now and then so a long game does not grow without end
// (the page's copy of the lines is its own).
constexpr size_t kKeptEvents = 10000;

// Yields to the browser until its next animation frame (Asyncify unwinds the stack here
// and rewinds it when the frame comes).
// The JavaScript bodies below are not C++: the formatter would split their operators.
// clang-format off
EM_JS(void, cradle_js_next_animation_frame, (), {
    Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); });
});
EM_JS(void, cradle_js_frame_shown, (int frame, double seconds), {
    Module.cradleWeb.frameShown(frame, seconds);
});
EM_JS(int, cradle_js_starts_stepped, (), { return Module.cradleWeb.startsStepped ? 1 : 0; });
// clang-format on

std::deque<Script> pendingScripts;
std::string scriptError;
// Stepped by the page (cradle.hold / cradle.step): frames happen only when asked for, so a
// test can send real input between two frames as exactly as a script does.
bool stepped = false;
int framesAsked = 0;

class WebPlatform : public RunnerPlatform, public DirectorEvents {
public:
    WebPlatform(std::unique_ptr<WebCanvas> canvas, std::unique_ptr<GlRenderer> renderer)
        : canvas_(std::move(canvas)), view_(std::move(renderer)), input_(kCanvas, *canvas_, *this) {
        nextFrameMs_ = emscripten_get_now();
    }

    Size windowSize() const override { return canvas_->window(); }
    // The page packages the 1x pictures only (web/CMakeLists.txt leaves the "@2x" files out).
    float contentScale() const override { return 1; }

    void afterFrame() override {
        Director& director = Director::instance();
        // Behind the page's clock (a slow machine draws fewer than 60 frames a second), the
        // next frame follows at once and this one is not drawn: drawing is what is slow, and
        // the game's clock keeps to the page's.
        if (!stepped && catchingUp()) return;
        canvas_->refitIfNeeded();
        const PageFit& fit = canvas_->fit();
        view_.drawWindow(windowSize(), fit.pixelWidth, fit.pixelHeight);
        cradle_js_frame_shown(static_cast<int>(director.frame()), director.time());
        if (stepped)
            waitForStep(director);
        else
            waitForNextFrame();
        // While hidden nothing is drawn or stepped: the game's clock stands still.
        while (input_.inBackground() && !director.isEndRequested()) {
            emscripten_sleep(kBackgroundPollMs);
            nextFrameMs_ = emscripten_get_now();
        }
        if (trace::events().size() > kKeptEvents) trace::clearEvents();
    }

    std::optional<std::string> writeShot(const std::filesystem::path& file) override {
        const PageFit& fit = canvas_->fit();
        return view_.writeShot(windowSize(), fit.pixelWidth, fit.pixelHeight, file);
    }

    int touchesStarted() const { return input_.touchesStarted(); }

private:
    void waitForStep(Director& director) {
        while (stepped && framesAsked == 0 && !director.isEndRequested())
            cradle_js_next_animation_frame();
        if (framesAsked > 0) --framesAsked;
        nextFrameMs_ = emscripten_get_now();
    }

    // Moves the due time on by a frame; true when the next frame is due already and a few
    // frames at most have gone by undrawn.
    bool catchingUp() {
        nextFrameMs_ += kFrameMs;
        double now = emscripten_get_now();
        if (now - nextFrameMs_ > kLongestCatchUpMs) nextFrameMs_ = now;
        if (now >= nextFrameMs_ && framesWithoutYield_ < kFramesWithoutYield) {
            ++framesWithoutYield_;
            return true;
        }
        return false;
    }

    // Animation frames until the next game frame is due (several when the display runs
    // faster than 60 Hz); the browser shows what was drawn and handles its events.
    void waitForNextFrame() {
        framesWithoutYield_ = 0;
        do {
            cradle_js_next_animation_frame();
        } while (emscripten_get_now() + 1.0 < nextFrameMs_ && !input_.inBackground());
    }

    static constexpr int kFramesWithoutYield = 3;
    int framesWithoutYield_ = 0;

    std::unique_ptr<WebCanvas> canvas_;
    GlView view_;
    WebInput input_;
    double nextFrameMs_ = 0;
};

WebPlatform* running = nullptr;

}  // namespace

int runWindow(const Options& options, const SessionSetup& setup, std::ostream& err) {
    std::string error;
    auto canvas = WebCanvas::create(
        kCanvas,
        {static_cast<float>(kHeadlessWindow.width), static_cast<float>(kHeadlessWindow.height)},
        &error);
    if (options.window) log::warn("--window is not used in a page: the game is fitted to the page");
    if (!canvas) {
        err << "cradle: " << error << "\n";
        return 1;
    }
    auto renderer = createRenderer(err);
    if (!renderer) return 1;
    auto sound = WebAudioBackend::create(&error);
    installSound(std::move(sound), error);

    stepped = cradle_js_starts_stepped() != 0;
    SessionSetup pageSetup = setup;
    pageSetup.nextScript = []() -> std::optional<Script> {
        if (pendingScripts.empty()) return std::nullopt;
        Script script = std::move(pendingScripts.front());
        pendingScripts.pop_front();
        return script;
    };
    int status;
    {
        WebPlatform platform(std::move(canvas), std::move(renderer));
        running = &platform;
        status = runSession(platform, pageSetup, err);
        running = nullptr;
    }
    Audio::instance().setBackend(nullptr);
    return status;
}

int runHeadless(const Options&, const SessionSetup&, std::ostream& err) {
    err << "cradle: --headless: a page always shows the game; run build/cradle for that\n";
    return 2;
}

}  // namespace cradle::app

// --- the page's calls into the module (cradle_platform.js) -------------------------------
extern "C" {

// Queues a script to play between the next frames; "" when it parses, else the message.
EMSCRIPTEN_KEEPALIVE const char* cradle_web_run_script(const char* text) {
    using namespace cradle::app;
    ParsedScript parsed = parseScript(text, "<page>");
    if (auto* problem = std::get_if<ScriptError>(&parsed)) {
        scriptError = problem->message;
        return scriptError.c_str();
    }
    pendingScripts.push_back(std::get<Script>(std::move(parsed)));
    return "";
}

// Whether a script queued by the page is still waiting to start.
EMSCRIPTEN_KEEPALIVE int cradle_web_scripts_waiting() {
    return static_cast<int>(cradle::app::pendingScripts.size());
}

EMSCRIPTEN_KEEPALIVE double cradle_web_game_time() {
    return cradle::Director::instance().time();
}
EMSCRIPTEN_KEEPALIVE double cradle_web_game_frame() {
    return static_cast<double>(cradle::Director::instance().frame());
}

EMSCRIPTEN_KEEPALIVE int cradle_web_touches_started() {
    return cradle::app::running ? cradle::app::running->touchesStarted() : 0;
}

// Stepped (1): from now on frames happen only when asked for; 0 back to the page's clock.
EMSCRIPTEN_KEEPALIVE void cradle_web_set_stepped(int on) {
    cradle::app::stepped = on != 0;
    cradle::app::framesAsked = 0;
}

// Asks for `frames` more frames while stepped.
EMSCRIPTEN_KEEPALIVE void cradle_web_step(int frames) {
    if (frames > 0) cradle::app::framesAsked += frames;
}

EMSCRIPTEN_KEEPALIVE void cradle_web_back_navigation() {
    if (auto* input = cradle::currentWebInput()) input->backNavigation();
}

}  // extern "C"
