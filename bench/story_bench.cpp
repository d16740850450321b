// The whole story, played N times in a row in-process as `cradle --autoplay` plays it (the
// same session and machine player), every frame drawn as a window would draw it (offscreen,
// or with --window into a real window), against baselines measured in the same run.
//
// Reported:
//   - wall time per story, and per screen visit (first frame shown to the next screen's),
//   - switch times: from the end of the last frame before the switch to the end of the
//     first frame of the new screen drawn and finished (two frames: the one whose input
//     built the new screen, and its first draw with the uploads); the baseline is the same
//     two frames for a bare scene of one small picture after the same purge,
//   - peak resident memory: of the whole process, and of each story on its own (the peak
//     is reset before each), against the resident memory with the bare scene shown before
//     the first story,
//   - drift: resident memory at the same points of story 2 and story N (each screen's
//     first frame drawn, and the bare scene after the story), the median over the points
//     of N minus 2. Story 1 fills the caches and starts the driver's threads; from story 2
//     on every story finds the same state, so a leak shows as growth after that. The
//     bare scene's own reading after story 2 and story N is the baseline of the drift.
//
//   story_bench [--stories N] [--seed S] [--window] [--timeline FILE] [--check MB]
//
// --stories  stories in a row (4; at least 2)
// --seed     the autoplayer's seed (1)
// --window   draw into a window (needs a display; Xvfb will do) instead of offscreen
// --timeline FILE  the last story's resident memory after every frame, as CSV (frame,
//            screen, MB resident, MB of GPU pictures where the stage knows them)
// --check MB exit with status 1 when the drift exceeds MB megabytes
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.hpp"
#include "bench/support/bench_stage.hpp"
#include "engine/core/director.hpp"
#include "engine/core/sprite.hpp"
#include "engine/random/random.hpp"
#include "engine/resources/texture.hpp"
#include "shell/globals.hpp"

namespace {

using namespace cradle;

constexpr Size kWindow{640, 1136};
// Bare-scene switches measured after each story, and frames shown before its reading.
constexpr int kBareSwitches = 10;
constexpr int kBareFrames = 30;

double megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }
double residentMegabytes() { return megabytes(bench::residentBytes()); }

// Starts a new peak: the kernel's high-water mark of this process's resident memory is set
// to what is resident now. False where the kernel does not allow it.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// One screen visit of a story: from its first frame drawn to the next screen's.
struct Visit {
    std::string screen;
    double switchMs = 0;       // the switch into it (see the top of the file)
    double wallSeconds = 0;    // its frames, until the next screen's first frame
    double residentAtStart = 0;  // MB, after its first frame
    double residentMost = 0;     // MB, the most read after any of its frames
    long frames = 0;
};

struct Story {
    std::vector<Visit> visits;
    std::ostream* timeline = nullptr;
    double wallSeconds = 0;
    double peak = 0;          // MB, the high-water mark during the story
    double bareAfter = 0;     // MB, the bare scene shown after it
    std::vector<double> bareSwitchMs;
    long frames = 0;
};

// The runner's side of a session: draws every frame on the stage and takes the readings.
class StoryPlatform : public app::RunnerPlatform {
  public:
    StoryPlatform(bench::Stage& stage, Story& story) : stage_(stage), story_(story) {
        lastFrameEnd_ = previousFrameEnd_ = bench::wallSeconds();
    }

    Size windowSize() const override { return kWindow; }

    void afterFrame() override {
        stage_.drawFrame();
        stage_.finish();
        double now = bench::wallSeconds();
        double resident = residentMegabytes();
        const auto& scene = Director::instance().runningScene();
        std::string name = scene ? scene->name() : "";
        ++story_.frames;
        if (story_.visits.empty() || name != story_.visits.back().screen) {
            if (!story_.visits.empty()) story_.visits.back().wallSeconds = now - visitStart_;
            Visit visit;
            visit.screen = name;
            visit.switchMs = (now - previousFrameEnd_) * 1e3;
            visit.residentAtStart = resident;
            story_.visits.push_back(visit);
            visitStart_ = now;
        }
        Visit& visit = story_.visits.back();
        visit.residentMost = std::max(visit.residentMost, resident);
        if (story_.timeline) {
            *story_.timeline << story_.frames << ',' << name << ',' << resident << ','
                             << megabytes(stage_.gpuPictureBytes()) << '\n';
        }
        ++visit.frames;
        previousFrameEnd_ = lastFrameEnd_;
        lastFrameEnd_ = now;
    }

    void closeLastVisit() {
        if (!story_.visits.empty())
            story_.visits.back().wallSeconds = lastFrameEnd_ - visitStart_;
    }

    std::optional<std::string> writeShot(const std::filesystem::path&) override {
        return "no screenshots in the benchmark";
    }

