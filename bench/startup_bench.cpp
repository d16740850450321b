// Start-up of the window runner: from the call that opens the window to the first frame
// drawn and shown (the level menu), in-process, against a baseline measured in the same
// run: the same start headless (start-up sequence, the level menu built, its first frame
// drawn offscreen and finished). Needs a display (Xvfb will do); the sound device is left
// to SDL_AUDIODRIVER as the game would find it.
//
//   startup_bench [--runs N]     N start-ups of each (15); medians and worst
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/session.hpp"
#include "app/window_runner.hpp"
#include "bench/support/bench_stage.hpp"
#include "engine/core/director.hpp"
#include "engine/resources/texture.hpp"
#include "engine/testing/harness.hpp"
#include "shell/game_app.hpp"

namespace {

using namespace cradle;

// Each start-up begins as a new process would: no picture loaded or kept.
void forgetPictures() {
    TextureCache::instance().purgeAll();
    TextureCache::instance().releaseKept();
}

// Seconds from opening the window to the first frame shown; nothing when no window opened.
std::optional<double> windowStartUp() {
    bench::freshGame();
    forgetPictures();
    app::Options options;
    options.window = app::WindowSize{640, 1136};
    app::SessionSetup setup;
    setup.maxSeconds = 5;
    double shown = -1;
    double start = bench::wallSeconds();
    setup.firstFrameShown = [&] {
        shown = bench::wallSeconds() - start;
        Director::instance().end();
    };
    int status = app::runWindow(options, setup, std::cerr);
    if (status != 0 || shown < 0) return std::nullopt;
    return shown;
}

double headlessStartUp(bench::OffscreenStage& stage) {
    bench::freshGame();
    forgetPictures();
    double start = bench::wallSeconds();
    {
        Harness harness({640, 1136});
        GameApp::instance().applicationDidFinishLaunching();
        Director::instance().stepFrame();
        stage.drawFrame();
        stage.finish();
    }
    return bench::wallSeconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "startup_bench: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    bench::OffscreenStage stage;
    if (!stage.ready()) {
        std::fprintf(stderr, "startup_bench: no offscreen GL: %s\n", stage.error().c_str());
        return 1;
    }
    std::vector<double> window, headless;
    for (int run = 0; run < runs; ++run) {
        auto shown = windowStartUp();
        if (!shown) {
            std::fprintf(stderr, "startup_bench: no window could be opened (no display?)\n");
            return 1;
        }
        window.push_back(*shown * 1e3);
        headless.push_back(headlessStartUp(stage) * 1e3);
    }
    const char* audio = std::getenv("SDL_AUDIODRIVER");
    std::printf("startup_bench: %d runs each, SDL_AUDIODRIVER=%s\n", runs, audio ? audio : "(unset)");
    std::printf("window: opening to the first frame shown   %7.1f ms median, %7.1f worst\n",
                bench::median(window), bench::maximum(window));
    std::printf("baseline: headless start and first frame   %7.1f ms median, %7.1f worst\n",
                bench::median(headless), bench::maximum(headless));
    std::printf("ratio window / baseline: %.2fx\n", bench::median(window) / bench::median(headless));
    bench::freshGame();
    return 0;
}
