// Registering a screen class: its declared name and traits reach the scene manager, the
// list of screens and the traits table.
#include "shell/screen_registry.hpp"

#include "shell/level_screen.hpp"
#include "tests/shell/toolkit/toolkit_fixture.hpp"

namespace cradle::toolkit_test {
namespace {

class ScreenRegistryTest : public ToolkitTest {};

TEST_F(ScreenRegistryTest, ARegisteredClassIsOpenedListedAndTraitedByItsDeclaredName) {
    Harness& h = start();
    registerScreenClass<ToolkitScreen>();
    EXPECT_TRUE(SceneManager::hasScreen("Toolkit_Test_Screen"));
    auto names = SceneManager::screenNames();
    EXPECT_EQ(names.front(), "LevelScreen");
    EXPECT_NE(std::find(names.begin(), names.end(), "Toolkit_Test_Screen"), names.end());

    ScreenTraits traits = traitsFor("Toolkit_Test_Screen");
    EXPECT_EQ(traits.className, "Toolkit_Test_Screen");
    EXPECT_EQ(traits.longBurstSeconds, 4.5);

    ASSERT_TRUE(SceneManager::openByName("Toolkit_Test_Screen"));
    h.frame();
    EXPECT_EQ(h.sceneName(), "Toolkit_Test_Screen");
    auto screen = runningScreen<ToolkitScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->traits().longBurstSeconds, 4.5);
}

TEST_F(ScreenRegistryTest, TheLevelMenuDeclaresItsOwnTraits) {
    start();
    EXPECT_FALSE(traitsFor("LevelScreen").hasActivityFrame);
    EXPECT_EQ(traitsOf<LevelScreen>().compressCentring,
              ScreenTraits::CompressCentring::PushRightBy568);
    EXPECT_EQ(traitsOf<LevelScreen>().className, "LevelScreen");
    // A screen not written yet keeps the table's traits; an unknown name gets the plain ones.
    EXPECT_FALSE(traitsFor("MomEating_Screen").listensForBackKey);
    EXPECT_TRUE(traitsFor("No_Such_Screen").listensForBackKey);
    EXPECT_EQ(traitsFor("No_Such_Screen").className, "No_Such_Screen");
}

}  // namespace
}  // namespace cradle::toolkit_test
