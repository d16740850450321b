#include "app/session.hpp"

#include "app/options.hpp"
#include "app/script_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/texture.hpp"
#include "engine/testing/harness.hpp"
#include "engine/trace/trace.hpp"
#include "shell/game_app.hpp"
#include "shell/scene_manager.hpp"

namespace cradle::app {
namespace {

// The frame clock adds 1/60 s at a time, so a limit of whole seconds is met within
// rounding, not exactly.
constexpr double kClockSlack = 1e-9;

// Ends the run with its one `end` event, unless it has ended already.
void endRun(Director& director) {
    if (director.hasEnded()) return;
    director.end();
    // A run left in the background still ends.
    director.resume();
    director.stepFrame();
}

// The run's content scale, from its start until it ends; then back to one pixel per point,
// as a process that runs the game again (tests) expects to find it.
class ContentScaleForRun {
public:
    explicit ContentScaleForRun(float scale) { TextureCache::instance().setContentScale(scale); }
    ~ContentScaleForRun() { TextureCache::instance().setContentScale(1); }
    ContentScaleForRun(const ContentScaleForRun&) = delete;
    ContentScaleForRun& operator=(const ContentScaleForRun&) = delete;
};

}  // namespace

float designContentScale(Size pixels) {
    return contentScaleFor(pixels, {static_cast<float>(kHeadlessWindow.width),
                                    static_cast<float>(kHeadlessWindow.height)});
}

float RunnerPlatform::contentScale() const { return designContentScale(windowSize()); }

void installSound(std::unique_ptr<AudioBackend> backend, const std::string& whyNone) {
    if (backend)
        Audio::instance().joinBackend(std::move(backend));
    else
        log::warn("no sound: " + whyNone + "; the game plays silent");
}

void applicationToBackground() {
    GameApp::instance().applicationDidEnterBackground();
    Audio::instance().pauseAll();
}

void applicationToForeground() {
    Audio::instance().resumeAll();
    GameApp::instance().applicationWillEnterForeground();
}

int runSession(RunnerPlatform& platform, const SessionSetup& setup, std::ostream& err,
               SessionSummary* summary) {
    ContentScaleForRun contentScale(platform.contentScale());
    Harness harness(platform.windowSize(), setup.trace);
    Director& director = harness.director();
    int shotsWritten = 0;
    auto finish = [&](int status) {
        endRun(director);
        if (summary) *summary = {director.frame(), director.time(), shotsWritten};
        return status;
    };
    harness.setFrameHook([&] {
        platform.afterFrame();
        if (setup.maxSeconds && director.time() >= *setup.maxSeconds - kClockSlack &&
            !director.isEndRequested())
            director.end();
    });

    Size window = platform.windowSize();
    trace::emit("start", {{"window", std::vector<double>{window.width, window.height}}});

    // With --screen the named screen is the first scene, instead of the level menu.
    if (!GameApp::instance().applicationDidFinishLaunching(setup.screen, setup.childIndex)) {
        if (setup.screen.empty())
            err << "cradle: start-up failed: the level menu could not be built\n";
        else
            err << "cradle: the screen '" << setup.screen << "' could not be built\n";
        return finish(1);
    }

    int status = 0;
    auto shot = [&](const std::string& name) -> std::optional<std::string> {
        std::filesystem::path file =
            setup.shotsFolder.empty() ? std::filesystem::path(name) : setup.shotsFolder / name;
        if (auto error = platform.writeShot(file)) return error;
        trace::emit("shot", {{"file", file.string()}});
        ++shotsWritten;
        return {};
    };
    // Plays a script to its end; false, with the reason written to `err`, when a line failed.
    auto play = [&](const Script& script) {
        ScriptHooks hooks;
        hooks.background = applicationToBackground;
        hooks.foreground = applicationToForeground;
        hooks.shot = shot;
        ScriptPlayer player(harness, hooks);
        if (auto error = player.play(script)) {
            err << "cradle: " << *error << "\n";
            return false;
        }
        // Input queued by the last lines is delivered before the run ends (or goes on).
        if (player.inputPending() && !director.isEndRequested()) harness.frame();
        return true;
    };
    if (setup.machine) {
        MachinePlayHooks hooks;
        hooks.background = applicationToBackground;
        hooks.foreground = applicationToForeground;
        // Autoplay's screenshots only when a folder was asked for.
        if (!setup.shotsFolder.empty()) hooks.shot = shot;
        if (auto failure = playByMachine(harness, *setup.machine, hooks)) {
            err << "cradle: " << (setup.machine->autoplay ? "autoplay" : "monkey") << ": "
                << *failure << "\n";
            status = 1;
        }
    } else if (setup.script) {
        if (!play(*setup.script)) status = 1;
    } else {
        while (!director.hasEnded()) {
            harness.frame();
            if (!setup.nextScript || director.hasEnded()) continue;
            // A script given while the game runs: a failed line is reported and the game
            // goes on, as a player would.
            if (auto script = setup.nextScript()) play(*script);
        }
    }
    endRun(director);
    // A trace that was asked for and not written is a failed run, whatever else went well.
    if (setup.trace && trace::outputFailed()) {
        err << "cradle: the trace could not be written (is the disk full or the output "
               "closed?)\n";
        status = 1;
    }
    return finish(status);
}

}  // namespace cradle::app
