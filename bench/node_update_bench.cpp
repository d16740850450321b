// The per-frame update cost of a busy scene: 500 sprites, each running a repeat-forever
// sequence of moves, scales, rotations and fades, stepped one 1/60 s frame at a time.
//
// Baselines measured in the same run: the same 500 sprites with no actions (what a frame
// costs when nothing moves: no node is ticked at all), the same sprites each waiting in a
// long delay (every node ticked, nothing changed: the engine's own cost per ticking node), and a plain loop that updates 500 structs with the same
// arithmetic the tweens do (what the work costs without the engine's machinery). The
// ratios are printed after the table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/actions/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/sprite.hpp"
#include "engine/resources/texture.hpp"
#include "engine/trace/trace.hpp"

namespace {

using namespace cradle;

constexpr int kNodes = 500;
constexpr double kFrame = 1.0 / 60;

enum class Work { None, Waiting, Moving };

// A fresh director showing a scene of `kNodes` sprites: idle, waiting in a delay, or each
// running a loop of moves, scales, turns and fades.
void buildScene(Work work) {
    Director& director = Director::instance();
    director.reset();
    auto scene = Scene::create();
    auto texture =
        Texture::fromImage("bench", Image{16, 16, PixelBytes(16 * 16 * 4, 255)});
    for (int i = 0; i < kNodes; ++i) {
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>(i % 25) * 24, static_cast<float>(i / 25) * 50);
        scene->addChild(sprite);
        if (work == Work::None) continue;
        if (work == Work::Waiting) {
            sprite->runAction(act::delay(1e9));
            continue;
        }
        // Lengths vary from node to node so steps do not all end in the same frame.
        double pace = 0.8 + 0.01 * (i % 40);
        sprite->runAction(act::repeatForever(act::sequence({
            act::moveBy(0.5 * pace, {20, 10}),
            act::scaleTo(0.4 * pace, 1.2f),
            act::rotateBy(0.3 * pace, 30),
            act::fadeTo(0.25 * pace, 128),
            act::together({act::fadeTo(0.25 * pace, 255), act::rotateTo(0.25 * pace, 0)}),
            act::scaleTo(0.4 * pace, 1),
            act::moveBy(0.5 * pace, {-20, -10}),
        })));
    }
    director.runWithScene(scene);
    // Past the first frames, so every sprite is in the middle of its loop.
    director.advance(1.0);
}

void BM_SceneOf500SpritesWithActions(benchmark::State& state) {
    buildScene(Work::Moving);
    for (auto _ : state) Director::instance().stepFrame();
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(kNodes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::instance().reset();
}
BENCHMARK(BM_SceneOf500SpritesWithActions)->Unit(benchmark::kMicrosecond);

void BM_SceneOf500SpritesIdle(benchmark::State& state) {
    buildScene(Work::None);
    for (auto _ : state) Director::instance().stepFrame();
    Director::instance().reset();
}
BENCHMARK(BM_SceneOf500SpritesIdle)->Unit(benchmark::kMicrosecond);

void BM_SceneOf500SpritesWaiting(benchmark::State& state) {
    buildScene(Work::Waiting);
    for (auto _ : state) Director::instance().stepFrame();
    Director::instance().reset();
}
BENCHMARK(BM_SceneOf500SpritesWaiting)->Unit(benchmark::kMicrosecond);

// The same changes done by hand: each struct runs the same seven-step loop.
struct Plain {
    float x, y, scale = 1, rotation = 0, opacity = 255;
    double pace, elapsed = 0;
    float startX, startY, startScale, startRotation, startOpacity;
    int step = 0;
};

void plainStep(Plain& p, double dt) {
    static const double kLengths[] = {0.5, 0.4, 0.3, 0.25, 0.25, 0.4, 0.5};
    p.elapsed += dt;
    double length = kLengths[p.step] * p.pace;
    auto t = static_cast<float>(std::min(1.0, p.elapsed / length));
    auto lerp = [t](float a, float b) { return a + (b - a) * t; };
    switch (p.step) {
        case 0:
            p.x = p.startX + 20 * t, p.y = p.startY + 10 * t;
            break;
        case 1:
            p.scale = lerp(p.startScale, 1.2f);
            break;
        case 2:
            p.rotation = p.startRotation + 30 * t;
            break;
        case 3:
            p.opacity = std::round(lerp(p.startOpacity, 128));
            break;
        case 4:
            p.opacity = std::round(lerp(p.startOpacity, 255)),
            p.rotation = lerp(p.startRotation, 0);
            break;
        case 5:
            p.scale = lerp(p.startScale, 1);
            break;
        case 6:
            p.x = p.startX - 20 * t, p.y = p.startY - 10 * t;
            break;
    }
    if (p.elapsed >= length) {
        p.elapsed -= length;
        p.step = (p.step + 1) % 7;
        p.startX = p.x, p.startY = p.y, p.startScale = p.scale;
        p.startRotation = p.rotation, p.startOpacity = p.opacity;
    }
}

void BM_PlainLoopOver500Structs(benchmark::State& state) {
    std::vector<Plain> items(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        Plain& p = items[static_cast<size_t>(i)];
        p.x = p.startX = static_cast<float>(i % 25) * 24;
        p.y = p.startY = static_cast<float>(i / 25) * 50;
        p.startScale = 1, p.startRotation = 0, p.startOpacity = 255;
        p.pace = 0.8 + 0.01 * (i % 40);
    }
    for (auto _ : state) {
        for (auto& p : items) plainStep(p, kFrame);
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoopOver500Structs)->Unit(benchmark::kMicrosecond);

// The trace is off in the game unless asked for: an emit must then cost next to nothing.
void BM_TraceEmitWhileOff(benchmark::State& state) {
    for (auto _ : state) trace::emit("sound", {{"file", std::string("eat 2.mp3")}});
}
BENCHMARK(BM_TraceEmitWhileOff)->Unit(benchmark::kNanosecond);

// Keeps each benchmark's time per iteration, in microseconds, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                micros[run.benchmark_name()] = run.GetAdjustedRealTime() /
                                               benchmark::GetTimeUnitMultiplier(run.time_unit) *
                                               1e6;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> micros;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& m = reporter.micros;
    const std::string busy = "BM_SceneOf500SpritesWithActions", idle = "BM_SceneOf500SpritesIdle",
                      plain = "BM_PlainLoopOver500Structs", waiting = "BM_SceneOf500SpritesWaiting";
    if (m.count(busy) && m.count(plain) && m.count(idle)) {
        std::printf(
            "\n500 sprites with actions: %.1f us per frame (%.0f ns per sprite), %.2f%% of a 1/60 "
            "s frame\n",
            m[busy], m[busy] * 1000 / kNodes, m[busy] / (kFrame * 1e6) * 100);
        std::printf("ratio to the plain loop over 500 structs (%.2f us): %.1fx\n", m[plain],
                    m[busy] / m[plain]);
        std::printf("the same sprites without actions: %.2f us per frame\n", m[idle]);
        if (m.count(waiting))
            std::printf("the same sprites each waiting in a delay: %.2f us per frame (%.0f ns per "
                        "ticking node)\n",
                        m[waiting], m[waiting] * 1000 / kNodes);
    }
    benchmark::Shutdown();
    return 0;
}