  private:
    bench::Stage& stage_;
    Story& story_;
    double lastFrameEnd_, previousFrameEnd_, visitStart_ = 0;
};

void drawFrames(bench::Stage& stage, int frames) {
    for (int i = 0; i < frames; ++i) {
        Director::instance().stepFrame();
        stage.drawFrame();
        stage.finish();
    }
}

// The baseline: after the same purge as a screen switch, a scene of one small picture; the
// same two frames as a story's switch. Milliseconds.
double bareSwitch(bench::Stage& stage) {
    double start = bench::wallSeconds();
    TextureCache::instance().purgeAll();
    auto scene = Scene::create();
    scene->setName("BareScene");
    scene->addChild(Sprite::create("BT_Back.png"));
    TextureCache::instance().keepWithinBudget();
    Director::instance().replaceScene(scene);
    drawFrames(stage, 2);
    return (bench::wallSeconds() - start) * 1e3;
}

// The bare scene, switched to kBareSwitches times and shown for a while; its resident
// memory then.
double showBare(bench::Stage& stage, std::vector<double>* switchMs) {
    if (!Director::instance().runningScene()) {
        Director::instance().runWithScene(Scene::create());
        drawFrames(stage, 1);
    }
    for (int i = 0; i < kBareSwitches; ++i) {
        double ms = bareSwitch(stage);
        if (switchMs) switchMs->push_back(ms);
    }
    drawFrames(stage, kBareFrames);
    return residentMegabytes();
}

// One story, as `cradle --autoplay --random-seed S` plays it with a fresh settings store.
bool playStory(bench::Stage& stage, std::uint64_t seed, Story& story) {
    bench::freshGame();
    resetGlobals();
    random::seed(seed);
    StoryPlatform platform(stage, story);
    app::SessionSetup setup;
    app::MachinePlay play;
    play.autoplay = true;
    play.seed = seed;
    setup.machine = play;
    std::ostringstream errors;
    double start = bench::wallSeconds();
    int status = app::runSession(platform, setup, errors);
    story.wallSeconds = bench::wallSeconds() - start;
    platform.closeLastVisit();
    if (status != 0) {
        std::fprintf(stderr, "story_bench: the story did not play to its end: %s",
                     errors.str().c_str());
        return false;
    }
    return true;
}

