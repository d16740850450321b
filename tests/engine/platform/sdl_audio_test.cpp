/*
 * Drives `SdlAudioBackend` on SDL's dummy device and judges it through SDL_mixer's own global
 * counters and volumes, the log warnings and the trace events. The sounds are synthesised: a sine
 * tone goes through hand-written WAV and AIFF writers into a folder per test, which the fixture
 * makes the resource root before it creates the backend. The device-failure test needs no fixture;
 * it changes the environment for its scope and captures file descriptor 2 around the create call.
 */
#include "engine/platform/sdl_audio.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/trace/trace.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle {
namespace {

// Used for the samples and for both file headers, so that a tone's length in seconds holds after
// decoding.
constexpr int kRate = 22050;

// A 440 Hz sine at about a quarter of full 16-bit scale. `tone(5)` gives 110250 samples, long
// enough to be still playing when a test asks.
std::vector<std::int16_t> tone(double seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / kRate));
    return samples;
}

// Lowest byte first: 22050 (0x5622) in four bytes is 22 56 00 00.
void putLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
// Highest byte first. The value is 64 bits wide because the AIFF rate's mantissa takes eight
// bytes.
void putBig(std::ofstream& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// 16-bit mono PCM.
void writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header, then the samples. Five seconds give 220536.
    putLittle(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);  // PCM
    putLittle(out, 1, 2);  // mono
    putLittle(out, kRate, 4);
    // Bytes per second, then bytes per frame, then bits per sample; with one 16-bit channel a
    // frame is 2 bytes.
    putLittle(out, kRate * 2, 4);
    putLittle(out, 2, 2);
    putLittle(out, 16, 2);
    out << "data";
    putLittle(out, dataBytes, 4);
    for (auto s : samples) putLittle(out, static_cast<std::uint16_t>(s), 2);
}

