// SdlAudioBackend, the game's sound on SDL_mixer (2.0.4 or later; SDL2 for the device).
// Implemented: MP3, WAV and AIFF effects on 32 channels, decoded once per file; gain and
// pan; stop all; looping or one-shot music with a volume that holds across tracks; pause
// and resume of everything; the sound library's own noise while the device opens is kept
// off standard error. Missing: pitch; a 33rd effect at once (dropped, one warning).
#include "engine/platform/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

namespace cradle {
namespace {

// While the device is probed and opened, the sound library underneath SDL (ALSA, a dozen
// lines when there is no sound card) writes its own diagnostics straight to the process's
// standard error. What went wrong also comes back through SDL_GetError, and the game says
// it in one line of its own, so standard error points at /dev/null for that time. The
// device may open on a thread of its own: the lock holds the game's own warnings back
// until standard error is back.
class QuietStandardError {
public:
    QuietStandardError() : writing_(log::standardErrorLock()) {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ < 0) return;
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
#endif
    }
    ~QuietStandardError() {
#if defined(__unix__) || defined(__APPLE__)
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    std::lock_guard<std::mutex> writing_;
    int saved_ = -1;
};

int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create(std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlAudioBackend> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio device");
    // MP3 support is built into SDL_mixer 2.6; asking for it loads it where it is a plug-in.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("the audio device could not be opened");
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::warnOnce(const std::string& what, const std::string& message) {
    if (warned_.insert(what).second) log::warn(message);
}

void SdlAudioBackend::reportUndecodable(const std::string& file) {
    // A file that is there but cannot be decoded is as missing to the player as an absent
    // one: the same event and warning, once.
    if (warned_.insert(file).second)
        resources::reportMissing(file, std::string("could not be decoded: ") + Mix_GetError());
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& file) {
    auto found = chunks_.find(file);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    auto path = resources::resolve(file);
    if (path && resources::exists(file)) {
        chunk = Mix_LoadWAV(path->c_str());
        if (!chunk) reportUndecodable(file);
    }
    // A failure is kept too, so a broken file is not decoded again on every play.
    chunks_[file] = chunk;
    return chunk;
}

void SdlAudioBackend::playMusic(const std::string& file, bool loop) {
    Mix_HaltMusic();
    if (music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    auto path = resources::resolve(file);
    if (!path || !resources::exists(file)) return;
    music_ = Mix_LoadMUS(path->c_str());
    if (!music_) {
        reportUndecodable(file);
        return;
    }
    // SDL_mixer counts plays: -1 repeats forever, 1 plays once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        warnOnce(file, "music '" + file + "' could not be played: " + Mix_GetError());
}

void SdlAudioBackend::stopMusic() {
    Mix_HaltMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixerVolume(volume));
}

void SdlAudioBackend::playEffect(const std::string& file, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        warnOnce("\x01channels", "more than " + std::to_string(kChannels) +
                                     " sound effects at once; the newest are dropped");
        return;
    }
    Mix_Volume(channel, toMixerVolume(gain));
    // Equal loudness at the centre; 255, 255 also removes an earlier pan from the channel.
    float right = std::clamp((pan + 1.0f) / 2.0f, 0.0f, 1.0f);
    auto left8 = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 2 * (1 - right))));
    auto right8 = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 2 * right)));
    Mix_SetPanning(channel, left8, right8);
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlAudioBackend::pauseAll() {
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudioBackend::resumeAll() {
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace cradle
