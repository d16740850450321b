// The machine players: autoplay plays the whole story to its end, for any seed; the
// monkey's random touches leave no screen stuck; both name a screen that stops answering.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/scene_manager.hpp"
#include "shell/screen_base.hpp"
#include "tests/app/app_test_support.hpp"

namespace cradle::app {
namespace {

using testing::runCradle;
using testing::RunResult;
using testing::ScratchFolder;
using testing::traceLines;

std::vector<std::string> scenesOf(const RunResult& result) {
    std::vector<std::string> scenes;
    for (const auto& line : traceLines(result.out))
        if (line.ev == "scene") scenes.push_back(line.text("name"));
    return scenes;
}

// The screens of the whole story from the level menu, in the order they are shown.
const std::vector<std::string> kWholeStory = {
    "LevelScreen",     "MomEating_Screen", "Shopping_Screen", "DressUp_Screen",
    "Hospital_Screen", "BabyCare_Screen",  "BabyBath_Screen", "Baby_DressUp_Screen",
    "LevelScreen",     "Baby_Sleeping_Screen", "LevelScreen"};

// A screen whose hand points at something that does nothing: no step can ever follow.
class PointlessHintScreen : public ScreenBase {
  public:
    static constexpr const char* kClassName = "PointlessHintTestScreen";
    static Ref<PointlessHintScreen> create() { return createScreen<PointlessHintScreen>(); }

  protected:
    PointlessHintScreen() : ScreenBase(traitsFor(kClassName)) {}
    std::string backgroundImage() const override { return ""; }
    void buildLayout() override {}
    void startFirstTask() override { shuttleHand({200, 300}, {400, 700}, 0.5, false); }
};

// A screen that switches touch off at the first touch and never on again.
class DeafAfterATouchScreen : public ScreenBase {
  public:
    static constexpr const char* kClassName = "DeafAfterATouchTestScreen";
    static Ref<DeafAfterATouchScreen> create() { return createScreen<DeafAfterATouchScreen>(); }

  protected:
    DeafAfterATouchScreen() : ScreenBase(traitsFor(kClassName)) {}
    std::string backgroundImage() const override { return ""; }
    void buildLayout() override {}
    void onTouchDown() override { TouchEnable(false); }
};

class MachinePlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneManager::registerScreen(PointlessHintScreen::kClassName,
                                     [] { return Ref<Layer>(PointlessHintScreen::create()); });
        SceneManager::registerScreen(DeafAfterATouchScreen::kClassName,
                                     [] { return Ref<Layer>(DeafAfterATouchScreen::create()); });
    }
    // A headless run with the settings of a fresh install.
    RunResult play(std::vector<std::string> args) {
        std::filesystem::remove(scratch_.path() / "settings.txt");
        args.insert(args.end(), {"--headless", "--trace", "-", "--settings",
                                 (scratch_.path() / "settings.txt").string()});
        return runCradle(args);
    }
    ScratchFolder scratch_;
};

// The story from the level menu: every activity along the next buttons, back to the
// level menu, the bedtime, and the level menu again, where the run ends.
class AutoplaySeedTest : public MachinePlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplaySeedTest, PlaysTheWholeStoryToTheLevelMenu) {
    RunResult result = play({"--autoplay", "--random-seed", std::to_string(GetParam())});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(scenesOf(result), kWholeStory);
    EXPECT_EQ(traceLines(result.out).back().ev, "end");
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySeedTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// The same story on the phones and tablets the game ships on. The hand and the targets
// follow the pictures they belong to on every shape; where a point is mapped another way
// than its picture, the hand points beside it there and autoplay gets stuck. One seed a
// shape; the seeds differ so that between them both babies are played.
struct WindowShape {
    int width;
    int height;
    int seed;
    friend void PrintTo(const WindowShape& shape, std::ostream* os) {
        *os << shape.width << "x" << shape.height << " seed " << shape.seed;
    }
};

class AutoplayWindowTest : public MachinePlayerTest,
                           public ::testing::WithParamInterface<WindowShape> {};

TEST_P(AutoplayWindowTest, PlaysTheWholeStoryToTheLevelMenu) {
    const WindowShape& shape = GetParam();
    RunResult result = play({"--autoplay", "--window",
                             std::to_string(shape.width) + "x" + std::to_string(shape.height),
                             "--random-seed", std::to_string(shape.seed)});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(scenesOf(result), kWholeStory);
    auto lines = traceLines(result.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().json.find("\"window\":[" + std::to_string(shape.width) + "," +
                                      std::to_string(shape.height) + "]"),
              std::string::npos)
        << lines.front().json;
    EXPECT_EQ(lines.back().ev, "end");
}

INSTANTIATE_TEST_SUITE_P(Windows, AutoplayWindowTest,
                         ::testing::Values(WindowShape{640, 1136, 1}, WindowShape{720, 1600, 2},
                                           WindowShape{1080, 2340, 3}, WindowShape{768, 1024, 4},
                                           WindowShape{1536, 2048, 5}),
                         [](const auto& info) {
                             return "At" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(MachinePlayerTest, AutoplayStartsWhereItIsToldAndEndsAfterTheBedtime) {
    RunResult result = play({"--autoplay", "--screen", "Baby_Sleeping_Screen"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(scenesOf(result), (std::vector<std::string>{"Baby_Sleeping_Screen", "LevelScreen"}));
}

TEST_F(MachinePlayerTest, AStepThatNeverMovesOnEndsTheRunNamingTheScreenAndStep) {
    RunResult result = play({"--autoplay", "--screen", PointlessHintScreen::kClassName});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cradle: autoplay: stuck: PointlessHintTestScreen (step "),
              std::string::npos)
        << result.err;
    // It waited its 15 s of game time, not much more.
    auto lines = traceLines(result.out);
    EXPECT_GE(lines.back().t, 15.0);
    EXPECT_LT(lines.back().t, 20.0);
}

TEST_F(MachinePlayerTest, TheMonkeyReportsADeafScreen) {
    RunResult result = play({"--monkey", "500", "--screen", DeafAfterATouchScreen::kClassName});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cradle: monkey: deaf screen: DeafAfterATouchTestScreen"),
              std::string::npos)
        << result.err;
}

TEST_F(MachinePlayerTest, TheSameSeedMakesTheSameRun) {
    RunResult first = play({"--monkey", "300", "--screen", "Baby_DressUp_Screen", "--random-seed", "4"});
    RunResult second = play({"--monkey", "300", "--screen", "Baby_DressUp_Screen", "--random-seed", "4"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}

// Random touches over every screen, 12,000 each (108,000 in all over the nine screens),
// under the sanitizers: no report, no leak, no deaf screen.
class MonkeyScreenTest : public MachinePlayerTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(MonkeyScreenTest, TwelveThousandRandomTouchesLeaveNoScreenDeaf) {
    RunResult result = play({"--monkey", "12000", "--screen", GetParam(), "--random-seed", "11"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(traceLines(result.out).back().ev, "end");
}

INSTANTIATE_TEST_SUITE_P(Screens, MonkeyScreenTest,
                         ::testing::Values("LevelScreen", "MomEating_Screen", "Shopping_Screen",
                                           "DressUp_Screen", "Hospital_Screen", "BabyCare_Screen",
                                           "BabyBath_Screen", "Baby_DressUp_Screen",
                                           "Baby_Sleeping_Screen"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(MachinePlayerTest, AutoplayWithTheMonkeyStillReachesTheEnd) {
    RunResult result = play({"--autoplay", "--monkey", "300", "--random-seed", "2"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(scenesOf(result).back(), "LevelScreen");
}

}  // namespace
}  // namespace cradle::app
