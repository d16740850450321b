// WebAudioBackend: the engine's AudioBackend on the browser's Web Audio, for the browser
// build. The work is done by the page's side (`Module.cradleWeb.audio` in
// web/cradle_platform.js); this class forwards each request to it.
//
// Implemented: sound effects (each plays once; many overlap) with gain and pan, stop all
// effects; one background music track, once or looping, with a volume that holds across
// tracks; pausing and resuming everything (the page hidden and shown). Files are decoded
// by the browser (MP3, WAV, OGG, ...) from the preloaded resources, once each, on first
// use. Browsers start no sound before the page is touched: the audio context is resumed
// on the first touch, click or key; effects asked for before then are dropped (they
// would all play at once later), music asked for before then starts on that touch.
// Missing: pitch (every effect plays at pitch 1, which is all the game asks for).
// Needs: a browser with Web Audio (AudioContext, StereoPannerNode).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.hpp"

namespace cradle {

class WebAudioBackend : public AudioBackend {
public:
    // Nothing, with `error` saying why, when the browser has no Web Audio.
    static std::unique_ptr<WebAudioBackend> create(std::string* error);

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& file, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;

private:
    WebAudioBackend() = default;
};

}  // namespace cradle
