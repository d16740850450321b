/*
 * Drives switches between screens and checks when the new one shows, what is released and what is
 * left alone. With nothing running, the first screen shows at once; after that the new screen is
 * built inside the call and takes over on the next frame. The tests therefore open a first screen,
 * trigger a switch, step the harness and compare both sides. A mark in the event trace separates
 * what the switch caused from the setup before it, and weak references tell whether the old screen
 * is gone.
 */
#include "shell/scene_manager.hpp"

#include <gtest/gtest.h>

#include "shell/level_screen.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace cradle {
namespace {

using shell_test::summary;

// A screen whose build step reports failure.
class FailingScreen : public ScreenBase {
  public:
    static Ref<FailingScreen> create() { return createScreen<FailingScreen>(); }
    // Fails without calling the base init, so create() has no screen to hand over and the switch
    // must be refused.
    bool init() override { return false; }

  protected:
    FailingScreen() : ScreenBase(traitsFor("Failing_Screen")) {}
    std::string backgroundImage() const override { return ""; }
    void buildLayout() override {}
};

class SceneManagerTest : public shell_test::ShellTest {};

struct Operation {
    const char* screen;
    void (*open)();
    const char* buildHostCall;  // the host call the new screen's build makes
};

// The level menu is the one row that hides the banner; the eight activity screens show it in the
// header.
const Operation kOperations[] = {
    {"LevelScreen", &SceneManager::OnLevelScreen, "BannerHide"},
    {"MomEating_Screen", &SceneManager::OnMomEating_Screen, "BannerShow_Header"},
    {"Shopping_Screen", &SceneManager::OnShopping_Screen, "BannerShow_Header"},
    {"DressUp_Screen", &SceneManager::OnDressUp_Screen, "BannerShow_Header"},
    {"Hospital_Screen", &SceneManager::OnHospital_Screen, "BannerShow_Header"},
    {"BabyCare_Screen", &SceneManager::OnBabyCare_Screen, "BannerShow_Header"},
    {"BabyBath_Screen", &SceneManager::OnBabyBath_Screen, "BannerShow_Header"},
    {"Baby_DressUp_Screen", &SceneManager::OnBaby_DressUp_Screen, "BannerShow_Header"},
    {"Baby_Sleeping_Screen", &SceneManager::OnBaby_Sleeping_Screen, "BannerShow_Header"},
};

TEST_F(SceneManagerTest, EachOperationBuildsAtOnceAndShowsItsScreenOnTheNextFrame) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.screen);
        Harness& h = start();
        // The starting screen must differ from the target: the LevelScreen row starts from
        // Hospital_Screen, the others from LevelScreen.
        const std::string from =
            op.screen == std::string("LevelScreen") ? "Hospital_Screen" : "LevelScreen";
        ASSERT_TRUE(SceneManager::openByName(from));
        ASSERT_EQ(h.sceneName(), from) << "with nothing running, the first screen shows at once";
        // Held weakly, because a strong reference here would keep the old screen alive and the
        // expiry check at the end could not pass.
        WeakRef<ScreenBase> old = runningScreen();
        // One picture stands for the old screen's artwork. It must be cached now, or its absence
        // after the switch would prove nothing.
        ASSERT_TRUE(TextureCache::instance().contains(from == "LevelScreen" ? "LikeButton.png"
                                                                            : "BT_Back.png"));
        // Taken after the first screen is built, so that screen's own banner call and scene event
        // stay out of the checks below.
        const size_t mark = h.mark();

        op.open();
        EXPECT_EQ(h.sceneName(), from) << "the old screen stays until the next frame";
        EXPECT_EQ(h.hostCalls(mark), std::vector<std::string>{op.buildHostCall});
        EXPECT_FALSE(TextureCache::instance().contains(from == "LevelScreen" ? "LikeButton.png"
                                                                             : "BT_Back.png"))
            << "the old screen's pictures were dropped from the cache";

        h.frame();
        EXPECT_EQ(summary(h, mark, {"scene"}),
                  std::vector<std::string>{std::string("scene ") + op.screen});
        auto shown = runningScreen();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->traits().className, op.screen);
        EXPECT_EQ(h.director().runningScene()->children().size(), 1u)
            << "the screen is alone in its scene";
        EXPECT_TRUE(old.expired()) << "the old screen is released";
    }
}

