/*
 * Launches the game under a test harness and checks what start-up and the background switch leave
 * behind. In each test start() supplies the harness before applicationDidFinishLaunching() runs,
 * and the results are then read from the traced events, the director, the Settings store or Audio.
 * Settings and Audio are reached through instance(), so their state is not tied to one harness,
 * and the fixture clears the audio backend after each test.
 */
#include "shell/game_app.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "shell/level_screen.hpp"
#include "shell/settings_keys.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace cradle {
namespace {

using shell_test::summary;

// Counts what the platform side of the audio engine is asked to do, so a test can tell
// that the music was left alone.
class CountingAudioBackend : public AudioBackend {
  public:
    // Lives outside the backend and is shared with the test, because the backend itself is moved
    // into Audio and the test keeps no pointer to it.
    struct Counts {
        int musicStarts = 0, musicStops = 0, volumeChanges = 0, pauses = 0, resumes = 0;
    };
    explicit CountingAudioBackend(std::shared_ptr<Counts> counts) : counts_(std::move(counts)) {}
    void playMusic(const std::string&, bool) override { ++counts_->musicStarts; }
    void stopMusic() override { ++counts_->musicStops; }
    void setMusicVolume(float) override { ++counts_->volumeChanges; }
    // Effects are not counted here; the jump sound is checked through its traced "sound" event
    // instead.
    void playEffect(const std::string&, float, float, float) override {}
    void stopAllEffects() override {}
    void pauseAll() override { ++counts_->pauses; }
    void resumeAll() override { ++counts_->resumes; }

