// The real `cradle` binary, started as a separate process the way players and tools run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/app/app_test_support.hpp"

namespace cradle::app {
namespace {

using testing::ScratchFolder;
using testing::TraceLine;

// A status of -1 means there is no exit code to report: the shell could not be started, or the
// process did not end by exiting normally.
struct Spawned {
    int status = -1;
    std::string out;
};

// The command line goes through the shell, so paths in it need quoted(). The pipe carries standard
// output alone; a caller that also wants the messages on standard error adds 2>&1 itself.
Spawned spawn(const std::string& commandLine) {
    Spawned result;
    FILE* pipe = ::popen(commandLine.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, read);
    // Reading to the end of the output comes first: pclose waits for the process, which could
    // itself be waiting for room in a full pipe. Its result is a wait status, from which the exit
    // code still has to be extracted.
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Single quotes keep the shell from splitting a path at spaces or expanding characters such as $.
// The path itself must hold no single quote.
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

class CradleCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing binary gives
        // this one message instead of a string of puzzling ones.
        if (!std::filesystem::exists(binary_))
            FAIL() << "build the cradle target first: " << binary_;
    }
    std::filesystem::path binary_ = std::filesystem::path(CRADLE_TEST_BINARY_DIR) / "cradle";
    ScratchFolder scratch_;
};

// Tapping level button 6 after the pop-in: the button's sound, the new screen's banner
// call during its build, and the switch on the next frame, with no interstitial (the level
// menu makes no host call when it opens an activity).
TEST_F(CradleCommandTest, LevelButtonSixOpensTheSleepScreenWithoutAnInterstitial) {
    auto script = scratch_.write("six.script", "wait 0.6\ntap 465 170\nwait 0.1\n");
    Spawned run =
        spawn(quoted(binary_) + " --headless --script " + quoted(script) +
              " --trace - --random-seed 3 --settings " + quoted(scratch_.path() / "settings.txt"));
    ASSERT_EQ(run.status, 0) << run.out;
    auto lines = testing::traceLines(run.out);

    // Returns lines.size() when nothing matches, so each index is asserted to be below the size
    // before it is used.
    auto find = [&](size_t from, auto&& matches) {
        for (size_t i = from; i < lines.size(); ++i)
            if (matches(lines[i])) return i;
        return lines.size();
    };
    size_t sound = find(0, [](const TraceLine& l) {
        return l.ev == "sound" && l.text("file") == "PlayButton.mp3";
    });
    ASSERT_LT(sound, lines.size()) << run.out;
    // The search starts at the sound, which leaves out the BannerHide call that the level menu
    // makes at start-up.
    size_t banner = find(sound, [](const TraceLine& l) { return l.ev == "host"; });
    ASSERT_LT(banner, lines.size()) << run.out;
    EXPECT_EQ(lines[banner].text("method"), "BannerShow_Header");
    size_t scene = find(sound, [](const TraceLine& l) { return l.ev == "scene"; });
    ASSERT_LT(scene, lines.size()) << run.out;
    EXPECT_EQ(lines[scene].text("name"), "Baby_Sleeping_Screen");

    EXPECT_NEAR(lines[sound].t, 0.6, 1e-4);
    EXPECT_EQ(lines[banner].f, lines[sound].f);
    EXPECT_LT(banner, scene);
    EXPECT_EQ(lines[scene].f, lines[sound].f + 1);
    for (size_t i = sound; i <= scene; ++i)
        EXPECT_NE(lines[i].text("method"), "IntertialCall") << lines[i].json;
}

TEST_F(CradleCommandTest, ExitStatusAndMessagesOfTheBinary) {
    struct Case {
        std::string arguments;
        int status;
        std::string firstLine;  // of the combined output
    };
    auto bad = scratch_.write("bad.script", "# demo\ntapp 1 2\n");
    const Case cases[] = {
        {"--version", 0, "cradle "},
        {"--help", 0, "usage: cradle [options]"},
        {"-h", 0, "usage: cradle [options]"},
        {"--frobnicate", 2, "cradle: unknown option '--frobnicate' (see cradle --help)"},
        {"--headless --script " + quoted(bad), 2,
         "cradle: " + bad.string() + ":2: unknown command 'tapp'"},
    };
    for (const auto& c : cases) {
        // The error cases print to standard error, which has to be merged into the pipe to be
        // compared.
        Spawned run = spawn(quoted(binary_) + " " + c.arguments + " 2>&1");
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out.rfind(c.firstLine, 0), 0u) << c.arguments << ": " << run.out;
    }
}

}  // namespace
}  // namespace cradle::app
