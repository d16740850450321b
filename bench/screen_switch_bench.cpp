// What a player waits for on every written screen, each against a baseline measured in the
// same run.
//
//   Switch/<screen>     from the level menu to the screen and back: purge, build, decode,
//                       upload and the first frame drawn (glFinish), as the window shows it;
//                       `cold_*` the way in with none of the screen's pictures kept from
//                       before, after half a second on the menu (a first visit),
//                       `there_*` the way in again right after (a second visit), `back_*`
//                       the return to the level menu (median and worst of the
//                       iterations), `frame_ms` a later frame.
//   Switch/BareScene    baseline: purge and a scene of one small picture, drawn the same way.
//   Frame/<screen>      game-thread CPU per frame once the screen runs: the director's
//                       frame (`update_us`) and the draw submission (`submit_us`, no
//                       glFinish), medians; `walk_us` the scene walk alone; draw calls
//                       (median and most) and quads (median) per frame.
//   Frame/BareScene     baseline: the same for a scene of one picture.
//   Simulate/<screen>   headless speed: one hour of game time on the screen, nothing drawn,
//                       in game seconds per wall second.
//   Simulate/BareScene  baseline: the same hour on a scene of one picture.
//
// A table at the end gives every figure per screen with its ratio to the baseline.
// `--window WxH` lays the screens out for, and draws them to, another window (default the
// 640 x 1136 design size); from 1.5 pixels per design point on, pictures come from their
// @2x files, as in the game.
// Frames go into an offscreen target; with Mesa's llvmpipe the "GPU" is the CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_stage.hpp"
#include "engine/core/director.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/canvas.hpp"
#include "engine/resources/texture.hpp"
#include "shell/scene_manager.hpp"

namespace {

using namespace cradle;
using bench::median;

const std::string kBare = "BareScene";
const std::string kMenu = "LevelScreen";

// The window the screens are laid out in and drawn to (`--window WxH`; the design size
// unless given).
Size benchWindow{640, 1136};

bench::OffscreenStage& stage() {
    static bench::OffscreenStage shared(benchWindow);
    return shared;
}

// Takes `--window WxH` out of the arguments: the screens are built for that window and its
// content scale (from 1.5 on, the pictures' @2x files). False for a malformed size.
bool takeWindowOption(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg != "--window" || i + 1 >= argc) {
            argv[kept++] = argv[i];
            continue;
        }
        int width = 0, height = 0;
        if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
            return false;
        benchWindow = Size(static_cast<float>(width), static_cast<float>(height));
    }
    argc = kept;
    Director::instance().setWinSize(benchWindow);
    TextureCache::instance().setContentScale(contentScaleFor(benchWindow, {640, 1136}));
    return true;
}

struct Figures {
    double coldMedian = 0, coldMax = 0;
    double thereMedian = 0, thereMax = 0, backMedian = 0, backMax = 0, frame = 0;
    double updateMicros = 0, submitMicros = 0, walkMicros = 0, pictureMegabytes = 0;
    int drawCalls = 0, drawCallsMax = 0, quads = 0;
    double gameSecondsPerWallSecond = 0;
};
std::map<std::string, Figures>& figures() {
    static std::map<std::string, Figures> all;
    return all;
}

// Opens `name` the way a button does (or, for the baseline, shows a bare scene after the
// same purge) and steps the frame that makes it the running scene.
void open(const std::string& name) {
    if (name == kBare) {
        TextureCache::instance().purgeAll();
        auto scene = Scene::create();
        scene->addChild(Sprite::create("BT_Back.png"));
        Director::instance().replaceScene(scene);
    } else {
        SceneManager::openByName(name);
    }
    Director::instance().stepFrame();
}

double timedSwitch(const std::string& name) {
    double start = bench::wallSeconds();
    open(name);
    stage().drawFrame();
    stage().finish();
    return bench::wallSeconds() - start;
}

// Half a second on the menu before each first visit.
constexpr int kMenuFramesBeforeAVisit = 30;

bool stageReady(benchmark::State& state) {
    if (stage().ready()) return true;
    state.SkipWithError(("no offscreen GL: " + stage().error()).c_str());
    return false;
}

