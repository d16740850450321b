// Shopping for the baby: the mother stands beside a shop cupboard and a trolley. A
// thinking bubble over her head shows the product she wants; the player drags that very
// product from the shelves into the trolley, where it jumps in with a turn, and the next
// wish pops up. The cupboard shows three shelf pages in a random order (toys and care;
// clothes and diapers; caps, shoes and socks). When all eleven wishes are in the trolley,
// ribbons fall and the mother's dress-up follows.
//
// The eleven wishes are chosen when the screen is built, one per kind, so that across
// visits each kind goes through all its variants before one comes again (the `arr_`
// memories of globals.hpp). The shelf-page memory `arr_Screen` is emptied at each build,
// so every visit shows its three pages.
//
// The chain of the visit is the step table in shopping_screen.cpp; the layout, the
// product kinds and the shelf pages are tables in shopping_layout.cpp.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shell/screen_base.hpp"
#include "shell/toolkit/step_table.hpp"

namespace cradle {

// The steps of a visit, kept in `visitStep`.
namespace visit_step {
inline constexpr int kChoosing = 0;
inline constexpr int kFirstPage = 1;
inline constexpr int kSecondPage = 2;
inline constexpr int kThirdPage = 3;
inline constexpr int kEnding = 4;
}  // namespace visit_step

class Shopping_Screen : public ScreenBase {
public:
    static constexpr const char* kClassName = "Shopping_Screen";
    static Ref<Shopping_Screen> create() { return createScreen<Shopping_Screen>(); }
    // Its ribbons last 2 s; its hand is parked per-axis at a scale of 0.7 alone.
    static ScreenTraits classTraits();

    static constexpr int kKinds = 11;
    static constexpr int kMaxShelfProducts = 12;
    // The tag of a shelf product that is being dragged or is already in the trolley.
    static constexpr int kTakenTag = 100;

    // The trolley slot of each kind, in the order the wishes are chosen.
    enum Slot {
        kToy,
        kLotion,
        kMilkBottle,
        kKitBox,
        kHandkerchief,
        kGirlsClothes,
        kBoysClothes,
        kDiaper,
        kCap,
        kShoes,
        kSocks,
    };

    // The wish bubble: the next wish of the page, or the next page when it is done.
    void Call_Assume_Bubble_Call();
    // The pointing hand, at the first wish of the visit only.
    void HandIndecator_Call();
    // The mother's hand rocks once: +4.5 degrees in 1 s, back in 1 s.
    void Call_CharacterHandAnimation();
    // On to the mother's dress-up.
    void CallNext_Screen();

    // The choice of the wishes, one kind after the other; the last one starts a page.
    void Call_Random_Toy();
    void Call_Random_Lotion();
    void Call_Random_Milk();
    void Call_Random_Rumal();
    void Call_Random_Cloth_Girls();
    void Call_Random_Cloth_Boy();
    void Call_Random_Dyper();
    void Call_Random_Cap();
    void Call_Random_Shoes();
    void Call_Random_Socks();
    // The next shelf page, or the ending once the three are done.
    void Call_Random_Screen();
    void Screen_1_Call();
    void Screen_2_Call();
    void Screen_3_Call();

    Ref<Sprite> cupboard;
    Ref<Sprite> thinkingBubble;
    Ref<Sprite> momSprite;
    Ref<Sprite> eyeClose;
    Ref<Sprite> momHand;
    Ref<Sprite> trolley;
    Ref<Sprite> trolleyFront;
    // The wishes of this visit, inside the trolley, hidden until bought.
    std::array<Ref<Sprite>, kKinds> trolleyItems;
    // The products of the page shown, by shelf slot (null past the page's last slot).
    std::array<Ref<Sprite>, kMaxShelfProducts> shelfItems;
    Ref<Sprite> dropTarget;

    // 1, 2 or 3; 0 before the first page.
    int currentPage = 0;
    int wantedIndex = 0;
    std::string wantedName;
    std::vector<int> askedItems;

    // The drag: the shelf slot picked (-1: none), its tag before, the invisible copy in
    // the cupboard that is tested against the drop target, the copy that the player sees
    // under the finger, and where the finger went down.
    int dragIndex = -1;
    int savedShelfTag = 0;
    std::vector<Ref<Sprite>> dragGhost;
    Ref<Sprite> dragSprite;
    Vec2 dragStartPoint;
    // The finger that holds the product: the other fingers neither move nor drop it.
    int dragFinger = 0;

    int trolleyZCounter = 2;
    // 1: not shown yet; 2: shown; 3: withdrawn for the rest of the visit.
    int handHintState = 1;
    // The hand's path, in cupboard points.
    Vec2 handFrom;
    Vec2 handTo;

    // The step of the visit (the table in shopping_screen.cpp).
    int visitStep = visit_step::kChoosing;
    StepMachine<Shopping_Screen> steps;

protected:
    Shopping_Screen();
    std::string backgroundImage() const override { return "shopping_bg.png"; }
    void buildLayout() override;
    void startFirstTask() override;
    void onTouchDown() override;
    void onTouchMove() override;
    void onTouchUp() override;

private:
    static std::span<const Step<Shopping_Screen>> visitTable();

    struct ProductKind;
    struct ShelfPage;
    static const ProductKind& kindOf(int slot);
    static const ShelfPage& page(int number);

    // Chooses the wish of kind `slot` and puts it, hidden, into the trolley.
    void chooseWish(int slot);
    void putIntoTrolley(int slot, const std::string& image);
    void buildShelfPage(int number);
    // The trolley slots wished on page `number`: first and one past the last.
    static std::pair<int, int> slotsOfPage(int number);
    bool pageIsDone() const;

    void pickProduct();
    void dragProduct();
    void letGoProduct();
    void productBought();
    void startEnding();
    void leaveForLevelMenu();

    // The touch in the cupboard's space.
    Vec2 cupboardPoint() const;
};

}  // namespace cradle
