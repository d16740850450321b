// Free dress-up of the baby, the last screen of the story chain. The baby lies on a mat;
// a switch in the top right corner turns it into a boy or a girl (this screen's own
// choice). The bottom bar holds the categories (boy: outfit, cap, glasses, socks; girl:
// outfit, hat, glasses, socks, hairband); a category raises a row of five items, and an
// item tap puts that item on at once while the baby laughs. No goal, no completion: the
// back button and the back key return to the level menu.
//
// Layout and the item tables: baby_dressup_layout.cpp.
#pragma once

#include <array>
#include <optional>

#include "shell/screen_base.hpp"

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

protected:
    Baby_DressUp_Screen();
    std::string backgroundImage() const override { return "Baby_Cloth_baby_dreesup_bg.png"; }
    void buildLayout() override;
    void startFirstTask() override;
    void onTouchDown() override;

private:
    // What one gender looks like and how its bottom bar is laid out.
    struct GenderLook {
        const char* genderButtonImage;  // the other gender's picture: what a tap turns it into
        const char* hair;
        const char* eyes;
        const char* outfit;  // "%d": the outfit number
        // Per-axis x of each category box (y 58), and its icon (null: left as it is).
        std::array<float, kCategories> categoryBoxX;
        std::array<const char*, kCategories> categoryIcon;
    };
    // One category: its item icons and worn pictures ("%d": the item number) per gender
    // (null: the category does nothing for that gender), the sprite that wears the item,
    // a second one that wears the same picture (the right sock), and the item it takes
    // off (the hat and the hairband exclude each other).
    struct Category {
        std::array<const char*, 2> iconPattern;
        std::array<const char*, 2> wornPattern;
        Ref<Sprite> Baby_DressUp_Screen::*wearer;
        Ref<Sprite> Baby_DressUp_Screen::*secondWearer = nullptr;
        Ref<Sprite> Baby_DressUp_Screen::*takesOff = nullptr;
    };
    static const GenderLook& lookOf(int gender);
    // Category `number` (1 to 5).
    static const Category& category(int number);
    // Per-axis x of the item boxes, and their y lowered and raised.
    static constexpr std::array<float, kItemsPerCategory> kItemBoxX{92, 206, 320, 434, 548};
    static constexpr float kItemRowLoweredY = 10;
    static constexpr float kItemBarRaisedY = 195;
    static constexpr float kItemBoxRaisedY = 200;
    static constexpr float kCategoryBoxY = 58;
    // Local in a box: where its icon sits.
    static constexpr Vec2 kIconInBox{55, 55};
    // Local in the body: the boy's cap, and the one cap (item 4) that sits lower.
    static constexpr Vec2 kBoyCapAt{246, 490};
    static constexpr Vec2 kBoyLowCapAt{246, 455};
    // The tag of the item row's raising moves, so that a lowering can stop them.
    static constexpr int kRaiseActionTag = 81;

    void buildBaby();
    void buildBottomBars();

    void pulse(Sprite& box);
    void chooseCategory(int number);
    void putOnItem(int item);
    void switchGender();
    void dressAs(int gender, int outfitNumber);
    void lowerItemRow();
    void raiseItemRow();
};

}  // namespace cradle
