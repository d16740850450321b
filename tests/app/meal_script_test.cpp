// The meal's example script plays the screen to its end headless.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/app/app_test_support.hpp"

namespace cradle::app {
namespace {

using testing::runCradle;
using testing::RunResult;
using testing::ScratchFolder;

// The script without its `shot` lines, so the run needs no OpenGL.
std::string mealScriptWithoutShots() {
    std::ifstream in(std::filesystem::path(CRADLE_TEST_SOURCE_DIR) / "tools" / "scripts" /
                     "meal.script");
    std::ostringstream kept;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("shot ", 0) != 0) kept << line << '\n';
    return kept.str();
}

TEST(MealScript, PlaysTheWholeMealThenLeavesForTheShoppingScreen) {
    ScratchFolder scratch;
    std::string script = mealScriptWithoutShots();
    ASSERT_NE(script.find("tap"), std::string::npos);
    RunResult result = runCradle({"--headless", "--screen", "MomEating_Screen", "--trace", "-",
                                  "--settings", (scratch.path() / "settings.txt").string(),
                                  "--script", scratch.write("meal.script", script).string()});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> scenes;
    size_t sips = 0, stars = 0;
    for (const auto& line : result.trace()) {
        if (line.ev == "scene") scenes.push_back(line.text("name"));
        sips += line.ev == "sound" && line.text("file") == "drinkGlass.mp3";
        stars += line.ev == "particle" && line.text("file") == "comp_star.plist";
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"MomEating_Screen", "Shopping_Screen"}));
    // Two apple slices, four banana and four kiwi pieces, a watermelon slice, six salad
    // pieces and two egg pieces; coconut water and milk.
    EXPECT_EQ(stars, 19u);
    EXPECT_EQ(sips, 8u);
}

}  // namespace
}  // namespace cradle::app
