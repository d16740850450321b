#include "shell/scene_manager.hpp"

#include <algorithm>
#include <map>

#include "engine/core/director.hpp"
#include "engine/resources/texture.hpp"
#include "shell/level_screen.hpp"
#include "shell/placeholder_screen.hpp"

namespace cradle {
namespace {

// The activity screens, in the order of the story.
const char* const kActivityScreens[] = {
    "MomEating_Screen", "Shopping_Screen",  "DressUp_Screen",      "Hospital_Screen",
    "BabyCare_Screen",  "BabyBath_Screen", "Baby_DressUp_Screen", "Baby_Sleeping_Screen",
};

std::map<std::string, SceneManager::Factory>& registry() {
    static std::map<std::string, SceneManager::Factory> factories = [] {
        std::map<std::string, SceneManager::Factory> made;
        // The shell's own screen; the activity screens register themselves.
        made[LevelScreen::kClassName] = [] { return Ref<Layer>(LevelScreen::create()); };
        for (const char* name : kActivityScreens)
            made[name] = [name] { return Ref<Layer>(PlaceholderScreen::create(name)); };
        return made;
    }();
    return factories;
}

}  // namespace

void SceneManager::go(const Ref<Layer>& screen, const std::string& className) {
    if (!screen) return;
    auto scene = Scene::create();
    scene->setName(className);
    scene->addChild(screen);
    Director& director = Director::instance();
    if (director.runningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
}

bool SceneManager::openByName(const std::string& className) {
    auto found = registry().find(className);
    if (found == registry().end()) return false;
    // The old screen's pictures go with it (the cache keeps a bounded few of them aside, so
    // a screen visited again need not read and decode its files anew).
    TextureCache& cache = TextureCache::instance();
    cache.purgeAll();
    Ref<Layer> screen = found->second();
    cache.keepWithinBudget();
    if (!screen) return false;
    // Every picture the new screen loaded is decoded in parallel now, so its first frame
    // finds the pixels ready.
    cache.prefetch();
    go(screen, className);
    return true;
}

void SceneManager::registerScreen(const std::string& className, Factory factory) {
    registry()[className] = std::move(factory);
}

std::vector<std::string> SceneManager::screenNames() {
    std::vector<std::string> names{"LevelScreen"};
    for (const char* name : kActivityScreens) names.push_back(name);
    for (const auto& [name, factory] : registry())
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

bool SceneManager::hasScreen(const std::string& className) { return registry().count(className) > 0; }

void SceneManager::OnLevelScreen() { openByName("LevelScreen"); }
void SceneManager::OnMomEating_Screen() { openByName("MomEating_Screen"); }
void SceneManager::OnShopping_Screen() { openByName("Shopping_Screen"); }
void SceneManager::OnDressUp_Screen() { openByName("DressUp_Screen"); }
void SceneManager::OnHospital_Screen() { openByName("Hospital_Screen"); }
void SceneManager::OnBabyCare_Screen() { openByName("BabyCare_Screen"); }
void SceneManager::OnBabyBath_Screen() { openByName("BabyBath_Screen"); }
void SceneManager::OnBaby_DressUp_Screen() { openByName("Baby_DressUp_Screen"); }
void SceneManager::OnBaby_Sleeping_Screen() { openByName("Baby_Sleeping_Screen"); }

}  // namespace cradle
