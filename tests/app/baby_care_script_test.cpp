// The example script of the baby-care screen plays the whole visit headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/app_test_support.hpp"

namespace cradle::app {
namespace {

using testing::RunResult;
using testing::runCradle;
using testing::ScratchFolder;

// The script without its screenshots, which need a GPU and say nothing about the play.
std::string scriptWithoutShots(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);) kept << (line.rfind("shot ", 0) == 0 ? "# " + line : line) << '\n';
    return kept.str();
}

TEST(BabyCareScript, PlaysTheWholeVisitToTheBath) {
    ScratchFolder scratch;
    auto script = std::filesystem::path(CRADLE_TEST_SOURCE_DIR) / "tools" / "scripts" / "baby_care.script";
    ASSERT_TRUE(std::filesystem::exists(script));
    RunResult result = runCradle({"--headless", "--screen", "BabyCare_Screen", "--trace", "-", "--random-seed", "3",
                                  "--settings", (scratch.path() / "settings.txt").string(), "--script",
                                  scratch.write("baby_care.script", scriptWithoutShots(script)).string()});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> scenes;
    for (const auto& line : result.trace())
        if (line.ev == "scene") scenes.push_back(line.text("name"));
    EXPECT_EQ(scenes, (std::vector<std::string>{"BabyCare_Screen", "BabyBath_Screen"}));
}

}  // namespace
}  // namespace cradle::app