void BM_Switch(benchmark::State& state, const std::string& name) {
    if (!stageReady(state)) return;
    bench::freshGame();
    timedSwitch(kMenu);
    std::vector<double> cold, there, back, frames;
    for (auto _ : state) {
        // A first visit: nothing of the screen's is kept from earlier ones, and the menu has
        // been up for a moment, as a player would have it, so nothing the game does in the
        // frames after a switch is still under way or left warm for the next one.
        TextureCache::instance().releaseKept();
        for (int frame = 0; frame < kMenuFramesBeforeAVisit; ++frame) {
            Director::instance().stepFrame();
            stage().drawFrame();
            stage().finish();
        }
        double seconds = timedSwitch(name);
        cold.push_back(seconds);
        state.SetIterationTime(seconds);
        Director::instance().stepFrame();
        double start = bench::wallSeconds();
        stage().drawFrame();
        stage().finish();
        frames.push_back(bench::wallSeconds() - start);
        back.push_back(timedSwitch(kMenu));
        there.push_back(timedSwitch(name));
        back.push_back(timedSwitch(kMenu));
    }
    Figures& f = figures()[name];
    f.coldMedian = median(cold) * 1e3;
    f.coldMax = bench::maximum(cold) * 1e3;
    f.thereMedian = median(there) * 1e3;
    f.thereMax = bench::maximum(there) * 1e3;
    f.backMedian = median(back) * 1e3;
    f.backMax = bench::maximum(back) * 1e3;
    f.frame = median(frames) * 1e3;
    state.counters["cold_median_ms"] = f.coldMedian;
    state.counters["cold_max_ms"] = f.coldMax;
    state.counters["there_median_ms"] = f.thereMedian;
    state.counters["there_max_ms"] = f.thereMax;
    state.counters["back_median_ms"] = f.backMedian;
    state.counters["back_max_ms"] = f.backMax;
    state.counters["frame_ms"] = f.frame;
    bench::freshGame();
}

void BM_Frame(benchmark::State& state, const std::string& name) {
    if (!stageReady(state)) return;
    bench::freshGame();
    open(name);
    // Past the first second: pictures uploaded, the first animations under way.
    for (int i = 0; i < 60; ++i) {
        Director::instance().stepFrame();
        stage().drawFrame();
        stage().finish();
    }
    std::vector<double> update, submit, walk, draws, quads;
    int gridRedraws = 0;
    NullCanvas nothing;
    for (auto _ : state) {
        double start = bench::threadCpuSeconds();
        Director::instance().stepFrame();
        double middle = bench::threadCpuSeconds();
        stage().drawFrame();
        double end = bench::threadCpuSeconds();
        Director::instance().draw(nothing);
        double walked = bench::threadCpuSeconds();
        update.push_back(middle - start);
        submit.push_back(end - middle);
        walk.push_back(walked - end);
        draws.push_back(stage().renderer().frameStats().drawCalls);
        quads.push_back(stage().renderer().frameStats().quads);
        gridRedraws += stage().renderer().frameStats().gridRedraws;
        state.SetIterationTime(end - start);
        // The GPU's work is not the game thread's; wait for it outside the measurement.
        stage().finish();
    }
    Figures& f = figures()[name];
    f.updateMicros = median(update) * 1e6;
    f.submitMicros = median(submit) * 1e6;
    f.walkMicros = median(walk) * 1e6;
    f.drawCalls = static_cast<int>(median(draws));
    f.drawCallsMax = static_cast<int>(bench::maximum(draws));
    f.pictureMegabytes = static_cast<double>(TextureCache::instance().pixelBytes()) / (1 << 20);
    f.quads = static_cast<int>(median(quads));
    state.counters["update_us"] = f.updateMicros;
    state.counters["submit_us"] = f.submitMicros;
    state.counters["walk_us"] = f.walkMicros;
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["draw_calls_max"] = f.drawCallsMax;
    // Grids drawn anew into their offscreen pictures, per frame on average.
    state.counters["grid_redraws"] =
        static_cast<double>(gridRedraws) / static_cast<double>(std::max<std::size_t>(1, draws.size()));
    state.counters["quads"] = f.quads;
    bench::freshGame();
}

