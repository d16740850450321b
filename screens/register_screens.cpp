#include "screens/screens.hpp"

#include "screens/baby_bath/baby_bath_screen.hpp"
#include "screens/baby_dressup/baby_dressup_screen.hpp"
#include "screens/baby_sleep/baby_sleeping_screen.hpp"
#include "shell/scene_manager.hpp"

namespace cradle {

namespace {
template <class Screen>
void registerScreen(const char* className) {
    SceneManager::registerScreen(className, [] { return Ref<Layer>(Screen::create()); });
}
}  // namespace

void registerScreens() {
    registerScreen<BabyBath_Screen>("BabyBath_Screen");
    registerScreen<Baby_DressUp_Screen>("Baby_DressUp_Screen");
    registerScreen<Baby_Sleeping_Screen>("Baby_Sleeping_Screen");
}

}  // namespace cradle