TEST_F(SceneManagerTest, GoShowsABuiltScreenWithoutDroppingTheCache) {
    Harness& h = start();
    ASSERT_TRUE(SceneManager::openByName("Hospital_Screen"));
    // Built while the hospital screen is still running, so both screens' pictures are in use
    // before the switch.
    auto menu = LevelScreen::create();
    ASSERT_NE(menu, nullptr);

    SceneManager::go(menu, "LevelScreen");
    // BT_Back.png came in with the hospital screen. Unlike the open functions tested above, go
    // leaves it in the cache.
    EXPECT_TRUE(TextureCache::instance().contains("BT_Back.png"));
    h.frame();
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_EQ(runningScreen(), menu);
}

TEST_F(SceneManagerTest, AScreenWhoseBuildFailsYieldsNoSwitch) {
    SceneManager::registerScreen("Failing_Screen",
                                 [] { return Ref<Layer>(FailingScreen::create()); });
    Harness& h = start();
    ASSERT_TRUE(SceneManager::openByName("LevelScreen"));
    h.wait(0.6);
    auto menu = runningScreen<LevelScreen>();
    const size_t mark = h.mark();

    // Two ways to fail: a registered screen whose init returns false, and a name that was not
    // registered. Both return false and leave no scene pending.
    EXPECT_FALSE(SceneManager::openByName("Failing_Screen"));
    EXPECT_FALSE(SceneManager::openByName("No_Such_Screen"));
    EXPECT_FALSE(h.director().hasPendingScene());
    h.frame();
    EXPECT_EQ(runningScreen(), menu);
    EXPECT_TRUE(h.eventsOf("scene", mark).empty());

    // The old screen goes on as before.
    tapOn(*menu->likeButton);
    h.frame();
    EXPECT_EQ(h.hostCalls(mark), std::vector<std::string>{"RateGame"});
}

TEST_F(SceneManagerTest, NoActionOrTimerOfTheOldScreenRunsAfterTheSwitch) {
    // Leaving at 0.2 s: the pop-in, its jump sound (0.35 s) and the highlight cycle (0.5 s)
    // are all still to come. Leaving at 0.6 s: the next highlight step is 2 s away.
    for (double leaveAt : {0.2, 0.6}) {
        SCOPED_TRACE(leaveAt);
        Harness& h = start();
        // The queue is emptied and refilled before the menu opens, so both passes of the loop draw
        // the same random values.
        random::clearQueued();
        random::queueStrong32(1);
        random::queueCrand(2);
        ASSERT_TRUE(SceneManager::openByName("LevelScreen"));
        auto menu = runningScreen<LevelScreen>();
        ASSERT_NE(menu, nullptr);
        h.wait(leaveAt);

        WeakRef<LevelScreen> old = menu;
        const auto buttons = menu->levelIcons;  // kept, so they can be looked at afterwards
        tapOn(*menu->levelIcons[1]);
        // The tap needs the icon's parent to find its place in the window, so the menu is let go
        // only afterwards. Keeping this reference would hold the old screen alive.
        menu.reset();
        // Two frames leave room for the tap to be handled and then for the pending scene to show.
        h.frame();
        h.frame();
        ASSERT_EQ(h.sceneName(), "Shopping_Screen");
        EXPECT_TRUE(old.expired());

        std::vector<std::tuple<float, int, std::string>> atSwitch;
        for (const auto& b : buttons)
            atSwitch.push_back({b->scale(), b->opacity(), b->imageName()});
        const size_t mark = h.mark();
        // Longer than the 2 s highlight step, so a timer that survived the switch would have fired
        // and changed a button or played a sound.
        h.wait(3.0);

        std::vector<std::tuple<float, int, std::string>> later;
        for (const auto& b : buttons) later.push_back({b->scale(), b->opacity(), b->imageName()});
        EXPECT_EQ(later, atSwitch);
        EXPECT_TRUE(h.sounds(mark).empty());
        for (const auto& b : buttons) EXPECT_EQ(b->numberOfRunningActions(), 0);
    }
}

}  // namespace
}  // namespace cradle