std::vector<double> column(const std::vector<Story>& stories, size_t from,
                           double (*pick)(const Story&)) {
    std::vector<double> values;
    for (size_t i = from; i < stories.size(); ++i) values.push_back(pick(stories[i]));
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    int storyCount = 4;
    std::uint64_t seed = 1;
    bool window = false;
    double limit = -1;
    std::string timelineFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "story_bench: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--stories")
            storyCount = std::atoi(value());
        else if (arg == "--seed")
            seed = std::strtoull(value(), nullptr, 10);
        else if (arg == "--window")
            window = true;
        else if (arg == "--timeline")
            timelineFile = value();
        else if (arg == "--check")
            limit = std::atof(value());
        else {
            std::fprintf(stderr, "story_bench: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (storyCount < 2) {
        std::fprintf(stderr, "story_bench: --stories needs at least 2 (the drift is from story 2)\n");
        return 2;
    }

    std::unique_ptr<bench::Stage> stage;
    if (window)
        stage = std::make_unique<bench::WindowStage>(kWindow);
    else
        stage = std::make_unique<bench::OffscreenStage>(kWindow);
    if (!stage->ready()) {
        std::fprintf(stderr, "story_bench: no %s: %s\n", window ? "window" : "offscreen GL",
                     stage->error().c_str());
        return 1;
    }
    std::printf("story_bench: %s; %d stories, seed %llu\n", stage->description().c_str(),
                storyCount, static_cast<unsigned long long>(seed));

    bench::freshGame();
    std::vector<double> bareSwitchMs;
    const double residentBefore = showBare(*stage, &bareSwitchMs);
    // The peaks are reset before each story: the run's is the most of them all.
    double processPeak = megabytes(bench::peakResidentBytes());
    const bool peaksPerStory = resetPeak();

    std::vector<Story> stories(static_cast<size_t>(storyCount));
    std::ofstream timeline;
    if (!timelineFile.empty()) {
        timeline.open(timelineFile, std::ios::trunc);
        if (!timeline) {
            std::fprintf(stderr, "story_bench: cannot write %s\n", timelineFile.c_str());
            return 2;
        }
        timeline << "frame,screen,resident_mb,gpu_pictures_mb\n";
        stories.back().timeline = &timeline;
    }
    for (auto& story : stories) {
        if (peaksPerStory) resetPeak();
        if (!playStory(*stage, seed, story)) return 1;
        story.peak = megabytes(bench::peakResidentBytes());
        processPeak = std::max(processPeak, story.peak);
        story.bareAfter = showBare(*stage, &story.bareSwitchMs);
        bareSwitchMs.insert(bareSwitchMs.end(), story.bareSwitchMs.begin(), story.bareSwitchMs.end());
        std::printf("  story %td: %6.1f s wall, %ld frames, %zu screens; peak %.1f MB, then "
                    "%.1f MB on the bare scene\n",
                    &story - stories.data() + 1, story.wallSeconds, story.frames,
                    story.visits.size(), story.peak, story.bareAfter);
    }
    processPeak = std::max(processPeak, megabytes(bench::peakResidentBytes()));

    // Every story must be the same story for the readings to line up.
    const Story& second = stories[1];
    const Story& last = stories.back();
    for (const auto& story : stories) {
        bool same = story.visits.size() == second.visits.size();
        for (size_t i = 0; same && i < story.visits.size(); ++i)
            same = story.visits[i].screen == second.visits[i].screen;
        if (!same) {
            std::fprintf(stderr, "story_bench: the stories went through different screens\n");
            return 1;
        }
    }

    // Per visit, from story 2 on (story 1 is the cold one: nothing kept, nothing compiled).
    std::printf("\nper screen visit, stories 2..%d (median; switch also worst; story 1's switch):\n",
                storyCount);
    std::printf("  %-22s %8s %8s %9s %9s %9s %10s\n", "screen", "wall s", "frames", "switch ms",
                "worst ms", "cold ms", "most MB");
    std::vector<double> allSwitches;
    for (size_t v = 0; v < second.visits.size(); ++v) {
        std::vector<double> wall, switches, most, frames;
        for (size_t s = 1; s < stories.size(); ++s) {
            const Visit& visit = stories[s].visits[v];
            wall.push_back(visit.wallSeconds);
            if (v > 0) switches.push_back(visit.switchMs);
            most.push_back(visit.residentMost);
            frames.push_back(static_cast<double>(visit.frames));
        }
        allSwitches.insert(allSwitches.end(), switches.begin(), switches.end());
        if (v == 0) {
            std::printf("  %-22s %8.2f %8.0f %9s %9s %9s %10.1f\n", second.visits[v].screen.c_str(),
                        bench::median(wall), bench::median(frames), "-", "-", "-",
                        bench::maximum(most));
            continue;
        }
        std::printf("  %-22s %8.2f %8.0f %9.1f %9.1f %9.1f %10.1f\n",
                    second.visits[v].screen.c_str(), bench::median(wall), bench::median(frames),
                    bench::median(switches), bench::maximum(switches),
                    stories[0].visits[v].switchMs, bench::maximum(most));
    }

    auto wallOf = [](const Story& s) { return s.wallSeconds; };
    auto peakOf = [](const Story& s) { return s.peak; };
    std::vector<double> walls = column(stories, 1, wallOf), peaks = column(stories, 0, peakOf);
    double bareSwitch = bench::median(bareSwitchMs);
    std::printf("\nstory: %.2f s wall (median of stories 2..%d; story 1 %.2f s), %ld frames, "
                "%.3f ms a frame\n",
                bench::median(walls), storyCount, stories[0].wallSeconds, second.frames,
                bench::median(walls) * 1e3 / static_cast<double>(second.frames));
    std::printf("switches: %.1f ms median, %.1f ms worst; baseline (bare scene) %.1f ms median, "
                "ratio %.1fx\n",
                bench::median(allSwitches), bench::maximum(allSwitches), bareSwitch,
                bench::median(allSwitches) / bareSwitch);
    std::printf("peak resident: %.1f MB in the whole run", processPeak);
    if (peaksPerStory)
        std::printf(" (stories' own: %.1f MB median, %.1f MB most)", bench::median(peaks),
                    bench::maximum(peaks));
    std::printf("; baseline (bare scene before the stories) %.1f MB, the story adds %+.1f MB\n",
                residentBefore, processPeak - residentBefore);

    // Drift: the same points of story 2 and story N.
    std::vector<double> drifts;
    for (size_t v = 0; v < second.visits.size(); ++v)
        drifts.push_back(last.visits[v].residentAtStart - second.visits[v].residentAtStart);
    drifts.push_back(last.bareAfter - second.bareAfter);
    double drift = bench::median(drifts);
    std::printf("drift: %+.2f MB from story 2 to story %d (median over %zu points; from %.1f to "
                "%.1f MB at the first one); bare scene after them %.1f then %.1f MB (%+.2f)\n",
                drift, storyCount, drifts.size(), second.visits.front().residentAtStart,
                last.visits.front().residentAtStart, second.bareAfter, last.bareAfter,
                last.bareAfter - second.bareAfter);
    bench::freshGame();
    if (limit >= 0 && drift > limit) {
        std::printf("story_bench: the drift of %.2f MB is over the limit of %.2f MB\n", drift,
                    limit);
        return 1;
    }
    return 0;
}
