// The level menu: six activity buttons in two columns that pop in, then one at a time
// swap between their normal and highlighted pictures at irregular intervals; a rate
// button and a button for the host's page of other games. The host's banner is hidden.
#pragma once

#include <array>
#include <vector>

#include "shell/screen_base.hpp"

namespace cradle {

class LevelScreen : public ScreenBase {
public:
    static constexpr const char* kClassName = "LevelScreen";
    static ScreenTraits classTraits();
    static Ref<LevelScreen> create() { return createScreen<LevelScreen>(); }

    // One step of the highlight cycle.
    void Load_Icon();

    Ref<Sprite> likeButton;
    Ref<Sprite> moreButton;
    // Buttons 1 to 6 at indices 0 to 5.
    std::array<Ref<Sprite>, 6> levelIcons;
    // Highlight picks of the current series of six (values 0 to 5).
    std::vector<int> recentPicks;

    // Opacity of a button showing its normal picture, and its highlighted one: the
    // difference of one step is invisible and records which picture is shown.
    static constexpr std::uint8_t kNormalOpacity = 255;
    static constexpr std::uint8_t kHighlightOpacity = 254;

protected:
    LevelScreen();
    std::string backgroundImage() const override { return "LevelScreen_BackGround.png"; }
    void buildLayout() override;
    void startFirstTask() override;
    void onTouchDown() override;
    void onBackKey() override;
};

}  // namespace cradle
