#include "shell/level_screen.hpp"

#include "shell/host/interface_jni.hpp"
#include "shell/scene_manager.hpp"

namespace cradle {
namespace {

struct ActivityButton {
    Vec2 position;  // per-axis
    void (*open)();
};

// Button N at index N - 1: the left column top to bottom, then the right column.
const ActivityButton kButtons[6] = {
    {{165, 880}, &SceneManager::OnMomEating_Screen}, {{165, 525}, &SceneManager::OnShopping_Screen},
    {{165, 170}, &SceneManager::OnHospital_Screen},  {{465, 880}, &SceneManager::OnBabyCare_Screen},
    {{465, 525}, &SceneManager::OnBabyBath_Screen},  {{465, 170}, &SceneManager::OnBaby_Sleeping_Screen},
};

std::string buttonImage(int number, int variant) {
    return "LevelScreen_" + std::to_string(number) + "_" + std::to_string(variant) + ".png";
}

}  // namespace

ScreenTraits LevelScreen::classTraits() {
    ScreenTraits traits;
    traits.compressCentring = ScreenTraits::CompressCentring::PushRightBy568;
    traits.hasActivityFrame = false;
    traits.movesAndUpsStoreTouch = false;
    return traits;
}

LevelScreen::LevelScreen() : ScreenBase(traitsOf<LevelScreen>()) {}

void LevelScreen::buildLayout() {
    likeButton = place({"LikeButton.png", Mapping::PerAxis, {55, 1081}, {1, 1}, 1});
    moreButton = place({"MoreButton.png", Mapping::PerAxis, {585, 1081}, {1, 1}, 1});
    for (int i = 0; i < 6; ++i) {
        std::string image = buttonImage(i + 1, 1);
        levelIcons[i] = place({image.c_str(), Mapping::PerAxis, kButtons[i].position, {1, 1}, 1});
        levelIcons[i]->setScale(0);
        // The highlighted picture is cached with the screen, so it goes into the screen's
        // atlas pages with the normal one: a highlight then costs the renderer no texture
        // of its own.
        TextureCache::instance().get(buttonImage(i + 1, 2));
    }
}

// The back key only ends the run.
void LevelScreen::onBackKey() { Director::instance().end(); }

void LevelScreen::startFirstTask() {
    // Pop-in: all six at once; the last one also plays the jump sound at its peak and
    // then starts the highlight cycle.
    for (int i = 0; i < 5; ++i) {
        levelIcons[i]->runAction(act::sequence(
            {act::scaleTo(0.35, minFactor * 1.15f), act::scaleTo(0.15, minFactor)}));
    }
    levelIcons[5]->runAction(act::sequence({act::scaleTo(0.35, minFactor * 1.15f),
                                            act::call([this] { CallSound("JumpSound_1.mp3"); }),
                                            act::scaleTo(0.15, minFactor),
                                            act::call([this] { Load_Icon(); })}));
    InterfaceJNI::BannerHide();
}

void LevelScreen::Load_Icon() {
    int pick = static_cast<int>(random::strong32() % 6);
    if (recentPicks.size() == 6) {
        recentPicks.clear();
        recentPicks.push_back(pick);
    } else if (std::find(recentPicks.begin(), recentPicks.end(), pick) != recentPicks.end()) {
        // Re-roll by running a whole new step; this one schedules nothing.
        Load_Icon();
        return;
    } else {
        recentPicks.push_back(pick);
    }
    int delaySeconds = random::crand() % 3;

    // Pick 0 means button 6.
    int number = pick == 0 ? 6 : pick;
    Sprite& button = *levelIcons[number - 1];
    if (button.opacity() == kNormalOpacity) {
        button.setTexture(buttonImage(number, 2));
        button.setOpacity(kHighlightOpacity);
    } else if (button.opacity() == kHighlightOpacity) {
        button.setTexture(buttonImage(number, 1));
        button.setOpacity(kNormalOpacity);
    }
    scheduleOnce("Load_Icon", delaySeconds, [this] { Load_Icon(); });
}

void LevelScreen::onTouchDown() {
    if (likeButton->boundingBox().containsPoint(touchPoint)) {
        CallSound("PlayButton.mp3");
        InterfaceJNI::RateGame();
        return;
    }
    if (moreButton->boundingBox().containsPoint(touchPoint)) {
        CallSound("PlayButton.mp3");
        InterfaceJNI::MoreGame();
        return;
    }
    for (int i = 0; i < 6; ++i) {
        if (levelIcons[i]->boundingBox().containsPoint(touchPoint)) {
            CallSound("PlayButton.mp3");
            kButtons[i].open();
            return;
        }
    }
}

}  // namespace cradle
