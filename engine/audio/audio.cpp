/*
 * Music and effect requests are added to the history and traced before they reach the backend. The
 * current track, loop flag, volume and pause are also remembered, so that a backend installed
 * later can catch up; effects leave no such state. A silent backend fills in whenever no other is
 * given, so calls are forwarded without a null check.
 */
#include "engine/audio/audio.hpp"

#include "engine/resources/resources.hpp"
#include "engine/trace/trace.hpp"

namespace cradle {
namespace {
// Plays nothing; the default for tests and headless runs.
class SilentBackend : public AudioBackend {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(const std::string&, float, float, float) override {}
    void stopAllEffects() override {}
    void pauseAll() override {}
    void resumeAll() override {}
};
}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : backend_(std::make_unique<SilentBackend>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentBackend>();
    // A new backend knows nothing of earlier volume requests, so the remembered one is passed on
    // at once.
    backend_->setMusicVolume(musicVolume_);
}

void Audio::joinBackend(std::unique_ptr<AudioBackend> backend) {
    setBackend(std::move(backend));
    if (!music_.empty()) backend_->playMusic(music_, musicLoops_);
    // Pausing comes last so that it also covers the track started just above.
    if (paused_) backend_->pauseAll();
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    reportIfMissing(file);
    music_ = file;
    musicLoops_ = loop;
    history_.push_back({AudioRequest::Kind::Music, file, loop});
    trace::emit("music", {{"file", file}, {"loop", loop}});
    backend_->playMusic(file, loop);
}

void Audio::stopBackgroundMusic() {
    // An empty name means no track, so a backend joining later starts none.
    music_.clear();
    musicLoops_ = false;
    history_.push_back({AudioRequest::Kind::MusicStop});
    trace::emit("music_stop");
    backend_->stopMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = volume;
    AudioRequest request{AudioRequest::Kind::MusicVolume};
    request.value = volume;
    history_.push_back(request);
    trace::emit("music_volume", {{"value", static_cast<double>(volume)}});
    backend_->setMusicVolume(volume);
}

void Audio::playEffect(const std::string& file, float pitch, float pan, float gain) {
    reportIfMissing(file);
    AudioRequest request{AudioRequest::Kind::Effect, file};
    request.pitch = pitch;
    request.pan = pan;
    request.gain = gain;
    history_.push_back(request);
    trace::emit("sound", {{"file", file}});
    backend_->playEffect(file, pitch, pan, gain);
}

void Audio::stopAllEffects() {
    history_.push_back({AudioRequest::Kind::StopEffects});
    trace::emit("stop_effects");
    backend_->stopAllEffects();
}

// Only reports: the callers still record and forward a request for a missing file.
void Audio::reportIfMissing(const std::string& file) {
    // Screens play the same sound again and again: a missing one is reported once.
    if (reportedMissing_.count(file) || resources::exists(file)) return;
    reportedMissing_.insert(file);
    resources::reportMissing(file, "sound file not found");
}

void Audio::pauseAll() {
    // Kept for joinBackend; unlike the requests above, pausing and resuming enter neither the
    // history nor the trace.
    paused_ = true;
    backend_->pauseAll();
}
void Audio::resumeAll() {
    paused_ = false;
    backend_->resumeAll();
}

void Audio::reset() {
    history_.clear();
    music_.clear();
    musicLoops_ = false;
    musicVolume_ = 1.0f;
    paused_ = false;
    // A sound still missing after a reset is reported once more.
    reportedMissing_.clear();
}

}  // namespace cradle
