// Resource names: file names inside the one resources folder; nothing can reach outside.
#include "engine/resources/resources.hpp"

#include <gtest/gtest.h>

#include "engine/testing/harness.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle {
namespace {

struct NameCase {
    const char* name;
    const char* resourceName;
    bool accepted;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class ResourceNameTest : public ::testing::TestWithParam<NameCase> {};

// An accepted name resolves to the folder joined with the name as it stands. No file is written
// here, so resolving does not depend on the file being there.
TEST_P(ResourceNameTest, IsAcceptedOnlyInsideTheFolder) {
    testing::TempResources folder;
    auto path = resources::resolve(GetParam().resourceName);
    EXPECT_EQ(path.has_value(), GetParam().accepted);
    if (path) {
        EXPECT_EQ(*path, folder.path() / GetParam().resourceName);
    }
}

// Two dots count only as a whole path part: "..hidden..png" passes, while "a/../../b.png" would
// climb one folder above the root. "a/.." would lead no further than the folder itself, yet it is
// refused as well, as is the empty name.
INSTANTIATE_TEST_SUITE_P(Names, ResourceNameTest,
                         ::testing::Values(NameCase{"plain", "BT_Back.png", true},
                                           NameCase{"oddSpelling", "10 - tools selcet.mp3", true},
                                           NameCase{"dotsInsideAName", "..hidden..png", true},
                                           NameCase{"empty", "", false},
                                           NameCase{"absolute", "/etc/passwd", false},
                                           NameCase{"parent", "../secret.png", false},
                                           NameCase{"parentInTheMiddle", "a/../../b.png", false},
                                           NameCase{"parentAtTheEnd", "a/..", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Resources, ReadsTheBytesOfAFileAndNothingForAMissingOrRefusedOne) {
    testing::TempResources folder;
    folder.writeFile("note.txt", "hello");
    auto bytes = resources::read("note.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "hello");
    EXPECT_TRUE(resources::exists("note.txt"));
    EXPECT_FALSE(resources::read("absent.txt"));
    EXPECT_FALSE(resources::exists("absent.txt"));
    // The file exists one folder up, but the name is refused.
    folder.writeFile("inner", "");
    // The file has to go before a folder of the same name can take its place.
    std::filesystem::remove(folder / "inner");
    std::filesystem::create_directory(folder / "inner");
    // With the root one level down, "../note.txt" points at the file read successfully above, so
    // the refusal comes from the name and not from a missing file.
    resources::setRoot(folder / "inner");
    EXPECT_FALSE(resources::read("../note.txt"));
    EXPECT_FALSE(resources::exists("../note.txt"));
}

TEST(Resources, AMissingResourceIsReportedOnceAsEventAndWarning) {
    Harness harness;
    testing::LogCapture warnings;
    // The harness and the log capture exist before this call, so both records of it are caught.
    // One call must give exactly one event and one warning, each naming the file.
    resources::reportMissing("gone.png", "file not found");
    auto missing = harness.eventsOf("missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].text("file"), "gone.png");
    ASSERT_EQ(warnings.warnings().size(), 1u);
    EXPECT_NE(warnings.warnings()[0].find("gone.png"), std::string::npos);
}

}  // namespace
}  // namespace cradle
