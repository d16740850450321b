// A stand-in for an activity screen not built yet: the common frame only (background
// colour, banner placeholder, back button, overlay, back key, banner call), so every
// path through the game can be played. Its back button returns to the level menu.
#pragma once

#include <string>

#include "shell/screen_base.hpp"

namespace cradle {

class PlaceholderScreen : public ScreenBase {
public:
    static Ref<PlaceholderScreen> create(const std::string& className);

protected:
    explicit PlaceholderScreen(ScreenTraits traits) : ScreenBase(traits) {}
    std::string backgroundImage() const override { return "Back_bg.png"; }
    void buildLayout() override;
    void onTouchDown() override;

private:
    Ref<Label> title_;
};

}  // namespace cradle
