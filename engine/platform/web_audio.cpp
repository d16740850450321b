// WebAudioBackend: effects, looping music, volume, stop all, pause and resume on Web Audio,
// through web/cradle_platform.js. Missing: pitch. Needs: AudioContext in the browser.
#include "engine/platform/web_audio.hpp"

#include <emscripten.h>

namespace cradle {
namespace {

// The JavaScript bodies below are not C++: the formatter would split their operators.
// clang-format off
EM_JS(int, cradle_js_audio_available, (), { return Module.cradleWeb.audio.available() ? 1 : 0; });
EM_JS(void, cradle_js_play_music, (const char* file, int loop), {
    Module.cradleWeb.audio.playMusic(UTF8ToString(file), loop !== 0);
});
EM_JS(void, cradle_js_stop_music, (), { Module.cradleWeb.audio.stopMusic(); });
EM_JS(void, cradle_js_music_volume, (double volume), { Module.cradleWeb.audio.setMusicVolume(volume); });
EM_JS(void, cradle_js_play_effect, (const char* file, double pan, double gain), {
    Module.cradleWeb.audio.playEffect(UTF8ToString(file), pan, gain);
});
EM_JS(void, cradle_js_stop_effects, (), { Module.cradleWeb.audio.stopAllEffects(); });
EM_JS(void, cradle_js_pause_audio, (), { Module.cradleWeb.audio.pauseAll(); });
EM_JS(void, cradle_js_resume_audio, (), { Module.cradleWeb.audio.resumeAll(); });
// clang-format on

}  // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::create(std::string* error) {
    if (!cradle_js_audio_available()) {
        *error = "this browser has no Web Audio";
        return nullptr;
    }
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

void WebAudioBackend::playMusic(const std::string& file, bool loop) {
    cradle_js_play_music(file.c_str(), loop ? 1 : 0);
}
void WebAudioBackend::stopMusic() {
    cradle_js_stop_music();
}
void WebAudioBackend::setMusicVolume(float volume) {
    cradle_js_music_volume(volume);
}
void WebAudioBackend::playEffect(const std::string& file, float, float pan, float gain) {
    cradle_js_play_effect(file.c_str(), pan, gain);
}
void WebAudioBackend::stopAllEffects() {
    cradle_js_stop_effects();
}
void WebAudioBackend::pauseAll() {
    cradle_js_pause_audio();
}
void WebAudioBackend::resumeAll() {
    cradle_js_resume_audio();
}

}  // namespace cradle
