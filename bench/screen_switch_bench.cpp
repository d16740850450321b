// Screen switches and simulation speed.
//
// Switch: the cost of `SceneManager::openByName` for a screen plus the frame that makes it
// the running scene (texture purge, build, layout, first actions), for each screen that is
// built. Baseline in the same run: switching to a bare scene with one sprite, which is
// the director's own share of a switch.
//
// Simulation: game seconds the headless runner plays per wall second on the bedtime
// screen with its crying, swinging and blinking running (no drawing); real time is 1.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/core/director.hpp"
#include "engine/core/sprite.hpp"
#include "engine/settings/settings.hpp"
#include "engine/trace/trace.hpp"
#include "screens/screens.hpp"
#include "shell/scene_manager.hpp"

namespace {

using namespace cradle;

void freshEngine() {
    Director::instance().reset();
    Audio::instance().reset();
    Settings::instance().close();
    static bool registered = false;
    if (!registered) {
        registerScreens();
        registered = true;
    }
}

void BM_SwitchToScreen(benchmark::State& state, const std::string& name) {
    freshEngine();
    SceneManager::openByName("LevelScreen");
    for (auto _ : state) {
        SceneManager::openByName(name);
        Director::instance().stepFrame();
    }
    Director::instance().reset();
}

void BM_SwitchToBareScene(benchmark::State& state) {
    freshEngine();
    for (auto _ : state) {
        auto scene = Scene::create();
        scene->addChild(Sprite::create("BT_Back.png"));
        Director::instance().replaceScene(scene);
        Director::instance().stepFrame();
    }
    Director::instance().reset();
}

void BM_SimulateBedtimeSecond(benchmark::State& state) {
    freshEngine();
    SceneManager::openByName("Baby_Sleeping_Screen");
    for (auto _ : state) Director::instance().advance(1.0);
    // One iteration is one second of game time.
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Director::instance().reset();
}

BENCHMARK(BM_SwitchToBareScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SwitchToScreen, LevelScreen, std::string("LevelScreen"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SwitchToScreen, Baby_Sleeping_Screen, std::string("Baby_Sleeping_Screen"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SwitchToScreen, Baby_DressUp_Screen, std::string("Baby_DressUp_Screen"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulateBedtimeSecond)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
