#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

// Test runs of other checkouts, or of other users, go on at the same time and leave
// folders behind; a test's folder must never be one of theirs.
TEST(UniqueFolder, IsNewAndEmptyEvenWhereAnotherRunLeftAFolderOfTheSameStem) {
    // The system's temporary folder for this test alone, so that what it leaves behind on
    // purpose meets no other run.
    const auto temporary = makeUniqueFolder("cradle-unique-folder-test");
    std::optional<std::string> previous;
    if (const char* value = std::getenv("TMPDIR")) previous = value;
    setenv("TMPDIR", temporary.c_str(), 1);
    ASSERT_EQ(std::filesystem::temp_directory_path(), temporary);

    // What a run that names its folder by the test alone would have left.
    const std::string stem = "cradle-Suite-Test";
    const auto leftBehind = temporary / stem;
    std::filesystem::create_directories(leftBehind);
    std::ofstream(leftBehind / "settings.txt") << "theirs\n";

    auto first = makeUniqueFolder(stem);
    auto second = makeUniqueFolder(stem);
    // Parameterised tests' names have slashes; the folder stays one level down.
    auto parameterised = makeUniqueFolder("cradle-Windows/SomeTest.Name/At720x1600");

    if (previous)
        setenv("TMPDIR", previous->c_str(), 1);
    else
        unsetenv("TMPDIR");

    EXPECT_NE(first, second);
    for (const auto& folder : {first, second}) {
        EXPECT_NE(folder, leftBehind);
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << folder;
        EXPECT_EQ(folder.parent_path(), temporary);
        EXPECT_EQ(folder.filename().string().rfind(stem + "-", 0), 0u) << folder;
    }
    EXPECT_EQ(parameterised.parent_path(), temporary);
    // The other run's folder is left as it was.
    EXPECT_TRUE(std::filesystem::exists(leftBehind / "settings.txt"));
    std::filesystem::remove_all(temporary);
}

}  // namespace
}  // namespace cradle::testing
