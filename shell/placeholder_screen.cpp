#include "shell/placeholder_screen.hpp"

#include "shell/scene_manager.hpp"

namespace cradle {

Ref<PlaceholderScreen> PlaceholderScreen::create(const std::string& className) {
    auto screen = make<PlaceholderScreen>(traitsFor(className));
    if (!screen->init()) return nullptr;
    return screen;
}

void PlaceholderScreen::buildLayout() {
    title_ = Label::create(traits().className, "ARLRDBD_0.TTF", 36 * minFactor);
    title_->setPosition(windowCentre());
    title_->setColor({90, 70, 120});
    addChild(title_, 10);
}

void PlaceholderScreen::onTouchDown() {
    if (touchIsOn(backButton)) leaveTo(&SceneManager::OnLevelScreen, "PlayButton.mp3");
}

}  // namespace cradle