  private:
    std::shared_ptr<Counts> counts_;
};

class GameAppTest : public shell_test::ShellTest {
  protected:
    void TearDown() override {
        // Runs before the base teardown so that a backend installed by a test is not left in the
        // audio singleton.
        Audio::instance().setBackend(nullptr);
        ShellTest::TearDown();
    }
};

TEST_F(GameAppTest, StartUpWritesItsSettingsStartsTheMusicAndRunsTheLevelMenu) {
    Harness& h = start();
    // Values start-up must set, whatever the engine held before.
    h.director().setDisplayStats(true);
    // 1/30 s differs from the 1/60 s expected below, so that check passes only if the launch sets
    // the interval itself.
    h.director().setAnimationInterval(1.0 / 30.0);

    ASSERT_TRUE(GameApp::instance().applicationDidFinishLaunching());

    // The whole list is compared, so both order and number count: SoundOn is written and flushed
    // before the music starts, the three dress-up keys follow the volume, and the scene comes
    // last. One extra event of a listed kind fails the test.
    EXPECT_EQ(summary(h, 0, {"setting", "flush", "music", "music_volume", "scene"}),
              (std::vector<std::string>{"setting SoundOn", "flush", "music MainSound.mp3",
                                        "music_volume", "setting LoadDress", "setting LoadPurse",
                                        "setting LoadSandel", "scene LevelScreen"}));
    for (const auto& event : h.eventsOf("setting")) {
        SCOPED_TRACE(event.text("key"));
        // SoundOn must be written as 1 and the three Load keys as 0. The -1 fallback keeps an
        // event without a value from passing as a 0.
        EXPECT_EQ(event.number("value", -1), event.text("key") == "SoundOn" ? 1 : 0);
    }
    ASSERT_EQ(h.eventsOf("music").size(), 1u);
    EXPECT_EQ(h.eventsOf("music")[0].number("loop"), 1);
    // The backend takes the volume as a float, and 0.1f widened to double is about 0.1000000015,
    // so an exact comparison with 0.1 would fail.
    EXPECT_NEAR(h.eventsOf("music_volume")[0].number("value"), 0.1, 1e-6);

    EXPECT_EQ(h.sceneName(), "LevelScreen") << "the first scene runs at once";
    EXPECT_EQ(Child_Index, 1);
    EXPECT_FALSE(h.director().displayStats());
    EXPECT_DOUBLE_EQ(h.director().animationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(Audio::instance().musicLoops());
    EXPECT_EQ(Audio::instance().currentMusic(), "MainSound.mp3");
}

TEST_F(GameAppTest, AFreshInstallReadsThePraiseAndDishKeysAsZeroAndStartUpLeavesThemAlone) {
    start();
    ASSERT_TRUE(GameApp::instance().applicationDidFinishLaunching());

    Settings& settings = Settings::instance();
    for (const char* key : {keys::kPraiseRotation, keys::kFoodRandom}) {
        SCOPED_TRACE(key);
        // An absent key also reads as 0, so the value alone could not tell an untouched key from
        // one that start-up had set to zero.
        EXPECT_FALSE(settings.contains(key));
        EXPECT_EQ(settings.getInt(key), 0);
    }
}

TEST_F(GameAppTest, LaunchingAgainStartsOnTheLevelMenuWithTheDressUpKeysAtZero) {
    const auto settingsFile = folder / "settings.txt";
    {
        // The inner scope keeps this reference from being used after start() is called again for
        // the second run.
        Harness& first = start();
        ASSERT_TRUE(GameApp::instance().applicationDidFinishLaunching());
        // What a run leaves behind: the dress-up lists have scrolled, the rotation and
        // the dish alternation have moved on, and the player is elsewhere.
        Settings& settings = Settings::instance();
        // Ones here make the zeros expected after the relaunch proof of a reset. The 5 and 1 below
        // are non-zero for the opposite reason: they must differ from what a fresh store returns.
        for (const char* key : {keys::kLoadDress, keys::kLoadPurse, keys::kLoadSandal})
            settings.setInt(key, 1);
        settings.setInt(keys::kPraiseRotation, 5);
        settings.setInt(keys::kFoodRandom, 1);
        SceneManager::OnDressUp_Screen();
        // A frame is run before the scene name is read, so that the requested change can take
        // effect.
        first.frame();
        ASSERT_EQ(first.sceneName(), "DressUp_Screen");
    }

    // The next run: a new engine, the same store read back from its file.
    Settings::instance().close();
    Settings::instance().open(settingsFile);
    Harness& second = start();
    ASSERT_TRUE(GameApp::instance().applicationDidFinishLaunching());

    EXPECT_EQ(second.sceneName(), "LevelScreen");
    Settings& settings = Settings::instance();
    for (const char* key : {keys::kLoadDress, keys::kLoadPurse, keys::kLoadSandal}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(settings.getInt(key), 0);
    }
    EXPECT_TRUE(settings.getBool(keys::kSoundOn));
    EXPECT_EQ(settings.getInt(keys::kPraiseRotation), 5) << "carried from the last run";
    EXPECT_EQ(settings.getInt(keys::kFoodRandom), 1) << "carried from the last run";
    EXPECT_EQ(Audio::instance().currentMusic(), "MainSound.mp3");
    EXPECT_TRUE(Audio::instance().musicLoops());
}

TEST_F(GameAppTest, TheBackgroundStopsEverythingAndTheForegroundResumesWhereItStopped) {
    auto counts = std::make_shared<CountingAudioBackend::Counts>();
    Harness& h = start();
    // Installed before the launch so that start-up's own music calls reach the counters too; the
    // snapshot taken later separates them from what follows.
    Audio::instance().setBackend(std::make_unique<CountingAudioBackend>(counts));
    GameApp& app = GameApp::instance();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto menu = shell_test::ShellTest::runningScreen<LevelScreen>();
    ASSERT_NE(menu, nullptr);

    h.wait(0.2);  // part-way through the pop-in
    const float scaleBefore = menu->levelIcons[0]->scale();
    const double timeBefore = h.director().time();
    // A copy, not a reference, since the shared counters can go on changing.
    const CountingAudioBackend::Counts countsBefore = *counts;
    // Marks the current end of the event list, so later queries see only what was recorded after
    // this point.
    const size_t mark = h.mark();

    app.applicationDidEnterBackground();
    // One second is far more than the 0.15 s left before the jump sound, so a clock that kept
    // running would add an event and fail the size check.
    h.wait(1.0);

    EXPECT_FLOAT_EQ(menu->levelIcons[0]->scale(), scaleBefore);
    EXPECT_DOUBLE_EQ(h.director().time(), timeBefore);
    EXPECT_EQ(h.events().size(), mark) << "nothing happens in the background";

    app.applicationWillEnterForeground();
    h.wait(0.15);

    // The pop-in goes on from where it stopped: the jump sound comes 0.35 s of game time
    // after the screen was shown, the background not counted.
    auto jumps = h.eventsOf("sound", mark);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].text("file"), "JumpSound_1.mp3");
    EXPECT_NEAR(jumps[0].time, 0.35, 1e-4);
    // At this moment the icon stands 15% above minFactor; a minFactor of 0.8, for instance, would
    // give 0.92.
    EXPECT_FLOAT_EQ(menu->levelIcons[0]->scale(), menu->minFactor * 1.15f);

    // Music keeps its own state: start-up's request and nothing since.
    EXPECT_EQ(counts->musicStarts, countsBefore.musicStarts);
    // Stops, pauses and resumes are compared with zero instead of the snapshot, so the launch must
    // not have asked for them either.
    EXPECT_EQ(counts->musicStops, 0);
    EXPECT_EQ(counts->volumeChanges, countsBefore.volumeChanges);
    EXPECT_EQ(counts->pauses, 0);
    EXPECT_EQ(counts->resumes, 0);
    EXPECT_TRUE(h.eventsOf("music", mark).empty());
    EXPECT_TRUE(h.eventsOf("music_stop", mark).empty());
    EXPECT_TRUE(h.eventsOf("music_volume", mark).empty());
}

}  // namespace
}  // namespace cradle
