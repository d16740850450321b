// SdlAudioBackend: the engine's AudioBackend on SDL_mixer, for the desktop window runner.
//
// Implemented: sound effects from MP3, WAV and AIFF (anything SDL_mixer's Mix_LoadWAV
// decodes) on 32 mixing channels, so many overlap; each file is decoded once and kept;
// gain and pan per effect; stop all effects; one background music track (MP3, WAV, OGG,
// ...) playing once or looping, with a volume that holds across tracks; pausing and
// resuming everything where it stopped (the window runner does this while minimised).
// Missing: pitch (every effect plays at pitch 1, which is all the game asks for); more than
// 32 effects at once (the 33rd is dropped, with one warning).
// Needs: SDL2 2.0.10 or later and SDL_mixer 2.0.4 or later; an audio device (or
// SDL_AUDIODRIVER=dummy).
//
// Files are resource names, resolved in the resources folder. A file that cannot be
// decoded plays as silence with one warning (its absence is already reported by `Audio`).
// Main thread only; one backend at a time (it owns SDL_mixer's device).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace cradle {

class SdlAudioBackend : public AudioBackend {
  public:
    static constexpr int kChannels = 32;
    static constexpr int kSampleRate = 44100;

    // Opens the audio device; nothing, with `error` saying why, when there is none.
    static std::unique_ptr<SdlAudioBackend> create(std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& file, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;

    // Effects decoded and kept (including files that failed, kept as silence).
    size_t cachedEffects() const { return chunks_.size(); }

  private:
    SdlAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& file);
    void warnOnce(const std::string& what, const std::string& message);
    void reportUndecodable(const std::string& file);

    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    std::set<std::string> warned_;
};

}  // namespace cradle
