// The audio engine the game talks to: background music (one track, with loop flag and
// volume) and sound effects (each plays once, fire and forget, several at a time).
//
// `Audio` records every request in the trace and forwards it to a backend: the desktop
// runner installs one that really plays (SDL_mixer); tests and headless runs keep the
// default, which plays nothing. Both record what was asked in `history()`.
//
// Units: volume and gain 0..1, pan -1 (left) .. 1 (right), pitch 1 = as recorded.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cradle {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(const std::string& file, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
    // The platform pauses everything while the application is in the background.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

struct AudioRequest {
    enum class Kind { Music, MusicStop, MusicVolume, Effect, StopEffects };
    Kind kind;
    std::string file{};
    bool loop = false;
    float value = 0;  // volume for MusicVolume
    float pitch = 1, pan = 0, gain = 1;
};

class Audio {
public:
    static Audio& instance();

    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Installs a backend that arrives while the game runs (a sound device opened after the
    // first frame was shown) and brings it to what the game has asked for so far: the
    // music volume, the music track (from its start; effects already over are not
    // replayed) and the pause while the application is in the background. Nothing is
    // recorded or traced: the requests were, when they were made.
    void joinBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() { return backend_.get(); }

    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }
    // The track last started ("" when stopped) and whether it loops.
    const std::string& currentMusic() const { return music_; }
    bool musicLoops() const { return musicLoops_; }

    void playEffect(const std::string& file, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void stopAllEffects();

    void pauseAll();
    void resumeAll();

    const std::vector<AudioRequest>& history() const { return history_; }
    // Forgets the history, the music state and which missing sounds were reported; keeps
    // the backend.
    void reset();

private:
    Audio();
    void reportIfMissing(const std::string& file);
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioRequest> history_;
    std::string music_;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
    bool paused_ = false;
    std::set<std::string> reportedMissing_;
};

}  // namespace cradle
