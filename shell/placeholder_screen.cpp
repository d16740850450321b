/*
 * Stands in for an activity screen, chosen by class name: it shows three centred lines of text,
 * the middle one naming the activity, and a tap on the back button returns to the level menu.
 */
#include "shell/placeholder_screen.hpp"

#include "shell/scene_manager.hpp"

namespace cradle {
namespace {

struct PlaceholderLine {
    float pixelSize;    // design points, times minFactor
    float designRise;   // above the window centre, design points, times minFactor
    Color3B colour;
};

// Light colours on the dark violet background ({48, 42, 74}): each has a contrast of 9:1
// or more against it, so the lines read from across a room.
constexpr PlaceholderLine kTitle{72, 110, {255, 255, 255}};
constexpr PlaceholderLine kActivity{48, 10, {255, 214, 110}};
// The negative rise puts this line below the window centre.
constexpr PlaceholderLine kWayBack{32, -80, {222, 214, 245}};

}  // namespace

// The class name travels in the traits, where buildLayout reads it back to name the activity. The
// result is null when init fails, so callers must check it.
Ref<PlaceholderScreen> PlaceholderScreen::create(const std::string& className) {
    auto screen = make<PlaceholderScreen>(traitsFor(className));
    if (!screen->init()) return nullptr;
    return screen;
}

std::string PlaceholderScreen::activityName(const std::string& className) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"MomEating_Screen", "Mum's meal"},
        {"Shopping_Screen", "Shopping for the baby"},
        {"DressUp_Screen", "Dressing up Mum"},
        {"Hospital_Screen", "The hospital visit"},
        {"BabyCare_Screen", "Caring for the baby"},
        {"BabyBath_Screen", "The baby's bath"},
        {"Baby_DressUp_Screen", "Dressing up the baby"},
        {"Baby_Sleeping_Screen", "Bedtime"},
    };
    for (const auto& [screen, name] : kNames)
        if (className == screen) return name;
    // A class missing from the table is shown under its raw class name.
    return className;
}

void PlaceholderScreen::buildLayout() {
    const std::pair<std::string, PlaceholderLine> rows[] = {
        {"Coming soon!", kTitle},
        {activityName(traits().className), kActivity},
        {"Tap the arrow to go back", kWayBack},
    };
    for (const auto& [text, style] : rows) {
        auto line = Label::create(text, "ARLRDBD_0.TTF", style.pixelSize * minFactor);
        // Size and offset share one factor, so the spacing keeps its proportions: at a minFactor
        // of 0.5 the title is 36 high and sits 55 above the centre.
        line->setPosition(windowCentre() + Vec2{0, style.designRise * minFactor});
        line->setTextColor(style.colour);
        addChild(line, 10);
        lines_.push_back(line);
    }
}

void PlaceholderScreen::onTouchDown() {
    if (touchIsOn(backButton)) leaveTo(&SceneManager::OnLevelScreen, "PlayButton.mp3");
}

}  // namespace cradle
