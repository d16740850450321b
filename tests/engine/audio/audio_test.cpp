// The audio engine: every request reaches the backend and the trace; the music volume
// holds across tracks and backends; a missing sound is reported once, and the game goes on.
#include "engine/audio/audio.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/harness.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle {
namespace {

// Records what the backend was asked, as "call argument" strings.
class RecordingBackend : public AudioBackend {
public:
    // The list belongs to the test and must outlive the backend. That way the test can still read
    // the calls after handing the backend over to the audio engine.
    explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void playMusic(const std::string& file, bool loop) override {
        calls_.push_back("music " + file + (loop ? " loop" : ""));
    }
    void stopMusic() override { calls_.push_back("stop music"); }
    void setMusicVolume(float volume) override {
        // std::to_string writes six decimals, so 0.1f is recorded as "volume 0.100000".
        calls_.push_back("volume " + std::to_string(volume));
    }
    // The three numbers are dropped, so the tests on this record say nothing about them.
    void playEffect(const std::string& file, float, float, float) override {
        calls_.push_back("effect " + file);
    }
    void stopAllEffects() override { calls_.push_back("stop effects"); }
    void pauseAll() override { calls_.push_back("pause"); }
    void resumeAll() override { calls_.push_back("resume"); }

private:
    std::vector<std::string>& calls_;
};

class AudioTest : public ::testing::Test {
protected:
    // The sounds have to exist as files, or each request would also be reported as missing.
    // Installing a backend sends it the current volume, so the list is cleared afterwards and
    // every test starts from an empty record.
    AudioTest() {
        folder.writeFile("MainSound.mp3", "music");
        folder.writeFile("Other.mp3", "music");
        folder.writeFile("eat 2.mp3", "effect");
        audio().setBackend(std::make_unique<RecordingBackend>(calls));
        calls.clear();
    }
    // The audio engine is a single instance that lives on after the test. The recording backend
    // goes first, while the list it writes to still exists, since members are destroyed only after
    // this body. The reset then keeps music, volume and history from reaching the next test.
    ~AudioTest() override {
        audio().setBackend(nullptr);
        audio().reset();
    }
    static Audio& audio() { return Audio::instance(); }

    Harness harness;
    testing::LogCapture warnings;
    testing::TempResources folder;
    std::vector<std::string> calls;
};

TEST_F(AudioTest, TheMusicVolumeHoldsAcrossTracksAndBackends) {
    audio().playBackgroundMusic("MainSound.mp3", true);
    audio().setBackgroundMusicVolume(0.1f);
    audio().playBackgroundMusic("Other.mp3", false);
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.1f);
    EXPECT_EQ(audio().currentMusic(), "Other.mp3");
    EXPECT_FALSE(audio().musicLoops());
    // The volume is sent once, when it is set. Starting the second track does not send it again:
    // the backend is expected to keep it.
    EXPECT_EQ(calls, (std::vector<std::string>{"music MainSound.mp3 loop", "volume 0.100000",
                                               "music Other.mp3"}));

    // A new backend (the desktop runner installs one at start-up) gets the volume too.
    std::vector<std::string> later;
    audio().setBackend(std::make_unique<RecordingBackend>(later));
    // Installed with setBackend, the new backend hears the volume but not the current track.
    // Taking up the music as well is what joinBackend does, in the next test.
    EXPECT_EQ(later, std::vector<std::string>{"volume 0.100000"});
}

// The sound device opens after the first frame: the backend that arrives then is brought
// to what was asked before it, and nothing is traced or recorded a second time.
TEST_F(AudioTest, ABackendJoiningLateTakesUpTheMusicVolumeAndPauseAskedForBefore) {
    struct Case {
        const char* name;
        std::function<void()> before;
        std::vector<std::string> joined;
    };
    // The order in each expected list counts: volume first, so that music never starts at the
    // wrong loudness, then the track if one is still wanted, then the pause. The effect played in
    // "start-up music" is missing from its list because past effects are not played late. A pause
    // that was resumed leaves nothing to send.
    const std::vector<Case> cases = {
        {"nothing asked", [] {}, {"volume 1.000000"}},
        {"start-up music",
         [] {
             audio().playBackgroundMusic("MainSound.mp3", true);
             audio().setBackgroundMusicVolume(0.1f);
             audio().playEffect("eat 2.mp3");
         },
         {"volume 0.100000", "music MainSound.mp3 loop"}},
        {"music stopped",
         [] {
             audio().playBackgroundMusic("MainSound.mp3", true);
             audio().stopBackgroundMusic();
         },
         {"volume 1.000000"}},
        {"in the background",
         [] {
             audio().playBackgroundMusic("Other.mp3", false);
             audio().pauseAll();
         },
         {"volume 1.000000", "music Other.mp3", "pause"}},
        {"back in the foreground",
         [] {
             audio().pauseAll();
             audio().resumeAll();
         },
         {"volume 1.000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset a case would inherit the volume or track of the one before; "music
        // stopped" expects 1.0 right after a case that set 0.1.
        audio().reset();
        c.before();
        // Counted after the requests and before the join, so any growth found below comes from
        // joining alone.
        const size_t events = harness.events().size(), requests = audio().history().size();
        std::vector<std::string> joined;
        audio().joinBackend(std::make_unique<RecordingBackend>(joined));
        EXPECT_EQ(joined, c.joined);
        EXPECT_EQ(harness.events().size(), events);
        EXPECT_EQ(audio().history().size(), requests);
        // The list of this round is about to go out of scope, so its backend is replaced by one
        // that writes to the fixture's list.
        audio().setBackend(std::make_unique<RecordingBackend>(calls));
    }
}

TEST_F(AudioTest, EveryRequestIsTracedInOrder) {
    // A mark is a position in the list of events; reading from it onwards leaves out what was
    // traced during set-up.
    size_t mark = harness.mark();
    audio().playBackgroundMusic("MainSound.mp3", true);
    audio().playEffect("eat 2.mp3");
    audio().stopAllEffects();
    audio().stopBackgroundMusic();
    std::vector<std::string> names;
    for (size_t i = mark; i < harness.events().size(); ++i) names.push_back(harness.events()[i].ev);
    EXPECT_EQ(names, (std::vector<std::string>{"music", "sound", "stop_effects", "music_stop"}));
    // Only effects count as sounds here; the music request has an event of its own.
    EXPECT_EQ(harness.sounds(mark), std::vector<std::string>{"eat 2.mp3"});
    EXPECT_EQ(audio().currentMusic(), "");
    EXPECT_EQ(audio().history().size(), 4u);
}

// Five requests for two names give two reports, one for each file, whether it is an effect or
// music. The backend still gets all five: three effects and two starts of the music.
TEST_F(AudioTest, AMissingSoundIsReportedOnceAndStillAskedFor) {
    size_t mark = harness.mark();
    for (int i = 0; i < 3; ++i) audio().playEffect("Gone.mp3");
    audio().playBackgroundMusic("GoneMusic.mp3", true);
    audio().playBackgroundMusic("GoneMusic.mp3", true);
    auto missing = harness.eventsOf("missing", mark);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].text("file"), "Gone.mp3");
    EXPECT_EQ(missing[1].text("file"), "GoneMusic.mp3");
    EXPECT_EQ(warnings.warnings().size(), 2u);
    // What the game asked for is still recorded and passed on.
    EXPECT_EQ(harness.sounds(mark), (std::vector<std::string>(3, "Gone.mp3")));
    EXPECT_EQ(calls.size(), 5u);
}

}  // namespace
}  // namespace cradle
