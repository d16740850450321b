// Free dress-up of the baby, the last screen of the story chain. The baby lies on a mat;
// a switch in the top right corner turns it into a boy or a girl (this screen's own
// choice). The bottom bar holds the categories (boy: outfit, cap, glasses, socks; girl:
// outfit, hat, glasses, socks, hairband); a category raises a row of five items, and an
// item tap puts that item on at once while the baby laughs. No goal, no completion: the
// back button and the back key return to the level menu.
//
// The screen has one step (`Tool_Index` 1): every tap is routed by what it hits.
//
// Layout and the item tables: baby_dressup_layout.cpp; its constants and table types:
// baby_dressup_layout.hpp.
#pragma once

#include <array>

#include "shell/globals.hpp"
#include "shell/screen_base.hpp"
#include "shell/toolkit/step_table.hpp"

namespace cradle {

namespace dress_gender {
inline constexpr int kBoy = 1;
inline constexpr int kGirl = 2;
}  // namespace dress_gender

namespace item_row {
inline constexpr int kLowered = 1;  // behind the bottom bar
inline constexpr int kRaised = 2;
}  // namespace item_row

class Baby_DressUp_Screen : public ScreenBase {
public:
    static constexpr const char* kClassName = "Baby_DressUp_Screen";
    static Ref<Baby_DressUp_Screen> create() { return createScreen<Baby_DressUp_Screen>(); }

    // Raises the item row (after a lowering) and fills it with the items of
    // `categoryIndex` for the gender being dressed.
    void Call_Reset_SubIcon();
    // The baby's answer to a tap: a laugh, a smile and a small wiggle.
    void Call_Animation();

    static constexpr int kCategories = 5;
    static constexpr int kItemsPerCategory = 5;

    int dressGender = dress_gender::kBoy;
    // 1 outfit, 2 cap or hat, 3 glasses, 4 socks, 5 hairband; 0 before the first tap.
    int categoryIndex = 0;
    int itemRowState = item_row::kLowered;

    Ref<Sprite> genderButton;
    Ref<Sprite> dressBody;
    Ref<Sprite> babyEyes;
    Ref<Sprite> babyHairDress;
    Ref<Sprite> babyLipsDress;
    Ref<Sprite> outfitSprite;
    Ref<Sprite> glassesSprite;
    Ref<Sprite> capSprite;
    Ref<Sprite> hairbandSprite;
    Ref<Sprite> leftSock;
    Ref<Sprite> rightSock;
    Ref<Sprite> leftFoot;
    Ref<Sprite> rightFoot;
    Ref<Sprite> categoryBar;
    // Box and icon N at index N - 1.
    std::array<Ref<Sprite>, kCategories> categoryBoxes;
    std::array<Ref<Sprite>, kCategories> categoryIcons;
    Ref<Sprite> itemBar;
    std::array<Ref<Sprite>, kItemsPerCategory> itemBoxes;
    std::array<Ref<Sprite>, kItemsPerCategory> itemIcons;

    // The one step; `steps.current()` is `Tool_Index`.
    StepMachine<Baby_DressUp_Screen> steps;

protected:
    Baby_DressUp_Screen();
    std::string backgroundImage() const override { return "Baby_Cloth_baby_dreesup_bg.png"; }
    void buildLayout() override;
    void startFirstTask() override;
    void onTouchDown() override { steps.touchDown(); }

private:
    struct GenderLook;
    struct Category;
    static const GenderLook& lookOf(int gender);
    // Category `number` (1 to 5).
    static const Category& category(int number);
    static std::span<const Step<Baby_DressUp_Screen>> stepTable();

    void buildBaby();
    void buildBottomBars();

    void dressTouch();
    void pulse(Sprite& box);
    void chooseCategory(int number);
    void putOnItem(int item);
    void switchGender();
    void dressAs(int gender, int outfitNumber);
    void lowerItemRow();
    void raiseItemRow();
};

}  // namespace cradle
