// The mother's dress-up, between the shopping and the hospital. The mother stands in the
// middle; a side panel on the right holds one scrolling list at a time (11 dresses, 8
// purses, 10 pairs of sandals), and three category icons on the left switch the list. A
// tap on a list button dresses her at once, with sparkles and a praise. Once a dress, a
// purse and a pair of sandals have each been chosen, a pulsing next button leads to the
// hospital. The first time each list is opened in a run (or after this screen's back
// button) it scrolls through its whole length by itself.
//
// There is no order of tasks: the three kinds are one table (dressup_layout.cpp), and the
// touch handler routes by what was touched.
#pragma once

#include <array>
#include <vector>

#include "engine/ui/image_button.hpp"
#include "shell/screen_base.hpp"

namespace cradle {

class ScrollView;

class DressUp_Screen : public ScreenBase {
public:
    static constexpr const char* kClassName = "DressUp_Screen";
    static Ref<DressUp_Screen> create() { return createScreen<DressUp_Screen>(); }

    // `activeList` values.
    static constexpr int kDressList = 1;
    static constexpr int kPurseList = 2;
    static constexpr int kSandalList = 3;

    // Taps on the list buttons; each acts only when the finger lifts on the button.
    void onScrollViewAction_Dress(ImageButton& button, TouchEventKind kind);
    void onScrollViewAction_Purse(ImageButton& button, TouchEventKind kind);
    void onScrollViewAction_Sandel(ImageButton& button, TouchEventKind kind);
    // The first-show scroll of the active list, once per run.
    void LoadSub_Icon();
    void scrollableView_Purse_TouchEnable();
    // Shows the next button once the three kinds are chosen, then praises.
    void RandomSound() override;

    Ref<Sprite> momBody;
    Ref<Sprite> dressLayer;
    Ref<Sprite> leftHand;
    Ref<Sprite> purseSprite;
    Ref<Sprite> lips;
    Ref<Sprite> closedEyes;
    Ref<Sprite> sandalSprite;
    Ref<Sprite> nextButton;
    // Dress, purse and sandal icons: list n's at n - 1.
    std::array<Ref<Sprite>, 3> categoryIcons;
    Ref<Sprite> sidePanel;
    Ref<ScrollView> dressList;
    Ref<ScrollView> purseList;
    Ref<ScrollView> sandalList;
    std::vector<Ref<ImageButton>> dressButtons;
    std::vector<Ref<ImageButton>> purseButtons;
    std::vector<Ref<ImageButton>> sandalButtons;

    int activeList = kDressList;
    int dressChosen = 0;
    int purseChosen = 0;
    int sandalChosen = 0;

protected:
    DressUp_Screen();
    std::string backgroundImage() const override { return "DressUP_background.png"; }
    void buildLayout() override;
    void onTouchDown() override;

private:
    // One kind of choice: its list and its icon, its key, its buttons and what a tap on
    // button n puts on the mother.
    struct ListKind;
    static const ListKind& listKind(int list);
    Ref<ScrollView>& listOf(int list);

    void buildLists();
    void openList(int list);
    void choose(int list, int number);
    void leaveForLevelMenu();
};

}  // namespace cradle
