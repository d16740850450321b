// A stand-in for an activity screen not built yet: the common frame (background colour,
// banner placeholder, back button, overlay, back key, banner call), so every path through
// the game can be played, and in large light type on the dark background, that this
// activity is coming, with the way back. Its back button returns to the level menu.
#pragma once

#include <string>

#include "shell/screen_base.hpp"

namespace cradle {

class PlaceholderScreen : public ScreenBase {
public:
    static Ref<PlaceholderScreen> create(const std::string& className);

    // What a player calls the activity of a screen class ("The baby's bath"); the class
    // name itself for a screen this table does not know.
    static std::string activityName(const std::string& className);

    // The lines shown, top to bottom: "Coming soon!", the activity, the way back.
    const std::vector<Ref<Label>>& lines() const { return lines_; }

protected:
    explicit PlaceholderScreen(ScreenTraits traits) : ScreenBase(traits) {}
    std::string backgroundImage() const override { return "Back_bg.png"; }
    void buildLayout() override;
    void onTouchDown() override;

private:
    std::vector<Ref<Label>> lines_;
};

}  // namespace cradle
