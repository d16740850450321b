// The shopping screen's choices: the eleven wishes of a visit, each kind going through
// all its variants across visits before one comes again, and the order of the pages.
#include <algorithm>

#include "screens/shopping/shopping_layout.hpp"
#include "shell/globals.hpp"

namespace cradle {

using S = Shopping_Screen;

namespace {
bool holds(const std::vector<int>& memory, int value) {
    return std::find(memory.begin(), memory.end(), value) != memory.end();
}
}  // namespace

void S::chooseWish(int slot) {
    const ProductKind& kind = kindOf(slot);
    std::vector<int>& memory = *kind.memory;
    const int variants = static_cast<int>(kind.variants.size());
    if (static_cast<int>(memory.size()) >= variants) memory.clear();
    // The low bits for two and four variants, the remainder for three and five: both
    // are the remainder of an unsigned number.
    int pick = static_cast<int>(random::strong32() % static_cast<std::uint32_t>(variants));
    while (holds(memory, pick))
        pick = static_cast<int>(random::strong32() % static_cast<std::uint32_t>(variants));
    memory.push_back(pick);
    // Touch stays off until the first wish has popped in.
    if (slot == kToy) TouchEnable(false);
    putIntoTrolley(slot, kind.variants[pick]);
}

void S::putIntoTrolley(int slot, const std::string& image) {
    auto product = Sprite::create(image);
    product->setName(image);
    product->setPosition(kindOf(slot).inTrolley);
    trolley->addChild(product);
    trolleyItems[slot] = product;
}

// clang-format off
void S::Call_Random_Toy()         { chooseWish(kToy);          Call_Random_Lotion(); }
void S::Call_Random_Lotion()      { chooseWish(kLotion);       Call_Random_Milk(); }
void S::Call_Random_Milk()        { chooseWish(kMilkBottle);   putIntoTrolley(kKitBox, kindOf(kKitBox).variants.front()); Call_Random_Rumal(); }
void S::Call_Random_Rumal()       { chooseWish(kHandkerchief); Call_Random_Cloth_Girls(); }
void S::Call_Random_Cloth_Girls() { chooseWish(kGirlsClothes); Call_Random_Cloth_Boy(); }
void S::Call_Random_Cloth_Boy()   { chooseWish(kBoysClothes);  Call_Random_Dyper(); }
void S::Call_Random_Dyper()       { chooseWish(kDiaper);       Call_Random_Cap(); }
void S::Call_Random_Cap()         { chooseWish(kCap);          Call_Random_Shoes(); }
void S::Call_Random_Shoes()       { chooseWish(kShoes);        Call_Random_Socks(); }
// clang-format on

void S::Call_Random_Socks() {
    chooseWish(kSocks);
    for (const Ref<Sprite>& product : trolleyItems) product->setVisible(false);
    Call_Random_Screen();
}

void S::Call_Random_Screen() {
    if (arr_Screen.size() >= 3) {
        if (askedItems.size() >= kKinds) startEnding();
        return;
    }
    int pick = static_cast<int>(random::strong32() % 3);
    while (holds(arr_Screen, pick)) pick = static_cast<int>(random::strong32() % 3);
    arr_Screen.push_back(pick);
    steps.advance();
    currentPage = pick + 1;
    // The bubble comes first, so the page knows its first wish when it is built.
    Call_Assume_Bubble_Call();
    switch (currentPage) {
        case 1: Screen_1_Call(); break;
        case 2: Screen_2_Call(); break;
        default: Screen_3_Call(); break;
    }
}

void S::Screen_1_Call() { buildShelfPage(1); }
void S::Screen_2_Call() { buildShelfPage(2); }
void S::Screen_3_Call() { buildShelfPage(3); }

}  // namespace cradle
