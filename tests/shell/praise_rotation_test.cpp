/*
 * Checks the rotation of praise sounds that RandomSound() plays, whose position is kept in the
 * settings store under one key. A table pairs each stored value with the sound it plays and the
 * value it leaves behind. Two more tests follow the rotation across screens, a restart and two
 * full cycles. Sounds are read from the harness's event record and the position from the store, so
 * both the order of the steps and their result are checked.
 */
#include <gtest/gtest.h>

#include <optional>

#include "shell/settings_keys.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace cradle {
namespace {

class PraiseRotationTest : public shell_test::ShellTest {
  protected:
    Ref<ScreenBase> open(const std::string& className) {
        EXPECT_TRUE(SceneManager::openByName(className));
        // The first screen after start() is running at once, while a later one stays pending until
        // the next frame; without that frame the old screen would be returned.
        if (harness->director().hasPendingScene()) harness->frame();
        return runningScreen();
    }
};

struct PraiseRow {
    std::optional<int> stored;   // nothing: the key is absent
    const char* sound;           // nullptr: no sound
    std::optional<int> written;  // nothing: no write
};

// Stored 4 plays the same file as 11, so the written value is what tells the two rows apart.
const PraiseRow kRows[] = {
    {std::nullopt, "woow_01.mp3", 1},
    {0, "woow_01.mp3", 1},
    {1, "Excellent.mp3", 2},
    {2, "thatsGreat.mp3", 3},
    {3, "awesome1.mp3", 4},
    {4, "excellent_01.mp3", 5},
    {5, "fantastic.mp3", 6},
    {6, "good_job_01.mp3", 7},
    {7, "nice.mp3", 8},
    {8, "Awesome.mp3", 9},
    {9, "perfect-04.mp3", 10},
    {10, "Superb.mp3", 11},
    {11, "excellent_01.mp3", 12},
    // The last row goes on at 1, not 0.
    {12, "well_done_01.mp3", 1},
    // Above 12 (a damaged store): the rotation starts again at 0 instead of falling
    // silent for good.
    {13, "woow_01.mp3", 1},
    {400, "woow_01.mp3", 1},
    // Negative counts as 0.
    {-3, "woow_01.mp3", 1},
    {-1, "woow_01.mp3", 1},
};

TEST_F(PraiseRotationTest, EachStoredValuePlaysItsRowAndStoresTheNextValueFirst) {
    for (const PraiseRow& row : kRows) {
        SCOPED_TRACE(row.stored ? std::to_string(*row.stored) : std::string("absent"));
        Settings::instance().close();
        // Each row gets a store of its own, so no value carries over; 99 only names the file for
        // the absent key and is no stored value in the table.
        Settings::instance().open(folder / ("praise_" + std::to_string(row.stored.value_or(99))));
        if (row.stored) Settings::instance().setInt(keys::kPraiseRotation, *row.stored);
        start();
        auto screen = open("Hospital_Screen");
        ASSERT_NE(screen, nullptr);
        // Marked after the setup, so the setInt() above is not counted as a write by
        // RandomSound().
        const size_t mark = harness->mark();

        screen->RandomSound();

        std::vector<std::string> expected;
        if (row.written) expected.push_back("setting sound_1");
        if (row.sound) expected.push_back(std::string("sound ") + row.sound);
        EXPECT_EQ(shell_test::summary(*harness, mark, {"setting", "sound"}), expected)
            << "the next value is stored before the sound starts";
        if (row.written) {
            EXPECT_EQ(Settings::instance().getInt(keys::kPraiseRotation), *row.written);
        } else {
            EXPECT_EQ(Settings::instance().contains(keys::kPraiseRotation), row.stored.has_value());
            EXPECT_EQ(Settings::instance().getInt(keys::kPraiseRotation), row.stored.value_or(0));
        }
    }
}

TEST_F(PraiseRotationTest, TheRotationGoesOnAcrossScreensAndRuns) {
    Settings::instance().setInt(keys::kPraiseRotation, 4);
    start();
    auto hospital = open("Hospital_Screen");
    ASSERT_NE(hospital, nullptr);
    hospital->RandomSound();
    auto babyCare = open("BabyCare_Screen");
    ASSERT_NE(babyCare, nullptr);
    babyCare->RandomSound();
    EXPECT_EQ(harness->sounds(), (std::vector<std::string>{"excellent_01.mp3", "fantastic.mp3"}))
        << "two screens in a row play two consecutive rows";

    // The next run reads the store back from its file.
    const auto file = Settings::instance().file();
    Settings::instance().close();
    Settings::instance().open(file);
    // start() begins a new record of sounds, so only this run's sound is in the list below.
    start();
    auto shopping = open("Shopping_Screen");
    ASSERT_NE(shopping, nullptr);
    shopping->RandomSound();
    EXPECT_EQ(harness->sounds(), std::vector<std::string>{"good_job_01.mp3"});
    EXPECT_EQ(Settings::instance().getInt(keys::kPraiseRotation), 7);
}

TEST_F(PraiseRotationTest, TheCycleAfterTheFirstPraiseIsTwelveSoundsWithoutTheFirstOne) {
    start();
    auto screen = open("BabyBath_Screen");
    ASSERT_NE(screen, nullptr);
    // One opening sound from the absent key, then rows 1 to 12 twice: 25 calls, ending on row 12.
    for (int i = 0; i < 1 + 2 * 12; ++i) screen->RandomSound();

    const auto sounds = harness->sounds();
    ASSERT_EQ(sounds.size(), 25u);
    EXPECT_EQ(sounds[0], "woow_01.mp3");
    for (size_t i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(sounds[i], "woow_01.mp3");
        EXPECT_EQ(sounds[i], sounds[i + 12]) << "the cycle is twelve long";
    }
    // The range covers sounds 1 to 12, where rows 4 and 11 share a file.
    EXPECT_EQ(std::count(sounds.begin() + 1, sounds.begin() + 13, "excellent_01.mp3"), 2);
}

}  // namespace
}  // namespace cradle
