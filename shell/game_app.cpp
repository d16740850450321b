#include "shell/game_app.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/director.hpp"
#include "engine/resources/pixel_memory.hpp"
#include "engine/resources/texture.hpp"
#include "engine/settings/settings.hpp"
#include "shell/globals.hpp"
#include "shell/level_screen.hpp"
#include "shell/scene_manager.hpp"
#include "shell/settings_keys.hpp"

namespace cradle {

GameApp& GameApp::instance() {
    static GameApp app;
    return app;
}

bool GameApp::applicationDidFinishLaunching(const std::string& firstScreen, int childIndex) {
    Settings& settings = Settings::instance();
    settings.setBool(keys::kSoundOn, true);
    settings.flush();

    Audio& audio = Audio::instance();
    audio.playBackgroundMusic("MainSound.mp3", true);
    audio.setBackgroundMusicVolume(0.1f);

    settings.setInt(keys::kLoadDress, 0);
    settings.setInt(keys::kLoadPurse, 0);
    settings.setInt(keys::kLoadSandal, 0);

    Child_Index = childIndex;

    Director& director = Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);

    if (!firstScreen.empty() && firstScreen != "LevelScreen")
        return SceneManager::openByName(firstScreen);
    auto menu = LevelScreen::create();
    if (!menu) return false;
    // The first frame finds the menu's pictures decoded, as after any switch.
    TextureCache::instance().prefetch();
    SceneManager::go(menu, "LevelScreen");
    return true;
}

void GameApp::applicationDidEnterBackground() {
    Director::instance().pause();
    // In the background the system may reclaim memory at any moment: the pictures kept
    // only for a later screen go first (the ones on screen stay), and the pixel memory kept
    // for the next screen's decoding.
    TextureCache::instance().releaseKept();
    PixelMemory::instance().releaseAll();
}

void GameApp::applicationWillEnterForeground() { Director::instance().resume(); }

}  // namespace cradle
