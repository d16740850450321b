// The settings store: absent keys read false or 0, values survive reopening, every write
// replaces the file atomically, and a file that cannot be read is taken as empty with one
// warning and replaced on the next write.
#include "engine/settings/settings.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "engine/testing/harness.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle {
namespace {

const std::string kHeaderLine = "# cradle settings 1\n";

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() : file(folder / "config" / "settings.txt") { settings().open(file); }
    ~SettingsTest() override { settings().close(); }
    static Settings& settings() { return Settings::instance(); }
    void reopen() { settings().open(file); }
    void writeRaw(const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    Harness harness;
    testing::LogCapture warnings;
    testing::TempFolder folder;
    std::filesystem::path file;
};

TEST_F(SettingsTest, AbsentKeysReadFalseAndZeroAndWriteNothing) {
    EXPECT_FALSE(settings().getBool("SoundOn"));
    EXPECT_EQ(settings().getInt("sound_1"), 0);
    EXPECT_FALSE(settings().contains("SoundOn"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(warnings.warnings().empty());
}

TEST_F(SettingsTest, ValuesSurviveReopening) {
    settings().setBool("SoundOn", true);
    settings().setBool("LoadDress", false);
    settings().setInt("sound_1", 3);
    settings().setInt("sound_1", 4);
    settings().setInt("lowest", INT_MIN);
    settings().setInt("highest", INT_MAX);
    settings().close();
    EXPECT_FALSE(settings().getBool("SoundOn"));
    reopen();
    EXPECT_TRUE(settings().getBool("SoundOn"));
    EXPECT_TRUE(settings().contains("LoadDress"));
    EXPECT_FALSE(settings().getBool("LoadDress"));
    EXPECT_EQ(settings().getInt("sound_1"), 4);
    EXPECT_EQ(settings().getInt("lowest"), INT_MIN);
    EXPECT_EQ(settings().getInt("highest"), INT_MAX);
    // Read as the other type: true is 1, any number but 0 is true.
    EXPECT_EQ(settings().getInt("SoundOn"), 1);
    EXPECT_TRUE(settings().getBool("sound_1"));
    EXPECT_TRUE(warnings.warnings().empty());
}

TEST_F(SettingsTest, EveryWriteAndFlushIsTraced) {
    size_t mark = harness.mark();
    settings().setBool("SoundOn", true);
    settings().setInt("foodRandom_1", 2);
    settings().flush();
    const auto& events = harness.events();
    ASSERT_EQ(events.size(), mark + 3);
    EXPECT_EQ(events[mark].ev, "setting");
    EXPECT_EQ(events[mark].text("key"), "SoundOn");
    EXPECT_EQ(events[mark].number("value"), 1);
    EXPECT_EQ(events[mark + 1].text("key"), "foodRandom_1");
    EXPECT_EQ(events[mark + 1].number("value"), 2);
    EXPECT_EQ(events[mark + 2].ev, "flush");
}

// Each write goes to a temporary file that then replaces the store, so what is on disk
// is always a whole store: no temporary is left behind, a stale one from a crash does no
// harm, and a write that cannot finish leaves the old file as it was.
TEST_F(SettingsTest, WritesReplaceTheWholeFileAtOnce) {
    settings().setInt("sound_1", 1);
    std::string first = contents(file);
    // This process's own temporary file, and one a game killed mid-write left behind.
    std::filesystem::path temporary = file;
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    std::filesystem::path abandoned = file;
    abandoned += ".999999999.tmp";
    EXPECT_FALSE(std::filesystem::exists(temporary));

    writeRaw(first);
    std::ofstream(abandoned) << "half a file from a crash";
    reopen();
    EXPECT_FALSE(std::filesystem::exists(abandoned)) << "its process is gone";
    settings().setInt("sound_1", 2);
    EXPECT_FALSE(std::filesystem::exists(temporary));
    reopen();
    EXPECT_EQ(settings().getInt("sound_1"), 2);
    std::string second = contents(file);

    // Something in the way of the temporary file: the writes fail, the store stays whole,
    // and the failure is told once, not on every write.
    std::filesystem::create_directory(temporary);
    settings().setInt("sound_1", 3);
    settings().setInt("sound_1", 4);
    EXPECT_EQ(contents(file), second);
    EXPECT_EQ(warnings.countContaining(file.string()), 1);
    EXPECT_EQ(settings().getInt("sound_1"), 4) << "the value still holds in memory";
}

TEST_F(SettingsTest, AnotherLiveGamesTemporaryFileIsLeftAlone) {
    writeRaw(kHeaderLine);
    std::filesystem::path theirs = file;
    theirs += "." + std::to_string(::getppid()) + ".tmp";
    std::ofstream(theirs) << "being written";
    reopen();
    settings().setInt("sound_1", 1);
    EXPECT_EQ(contents(theirs), "being written");
    reopen();
    EXPECT_EQ(settings().getInt("sound_1"), 1);
}

struct FileCase {
    const char* name;
    std::string text;
    bool readable;
    int sound;  // the value of "sound_1" when readable
};
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsFileTest : public SettingsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SettingsFileTest, IsReadWhollyOrTakenAsEmptyWithAWarning) {
    const auto& c = GetParam();
    writeRaw(c.text);
    reopen();
    EXPECT_EQ(settings().getInt("sound_1"), c.readable ? c.sound : 0);
    EXPECT_EQ(warnings.warnings().size(), c.readable ? 0u : 1u);
    if (!c.readable) {
        EXPECT_FALSE(settings().contains("sound_1")) << "nothing of a broken file is kept";
    }

    // The next write replaces the file with a good one.
    settings().setBool("SoundOn", true);
    reopen();
    EXPECT_TRUE(settings().getBool("SoundOn"));
    EXPECT_EQ(settings().getInt("sound_1"), c.readable ? c.sound : 0);
    EXPECT_EQ(warnings.warnings().size(), c.readable ? 0u : 1u);
}

const std::string kHeader = "# cradle settings 1\n";

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileTest,
    ::testing::Values(
        FileCase{"good", kHeader + "sound_1 = int 5\nLoadPurse = bool true\n", true, 5},
        FileCase{"headerOnly", kHeader, true, 0},
        FileCase{"noFinalNewline", kHeader + "sound_1 = int 5", true, 5},
        FileCase{"blankAndSpacedLines", kHeader + "\n   \nsound_1 = int -7  \n\t\n", true, -7},
        FileCase{"windowsLineEnds",
                 "# cradle settings 1\r\nsound_1 = int 5\r\nSoundOn = bool false\r\n", true, 5},
        FileCase{"empty", "", false, 0},
        FileCase{"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), false, 0},
        FileCase{"otherVersion", "# cradle settings 2\nsound_1 = int 5\n", false, 0},
        FileCase{"noHeader", "sound_1 = int 5\n", false, 0},
        FileCase{"goodThenBroken", kHeader + "sound_1 = int 5\nLoadDress = bool\n", false, 0},
        FileCase{"notANumber", kHeader + "sound_1 = int 5x\n", false, 0},
        FileCase{"tooLarge", kHeader + "sound_1 = int 99999999999\n", false, 0},
        FileCase{"notABool", kHeader + "SoundOn = bool yes\n", false, 0},
        FileCase{"unknownType", kHeader + "sound_1 = text 5\n", false, 0},
        FileCase{"extraWord", kHeader + "sound_1 = int 5 6\n", false, 0},
        FileCase{"noEquals", kHeader + "sound_1 int 5\n", false, 0},
        FileCase{"cutOff", kHeader + "sound_1 = in", false, 0},
        FileCase{"huge", kHeader + "sound_1 = int 5\n" + std::string(100000, '\n'), false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder or a pipe where the file should be is not replaced (and a pipe is not opened,
// which would wait for a writer for ever): the values live in memory, with one warning.
TEST_F(SettingsTest, AFolderOrAPipeInThePlaceOfTheFileIsLeftAloneWithOneWarning) {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::path pipe = file.parent_path() / "pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directories(file);
    for (const auto& path : {file, pipe}) {
        SCOPED_TRACE(path.string());
        warnings.clear();
        settings().open(path);
        EXPECT_EQ(settings().getInt("sound_1"), 0);
        settings().setInt("sound_1", 1);
        settings().flush();
        EXPECT_EQ(settings().getInt("sound_1"), 1);
        EXPECT_EQ(warnings.warnings().size(), 1u);
        EXPECT_EQ(warnings.countContaining("not a regular file"), 1);
    }
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(SettingsTest, KeysThatCannotBeWrittenAreRefusedWithAWarning) {
    const std::string keys[] = {"",          "two words", "a=b",       "#note",
                                "line\nbreak", "tab\there", "bell\x07", std::string("nul\0key", 7)};
    for (const std::string& key : keys) {
        settings().setInt(key, 1);
        settings().setBool(key, true);
        EXPECT_FALSE(settings().contains(key)) << key;
    }
    EXPECT_EQ(warnings.warnings().size(), 2 * std::size(keys));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SettingsTest, WithoutAFileValuesLiveInMemoryOnly) {
    settings().close();
    settings().setInt("sound_1", 9);
    EXPECT_EQ(settings().getInt("sound_1"), 9);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_TRUE(warnings.warnings().empty());
}

}  // namespace
}  // namespace cradle