void BM_Simulate(benchmark::State& state, const std::string& name) {
    bench::freshGame();
    open(name);
    constexpr double kMinute = 60;
    double start = bench::wallSeconds();
    for (auto _ : state) Director::instance().advance(kMinute);
    double elapsed = bench::wallSeconds() - start;
    Figures& f = figures()[name];
    f.gameSecondsPerWallSecond = kMinute * static_cast<double>(state.iterations()) / elapsed;
    state.counters["game_s_per_wall_s"] = f.gameSecondsPerWallSecond;
    bench::freshGame();
}

void registerAll(const std::vector<std::string>& screens) {
    std::vector<std::string> all{kBare};
    all.insert(all.end(), screens.begin(), screens.end());
    for (const auto& name : all) {
        if (name != kMenu)
            benchmark::RegisterBenchmark(("Switch/" + name).c_str(), BM_Switch, name)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(40);
    }
    for (const auto& name : all)
        benchmark::RegisterBenchmark(("Frame/" + name).c_str(), BM_Frame, name)
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime()
            ->Iterations(600);
    // An hour of game time each: 60 iterations of a minute.
    for (const auto& name : all)
        benchmark::RegisterBenchmark(("Simulate/" + name).c_str(), BM_Simulate, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(60);
}

double ratio(double value, double baseline) { return baseline > 0 ? value / baseline : 0; }

void printTable(const std::vector<std::string>& screens) {
    auto& all = figures();
    if (!all.count(kBare)) return;
    const Figures& bare = all[kBare];
    double bareCpu = bare.updateMicros + bare.submitMicros;
    std::printf("\n%s\n", stage().description().c_str());
    std::printf("baseline, a scene of one picture: switch %.2f ms (worst %.2f), frame CPU "
                "%.1f us, %.0fk game s per wall s\n",
                bare.coldMedian, bare.coldMax, bareCpu, bare.gameSecondsPerWallSecond / 1e3);
    std::printf("%-21s %15s %6s %15s %15s %8s %14s %8s %6s %7s %7s %9s %6s %7s\n", "screen",
                "first ms (max)", "x bare", "again ms (max)", "back ms (max)", "frame ms",
                "draws(max)/quads", "cpu us", "x bare", "upd us", "walk us", "k game/s",
                "x bare", "pict MB");
    for (const auto& name : screens) {
        if (!all.count(name)) continue;
        const Figures& f = all[name];
        double cpu = f.updateMicros + f.submitMicros;
        char cold[32] = "-", versus[16] = "-", there[32] = "-", back[32] = "-", frame[16] = "-";
        if (name != kMenu) {
            std::snprintf(cold, sizeof cold, "%6.2f (%6.2f)", f.coldMedian, f.coldMax);
            std::snprintf(versus, sizeof versus, "%.1f", ratio(f.coldMedian, bare.coldMedian));
            std::snprintf(there, sizeof there, "%6.2f (%6.2f)", f.thereMedian, f.thereMax);
            std::snprintf(back, sizeof back, "%6.2f (%6.2f)", f.backMedian, f.backMax);
            std::snprintf(frame, sizeof frame, "%.2f", f.frame);
        }
        char draws[32];
        std::snprintf(draws, sizeof draws, "%d(%d)/%d", f.drawCalls, f.drawCallsMax, f.quads);
        std::printf("%-21s %15s %6s %15s %15s %8s %14s %8.1f %6.1f %7.1f %7.1f %9.1f %6.3f %7.1f\n",
                    name.c_str(), cold, versus, there, back, frame, draws, cpu, ratio(cpu, bareCpu),
                    f.updateMicros, f.walkMicros, f.gameSecondsPerWallSecond / 1e3,
                    ratio(f.gameSecondsPerWallSecond, bare.gameSecondsPerWallSecond),
                    f.pictureMegabytes);
    }
    std::printf("peak resident memory of this run: %.1f MB\n",
                static_cast<double>(bench::peakResidentBytes()) / (1 << 20));
}

}  // namespace

int main(int argc, char** argv) {
    if (!takeWindowOption(argc, argv)) {
        std::fprintf(stderr, "screen_switch_bench: --window takes a size such as 1536x2048\n");
        return 1;
    }
    std::printf("window %.0f x %.0f, pictures at %dx\n", benchWindow.width, benchWindow.height,
                TextureCache::instance().pictureScale());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::vector<std::string> screens = bench::writtenScreens();
    registerAll(screens);
    benchmark::RunSpecifiedBenchmarks();
    printTable(screens);
    benchmark::Shutdown();
    return 0;
}