// 16-bit mono, big-endian, with the sample rate as an 80-bit extended number.
void writeAiff(const std::filesystem::path& file, const std::vector<std::int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "FORM";
    // "AIFF" is 4, the COMM chunk 8 + 18, and SSND's header with its two leading words 16; the
    // samples follow.
    putBig(out, 4 + 26 + 16 + dataBytes, 4);
    out << "AIFFCOMM";
    putBig(out, 18, 4);
    putBig(out, 1, 2);
    putBig(out, samples.size(), 4);
    putBig(out, 16, 2);
    // The power of two at or below the rate: log2(22050) is about 14.4, so 14, stored with the
    // bias as 16397.
    int exponent = static_cast<int>(std::floor(std::log2(kRate)));
    putBig(out, 16383 + exponent, 2);
    // This format keeps its leading 1 explicitly, in bit 63. 22050 has its top bit at 14, so it
    // moves up by 49 and begins AC 44. The cast comes first because an int cannot hold the shifted
    // value.
    putBig(out, static_cast<std::uint64_t>(kRate) << (63 - exponent), 8);
    out << "SSND";
    // The 8 covers the offset and block size written next, both zero.
    putBig(out, 8 + dataBytes, 4);
    putBig(out, 0, 4);
    putBig(out, 0, 4);
    for (auto s : samples) putBig(out, static_cast<std::uint16_t>(s), 2);
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied, since `setenv` may invalidate the pointer `getenv` gave. An empty optional means
        // the variable was unset, which the destructor restores with `unsetenv` rather than an
        // empty value.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Not a copy: the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// Whatever a call writes to the process's standard error (file descriptor 2, where C
// libraries write), read back.
template <typename Call>
std::string standardErrorOf(Call&& call) {
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    if (!capture) return "<no temporary file>";
    // Keeps the real standard error open under another number while descriptor 2 points at the
    // temporary file.
    int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    call();
    // Flushed before the switch back, so that buffered text lands in the capture.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text;
    // The duplicated descriptor shares the file's position, which the writes left at the end.
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(capture);
    return text;
}

// A device that cannot open (ALSA's card 99): the backend says why through its error,
// and the sound library's own lines stay off standard error.
TEST(SdlAudioDevice, ADeviceThatCannotOpenIsAnErrorWithoutTheLibrarysNoise) {
    // Both variables must be set before `create` runs, as SDL reads them when it opens the audio.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "alsa");
    ScopedEnvironment device("AUDIODEV", "hw:99,0");
    std::unique_ptr<SdlAudioBackend> backend;
    std::string error;
    std::string noise = standardErrorOf([&] { backend = SdlAudioBackend::create(&error); });
    EXPECT_FALSE(backend);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(noise, "");
    // Standard error is back where it was.
    EXPECT_NE(standardErrorOf([] { std::fputs("after\n", stderr); }), "");
}

// `TearDown` drops the backend first, then restores the sink, which holds a pointer to this
// fixture, and the root, and only then deletes the folder.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No sound card needed: SDL's dummy device mixes into nothing.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // One folder per test: CTest runs the tests side by side.
        folder_ = testing::makeUniqueFolder(
            std::string("cradle-sdl-audio-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        writeWav(folder_ / "long.wav", tone(5));
        writeAiff(folder_ / "long.aiff", tone(5));
        // The right first four letters with text where sizes and chunks belong, so the file exists
        // but cannot be decoded.
        std::ofstream(folder_ / "broken.wav", std::ios::binary) << "RIFF not really a wave";
        auto mp3 = std::filesystem::path(CRADLE_TEST_SOURCE_DIR) / "resources" / "MainSound.mp3";
        if (std::filesystem::exists(mp3))
            std::filesystem::copy_file(mp3, folder_ / "tune.mp3",
                                       std::filesystem::copy_options::overwrite_existing);
        previousRoot_ = resources::root();
        resources::setRoot(folder_);
        previousSink_ =
            log::setSink([this](std::string_view message) { warnings_.emplace_back(message); });

        std::string error;
        backend_ = SdlAudioBackend::create(&error);
        // On failure the test body is skipped but `TearDown` still runs, so the sink and root are
        // put back.
        ASSERT_TRUE(backend_) << error;
    }
    void TearDown() override {
        backend_.reset();
        log::setSink(previousSink_);
        resources::setRoot(previousRoot_);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::filesystem::path previousRoot_;
    log::Sink previousSink_;
    std::vector<std::string> warnings_;
    std::unique_ptr<SdlAudioBackend> backend_;
};

TEST_F(SdlAudioTest, EffectsPlayFromWavAiffAndMp3) {
    std::vector<std::string> files{"long.wav", "long.aiff"};
    if (std::filesystem::exists(folder_ / "tune.mp3")) files.push_back("tune.mp3");
    for (const auto& file : files) {
        backend_->playEffect(file, 1, 0, 1);
        EXPECT_EQ(Mix_Playing(-1), 1) << file;
        backend_->stopAllEffects();
        EXPECT_EQ(Mix_Playing(-1), 0) << file;
    }
    EXPECT_TRUE(warnings_.empty());
    // Skips last, after the WAV and AIFF checks have run.
    if (files.size() < 3) GTEST_SKIP() << "no MP3 in the resources folder to try";
}

TEST_F(SdlAudioTest, EffectsOverlapOnManyChannelsAndStopTogether) {
    // Even turns play the AIFF (three times), odd ones the WAV (twice): five channels, two cached
    // files.
    for (int i = 0; i < 5; ++i) backend_->playEffect(i % 2 ? "long.wav" : "long.aiff", 1, 0, 1);
    EXPECT_EQ(Mix_Playing(-1), 5);
    // Each file is decoded once, however often it plays.
    EXPECT_EQ(backend_->cachedEffects(), 2u);
    backend_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // Eight more than there are channels: the surplus is dropped, with one warning for all eight.
    for (int i = 0; i < SdlAudioBackend::kChannels + 8; ++i)
        backend_->playEffect("long.wav", 1, 0, 1);
    EXPECT_EQ(Mix_Playing(-1), SdlAudioBackend::kChannels);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("more than 32 sound effects at once"), std::string::npos);
}

TEST_F(SdlAudioTest, GainSetsTheChannelVolume) {
    backend_->playEffect("long.wav", 1, 0, 0.5f);
    backend_->playEffect("long.wav", 1, 0, 1.0f);
    std::vector<int> volumes;
    // A volume of -1 only reads. Channels are walked upwards, so the list expects the first effect
    // on the lower channel: 0.5 of 128 is 64.
    for (int channel = 0; channel < SdlAudioBackend::kChannels; ++channel)
        if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
    EXPECT_EQ(volumes, (std::vector<int>{64, 128}));
}

TEST_F(SdlAudioTest, MusicPlaysStopsAndKeepsItsVolumeAcrossTracks) {
    // Set before any track exists, and it must still apply to both. 0.1 of 128 is 12.8, which
    // rounds to 13.
    backend_->setMusicVolume(0.1f);
    backend_->playMusic("long.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);
    backend_->playMusic("long.aiff", false);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);
    backend_->stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Gains above 1 are clamped to the mixer's maximum.
    backend_->setMusicVolume(2.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, PauseAllHoldsEffectsAndMusicAndResumeGoesOn) {
    backend_->playMusic("long.wav", true);
    backend_->playEffect("long.wav", 1, 0, 1);
    backend_->playEffect("long.aiff", 1, 0, 1);
    backend_->pauseAll();
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    backend_->resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // `Mix_Playing` counts paused channels too, so the zero from `Mix_Paused` is what shows they
    // resumed.
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SdlAudioTest, BrokenAndMissingFilesPlayAsSilenceWithOneWarning) {
    trace::start(nullptr);
    for (int i = 0; i < 3; ++i) {
        backend_->playEffect("broken.wav", 1, 0, 1);
        backend_->playEffect("absent.wav", 1, 0, 1);
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    // A good track first, so that the silence checked below proves a stop.
    backend_->playMusic("long.wav", true);
    backend_->playMusic("broken.wav", true);
    backend_->playMusic("broken.wav", true);
    // Asking for another track stops the old one even when the new one cannot play.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    backend_->playMusic("absent.mp3", true);
    // The absent files were reported by the audio engine already; the broken one once, as
    // missing.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("\"broken.wav\": could not be decoded"), std::string::npos)
        << warnings_[0];
    // Three effect attempts and two music attempts on the broken file share one event, as they
    // share one warning.
    ASSERT_EQ(trace::events().size(), 1u);
    EXPECT_EQ(trace::events()[0].ev, "missing");
    EXPECT_EQ(trace::events()[0].text("file"), "broken.wav");
    trace::stop();
}

}  // namespace
}  // namespace cradle
