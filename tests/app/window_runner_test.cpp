// The window runner for real: an X11 (or Wayland) window with an OpenGL ES context. Skips
// where there is no display; tools/test.sh gives the tests one through Xvfb.
#include "app/window_runner.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/resources/image.hpp"
#include "tests/app/app_test_support.hpp"

// SDL's video part talks to D-Bus, and libdbus keeps a buffer it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace cradle::app {
namespace {

using testing::countOf;
using testing::runCradle;
using testing::RunResult;
using testing::ScratchFolder;

class WindowRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display (run under xvfb-run to try the window)";
        // The test environment asks SDL for its dummy drivers; this test wants the real
        // window, and silence.
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) savedDriver_ = driver;
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (!savedDriver_.empty()) setenv("SDL_VIDEODRIVER", savedDriver_.c_str(), 1);
    }

    std::vector<std::string> windowArgs(std::vector<std::string> extra) {
        std::vector<std::string> args{"--window",   "360x640",
                                      "--trace",    "-",
                                      "--settings", (scratch_.path() / "settings.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    std::string savedDriver_;
    ScratchFolder scratch_;
};

TEST_F(WindowRunnerTest, AScriptPlaysInTheWindowAndShotsShowIt) {
    // Button 6 of the level menu, at its design point (465, 170) scaled to 360 x 640.
    auto script =
        scratch_.write("window.script", "wait 0.6\ntap 262 96\nwait 0.2\nshot window.png\n");
    const auto shots = scratch_.path() / "shots";
    RunResult result =
        runCradle(windowArgs({"--script", script.string(), "--shots", shots.string()}));
    ASSERT_EQ(result.status, 0) << result.err;

    auto lines = result.trace();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().json, R"({"t":0.0000,"f":0,"ev":"start","window":[360,640]})");
    std::vector<std::string> scenes;
    for (const auto& line : lines)
        if (line.ev == "scene") scenes.push_back(line.text("name"));
    EXPECT_EQ(scenes, (std::vector<std::string>{"LevelScreen", "Baby_Sleeping_Screen"}));
    EXPECT_EQ(countOf(lines, "shot"), 1u);
    EXPECT_EQ(countOf(lines, "end"), 1u);
    EXPECT_EQ(lines.back().f, 49);

    std::ifstream png(shots / "window.png", std::ios::binary);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(png)),
                                   std::istreambuf_iterator<char>());
    auto image = decodePng(data);
    ASSERT_TRUE(image);
    // One pixel per point without hi-DPI; twice as many on a hi-DPI display.
    EXPECT_EQ(image->width * 640, image->height * 360);
    EXPECT_GE(image->width, 360);
}

TEST_F(WindowRunnerTest, TheTimeLimitEndsAFreeRun) {
    RunResult result = runCradle(windowArgs({"--max-seconds", "0.5"}));
    ASSERT_EQ(result.status, 0) << result.err;
    auto lines = result.trace();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().ev, "end");
    EXPECT_NEAR(lines.back().t, 0.5, 1e-4);
    EXPECT_EQ(countOf(lines, "end"), 1u);
}

}  // namespace
}  // namespace cradle::app
