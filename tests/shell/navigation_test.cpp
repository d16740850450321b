// End-to-end runs through the harness: start-up, the level menu's buttons, the activity
// screens' back buttons and the back key, as a player would use them.
#include <gtest/gtest.h>

#include "shell/game_app.hpp"
#include "shell/level_screen.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace cradle {
namespace {

using shell_test::summary;

class NavigationTest : public shell_test::ShellTest {
  protected:
    // A launched game showing the level menu after its pop-in.
    Ref<LevelScreen> launch() {
        start();
        EXPECT_TRUE(GameApp::instance().applicationDidFinishLaunching());
        harness->wait(0.6);
        return runningScreen<LevelScreen>();
    }
};

TEST_F(NavigationTest, TappingTheSleepButtonPlaysTheSoundBuildsTheScreenAndShowsItNextFrame) {
    ASSERT_NE(launch(), nullptr);
    const size_t mark = harness->mark();

    harness->tap(465, 170);  // level button 6
    harness->frame();
    harness->frame();

    const auto order = summary(*harness, mark, {"sound", "host", "scene"});
    EXPECT_EQ(order, (std::vector<std::string>{"sound PlayButton.mp3", "host BannerShow_Header",
                                               "scene Baby_Sleeping_Screen"}));
    auto tapSound = harness->eventsOf("sound", mark);
    auto shown = harness->eventsOf("scene", mark);
    ASSERT_EQ(tapSound.size(), 1u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].frame, tapSound[0].frame + 1) << "the new screen shows on the next frame";
    EXPECT_EQ(harness->sceneName(), "Baby_Sleeping_Screen");
}

struct ActivityButton {
    int index;  // 0 to 5: buttons 1 to 6
    const char* screen;
};

const ActivityButton kActivityButtons[] = {
    {0, "MomEating_Screen"}, {1, "Shopping_Screen"}, {2, "Hospital_Screen"},
    {3, "BabyCare_Screen"},  {4, "BabyBath_Screen"}, {5, "Baby_Sleeping_Screen"},
};

TEST_F(NavigationTest, EachActivityButtonOpensItsScreenWithoutAnInterstitial) {
    for (const ActivityButton& button : kActivityButtons) {
        SCOPED_TRACE(button.screen);
        auto menu = launch();
        ASSERT_NE(menu, nullptr);
        const size_t mark = harness->mark();

        tapOn(*menu->levelIcons[button.index]);
        harness->frame();
        EXPECT_EQ(harness->sounds(mark), std::vector<std::string>{"PlayButton.mp3"});
        // The only host call is the new screen's own banner, made by its build.
        EXPECT_EQ(harness->hostCalls(mark), std::vector<std::string>{"BannerShow_Header"});

        harness->frame();
        EXPECT_EQ(harness->sceneName(), button.screen);
        EXPECT_EQ(harness->hostCalls(mark).size(), 1u);
    }
}

TEST_F(NavigationTest, EachBackButtonLeavesWithItsSoundThenTheSwitchThenTheInterstitial) {
    for (const std::string& name : shell_test::kActivityScreens) {
        SCOPED_TRACE(name);
        start();
        ASSERT_TRUE(SceneManager::openByName(name));
        auto screen = runningScreen();
        ASSERT_NE(screen, nullptr);
        harness->wait(0.5);
        const size_t mark = harness->mark();

        tapOn(*screen->backButton);
        harness->frame();
        harness->frame();

        // The switch builds the level menu at once (its build hides the banner); the
        // interstitial comes after it; the menu shows on the next frame. The sound goes
        // on playing across the switch, and the music is left alone.
        EXPECT_EQ(summary(*harness, mark,
                          {"sound", "host", "scene", "stop_effects", "music", "music_stop"}),
                  (std::vector<std::string>{"sound PlayButton.mp3", "host BannerHide",
                                            "host IntertialCall", "scene LevelScreen"}));
    }
}

struct BackKeyCase {
    const char* screen;
    bool endsTheRun;
    std::vector<std::string> hostCalls;  // after the key
};

const BackKeyCase kBackKeyCases[] = {
    // The level menu only ends the run.
    {"LevelScreen", true, {}},
    // The meal screen does not listen for the key.
    {"MomEating_Screen", false, {}},
    // The others end the run, then ask for the level menu, whose build runs but which is
    // never shown.
    {"Shopping_Screen", true, {"BannerHide"}},
    {"DressUp_Screen", true, {"BannerHide"}},
    {"Hospital_Screen", true, {"BannerHide"}},
    {"BabyCare_Screen", true, {"BannerHide"}},
    {"BabyBath_Screen", true, {"BannerHide"}},
    {"Baby_DressUp_Screen", true, {"BannerHide"}},
    {"Baby_Sleeping_Screen", true, {"BannerHide"}},
};

TEST_F(NavigationTest, TheBackKeyEndsTheRunOnEveryScreenThatListensForIt) {
    for (const BackKeyCase& c : kBackKeyCases) {
        SCOPED_TRACE(c.screen);
        start();
        ASSERT_TRUE(SceneManager::openByName(c.screen));
        harness->frame();

        harness->key(kBackKeyCode + 1);  // any other key is ignored
        harness->frame();
        ASSERT_FALSE(harness->director().isEndRequested());

        const size_t mark = harness->mark();
        harness->backKey();
        harness->frame();
        harness->frame();
        harness->frame();

        EXPECT_EQ(harness->director().hasEnded(), c.endsTheRun);
        EXPECT_EQ(harness->hostCalls(mark), c.hostCalls);
        EXPECT_TRUE(harness->eventsOf("scene", mark).empty()) << "no screen is shown";
        if (c.endsTheRun) {
            EXPECT_EQ(summary(*harness, mark, {"end"}), std::vector<std::string>{"end"});
        } else {
            EXPECT_EQ(harness->events().size(), mark) << "nothing happens";
            EXPECT_EQ(harness->sceneName(), c.screen);
        }
    }
}

}  // namespace
}  // namespace cradle
