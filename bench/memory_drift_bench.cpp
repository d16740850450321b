// Memory over many screen switches: round trips from the level menu to each written screen
// in turn and back, every frame drawn into an offscreen target as a window would draw it.
// The process reads its own resident memory after every round trip, always back on the
// level menu. Readings are compared like with like: what the menu's memory looks like
// depends on the screen visited just before (here two levels some 6 MB apart), so each
// screen's readings over two whole cycles from round trip 10 on (every screen's pictures
// seen, the caches full) are its baseline, its readings over the last two cycles its end,
// and the drift is the median over the screens of end minus baseline. A median, because the
// driver's own threads make a single reading wander by a megabyte or so either way, while
// a leak grows after every screen.
//
//   memory_drift_bench [--round-trips N] [--baseline-trips N] [--frames N] [--window]
//                      [--check MB]
//
// --round-trips   round trips in all (200)
// --baseline-trips after how many the baseline readings start (10)
// --frames        frames drawn on each screen per visit (10)
// --window        draw into a window (needs a display; Xvfb will do) instead of offscreen
// --check MB      exit with status 1 when the drift exceeds MB megabytes (CI uses 2)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_stage.hpp"
#include "engine/core/director.hpp"
#include "shell/scene_manager.hpp"

namespace {

using namespace cradle;

// Cycles through the screens in each of the two medians.
constexpr int kCycles = 2;

double megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

void visit(bench::Stage& stage, const std::string& screen, int frames) {
    SceneManager::openByName(screen);
    for (int i = 0; i < frames; ++i) {
        Director::instance().stepFrame();
        stage.drawFrame();
        stage.finish();
    }
}

}  // namespace

int main(int argc, char** argv) {
    int roundTrips = 200, baselineTrips = 10, frames = 10;
    double limit = -1;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "memory_drift_bench: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--round-trips")
            roundTrips = std::atoi(value());
        else if (arg == "--baseline-trips")
            baselineTrips = std::atoi(value());
        else if (arg == "--frames")
            frames = std::atoi(value());
        else if (arg == "--check")
            limit = std::atof(value());
        else if (arg == "--window")
            window = true;
        else {
            std::fprintf(stderr, "memory_drift_bench: unknown option %s\n", arg.c_str());
            return 2;
        }
    }

    std::unique_ptr<bench::Stage> stagePointer;
    if (window)
        stagePointer = std::make_unique<bench::WindowStage>();
    else
        stagePointer = std::make_unique<bench::OffscreenStage>();
    bench::Stage& stage = *stagePointer;
    if (!stage.ready()) {
        std::fprintf(stderr, "memory_drift_bench: no %s: %s\n", window ? "window" : "offscreen GL",
                     stage.error().c_str());
        return 1;
    }
    std::vector<std::string> screens = bench::writtenScreens();
    std::erase(screens, std::string("LevelScreen"));
    if (screens.empty()) {
        std::fprintf(stderr, "memory_drift_bench: no written screen to visit\n");
        return 1;
    }
    const int readings = kCycles * static_cast<int>(screens.size());
    if (baselineTrips < 1 || baselineTrips + 2 * readings > roundTrips + 1 || frames < 1) {
        std::fprintf(stderr,
                     "memory_drift_bench: need 1 <= baseline trips and room for %d readings "
                     "after them and %d at the end\n",
                     readings, readings);
        return 2;
    }
    std::printf("memory_drift_bench: %s; %d round trips over %zu screens, %d frames a visit\n",
                stage.description().c_str(), roundTrips, screens.size(), frames);

    bench::freshGame();
    visit(stage, "LevelScreen", frames);
    std::size_t start = bench::residentBytes();
    // Per screen visited just before the reading: the means of its baseline and end readings.
    std::vector<double> early(screens.size()), late(screens.size()), all;
    for (int trip = 1; trip <= roundTrips; ++trip) {
        const size_t screen = static_cast<size_t>(trip - 1) % screens.size();
        visit(stage, screens[screen], frames);
        visit(stage, "LevelScreen", frames);
        double now = megabytes(bench::residentBytes());
        if (trip >= baselineTrips && trip < baselineTrips + readings) {
            early[screen] += now / kCycles;
            all.push_back(now);
        }
        if (trip > roundTrips - readings) late[screen] += now / kCycles;
        if (trip % 20 == 0 || trip == baselineTrips)
            std::printf("  after %3d round trips: %7.1f MB resident\n", trip, now);
    }
    std::vector<double> drifts;
    for (size_t i = 0; i < screens.size(); ++i) {
        drifts.push_back(late[i] - early[i]);
        std::printf("  back from %-22s %7.1f MB, then %7.1f MB (%+.2f)\n", screens[i].c_str(),
                    early[i], late[i], drifts.back());
    }
    double drift = bench::median(drifts);
    double baseline = bench::median(all), end = baseline + drift;
    std::printf("resident: %.1f MB at the start, %.1f MB after %d round trips (baseline), "
                "%.1f MB after %d (medians; the drift is the median of the %zu screens' own)\n",
                megabytes(start), baseline, baselineTrips, end, roundTrips, screens.size());
    std::printf("drift: %+.2f MB; peak resident %.1f MB\n", drift,
                megabytes(bench::peakResidentBytes()));
    bench::freshGame();
    if (limit >= 0 && drift > limit) {
        std::printf("memory_drift_bench: the drift of %.2f MB is over the limit of %.2f MB\n",
                    drift, limit);
        return 1;
    }
    return 0;
}
