// The burger: a bottom bun arrives, each ingredient tapped adds a layer (the mayonnaise
// is spread from a bowl that comes in from the side), the next button offers to finish
// after the third, the top bun drops on when all six are used (or next is pressed), and
// the finished burger, cut in two, is fed to the mother half by half.
//
// The layers are children of the bottom bun (`pieceList`[0]), in its own space.
#include "screens/meal/meal_dishes_layout.hpp"
#include "screens/meal/meal_layout.hpp"
#include "screens/meal/mom_eating_screen.hpp"
#include "shell/toolkit/layout.hpp"

namespace cradle {

using S = MomEating_Screen;
using namespace meal_step;
using namespace meal_layout;
using namespace meal_dishes;

namespace {
// The top bun's tag once it is on its way down: it comes down only once.
constexpr int kTopBunDropping = 2;

// clang-format off
constexpr IngredientSlot kBurgerSlots[6] = {
    {"Icon_Mayonnaise.png", {90, 603}, 0.85f, std::nullopt, 0.7f},
    {"Icon_Cabbage.png",    {90, 505}, 0.7f,  std::nullopt, 0.55f},
    {"Icon_Tikki.png",      {94, 400}, 0.8f,  std::nullopt, 0.65f},
    {"Icon_Cheese.png",     {94, 305}, 0.8f,  -5.0f,        0.65f},
    {"Icon_veg4.png",       {94, 195}, 1,     std::nullopt, 0.85f},
    {"Icon_veg5.png",       {94, 85},  1,     std::nullopt, 0.85f},
};

// The layers, children of the bottom bun in `stackList` order, all at scale 0: the
// mayonnaise, five more, and the top bun.
const LayoutRow<S> kBurgerLayers[] = {
    {.image = "Butter_bun.png",                .position = {288, 260}, .scale = {0, 0}},
    {.image = "burger_screen7_item3.png",      .position = {291, 272}, .scale = {0, 0}},
    {.image = "burger_screen5_tikki7.png",     .position = {285, 266}, .scale = {0, 0}},
    {.image = "Burger_Cheese.png",             .position = {288, 269}, .scale = {0, 0}},
    {.image = "burger_screen7_icon_item5.png", .position = {288, 245}, .scale = {0, 0}},
    {.image = "burger_screen7_icon_item4.png", .position = {288, 250}, .scale = {0, 0}},
    {.image = "burger-bun2.png",               .position = {290, 375}, .scale = {0, 0}},
};
// clang-format on
constexpr LayoutGroup<S> kInBun{
    .parent = &S::burgerBun, .mapping = Mapping::Local, .scaleBy = Placement::ScaleBy::Absolute};
constexpr size_t kTopBun = 6;

// Slots 2 to 6: the layer's scale, and the height it lands at in the bun's space.
struct Drop {
    float scale;
    float y;
};
constexpr Drop kDrops[6] = {{0, 0},        {1.145f, 190}, {1.1f, 240},
                            {1.125f, 255}, {1.145f, 250}, {1, 240}};
}  // namespace

void S::Call_Burger() {
    hideNextButton();
    dishInProgress = 1;
    dishMenuOn = 1;
    layerCounter = 0;
    nextButton->setTag(meal_next::kBurgerEarlyFinish);
    putAwayUnfinishedDish();
    clearPieces();
    slideInVegPanel();
    enterStep(kBurgerStack);

    mealDish->setScale(minFactor);
    mealDish->setPosition(GetPositionMinCompress(kBurgerDishStart));
    mealDish->setVisible(true);
    arrive(mealDish, kBurgerDishIn, act::call([this] { Hand_Indicator_Call(); }));

    burgerBun = Sprite::create("burger-bun1.png");
    burgerBun->setScale(0.385f * minFactor);
    burgerBun->setPosition(GetPositionMinCompress(kBunStart));
    addChild(burgerBun);
    pieceList.push_back(burgerBun);
    for (const Ref<Sprite>& layer : layOut<S>(*this, kInBun, kBurgerLayers))
        stackList.push_back(layer);
    arrive(burgerBun, kBunIn);

    setIngredientSlots(kBurgerSlots);
}

bool S::tapBurgerIngredient(int slot) {
    Ref<Sprite> icon = vegIcons()[static_cast<size_t>(slot - 1)];
    if (icon->opacity() != meal_icon::kAvailable || stackList.size() <= kTopBun) return false;
    pressIngredient(slot, kBurgerSlots);
    const Ref<Sprite>& layer = stackList[static_cast<size_t>(slot - 1)];
    layer->setLocalZOrder(layerCounter++);
    if (slot == 1) {
        spreadMayonnaise();
        return true;
    }
    const Drop& drop = kDrops[slot - 1];
    layer->setScale(drop.scale);
    layer->setPosition({kLayerX, kWaitingAbove});
    Vec2 landing{kLayerX, drop.y};
    layer->runAction(landLayer(landing, &S::Fruit_Check_Available));
    return true;
}

// The mayonnaise comes in a bowl from the left; a dollop jumps out onto the bun, where
// the spread grows from nothing.
void S::spreadMayonnaise() {
    mayoBowl = Sprite::create("Bowl1.png");
    mayoBowl->setScale(0.65f * minFactor);
    mayoBowl->setPosition(GetPositionMinCompress(kBowlStart));
    addChild(mayoBowl);
    mayoDollop = Sprite::create("Butter_bowl1.png");
    mayoDollop->setPosition({106, 90});
    mayoBowl->addChild(mayoDollop);
    Ref<Sprite> rim = Sprite::create("Bowl1_2.png");
    rim->setScale(1.1f);
    rim->setPosition({106, 85});
    mayoBowl->addChild(rim);

    mayoBowl->runAction(act::moveTo(0.65, GetPositionMinCompress(kBowlAtBun)));
    // Touch comes back only after the stack check, so no tap can slip in between the
    // spread and the check (it would lose the offer to finish, or drop the top bun twice).
    mayoBowl->runAction(
        act::sequence({act::delay(1.16), act::moveTo(0.65, GetPositionMinCompress(kBowlStart)),
                       act::hide(), act::call([this] {
                           Fruit_Check_Available();
                           TouchEnable(true);
                       })}));
    mayoDollop->runAction(
        act::sequence({act::delay(0.66),
                       act::together({act::jumpTo(0.5, {106, -250}, 160, 1), act::scaleTo(0.5, 0)}),
                       act::hide()}));
    stackList.front()->runAction(
        act::sequence({act::delay(0.66), act::scaleTo(0.5, 1), act::delay(0.35),
                       act::call([this] { praiseOnTheDish(); })}));
}

void S::burgerStackCheck() {
    if (layerCounter == 3) {
        layerCounter = 4;
        pulseNextButtonForever();
    }
    for (const Ref<Sprite>& icon : vegIcons())
        if (icon->opacity() != meal_icon::kUsed) return;
    dropTopBun();
}

void S::dropTopBun() {
    if (stackList.size() <= kTopBun) return;
    const Ref<Sprite>& top = stackList[kTopBun];
    // A press of the still pulsing next button while the bun falls must not drop it again.
    if (top->tag() == kTopBunDropping) return;
    top->setTag(kTopBunDropping);
    top->setScale(1);
    top->setPosition({kTopBunLanding.x, kWaitingAbove});
    top->setLocalZOrder(layerCounter++);
    top->runAction(landLayer(kTopBunLanding, &S::Comptele_Call));
}

void S::burgerComplete() {
    hideNextButton();
    vegPanel->setPosition(GetPositionMin(kPanelOut));
    vegPanel->runAction(act::moveTo(0.35, GetPositionMin(kPanelOut)));
    mealDish->setVisible(false);
    burgerBun->setVisible(false);
    clearPieces();
    for (const Ref<Sprite>& layer : stackList) layer->setVisible(false);
    stackList.clear();
    enterStep(kBurgerHalves);
    backOverlay->runAction(act::sequence({act::show(), act::fadeOut(1.5)}));

    finalDish = Sprite::create("MomCare_Cutting_dish_1.png");
    finalDish->setScale(1.05f * minFactor, 1.15f * minFactor);
    finalDish->setPosition(GetPositionMinCompress(kFinalDish));
    addChild(finalDish);
    finalLeft = Sprite::create("Final_burger_l.png");
    finalRight = Sprite::create("Final_burger_r1.png");
    for (const Ref<Sprite>& half : {finalLeft, finalRight}) {
        half->setScale(minFactor);
        half->setPosition(GetPositionMinCompress(kBurgerHalvesAt));
        half->setTag(meal_tag::kCanPick);
        addChild(half);
        pieceList.push_back(half);
    }
    feedHalves(finalLeft, finalRight);
    Hand_Indicator_Call();
}

void S::burgerHalfEaten() {
    if (finalLeft->isVisible() || finalRight->isVisible()) return;
    dishInProgress = -1;
    TouchEnable(false);
    enterStep(kBurgerDone);
    mealDish->runAction(act::sequence({act::moveTo(1.0, GetPositionMinCompress(kDishOffLeft)),
                                       act::call([this] { TouchEnable(true); })}));
    finalDish->runAction(
        act::sequence({act::moveTo(1.0, GetPositionMinCompress(kDishOffLeft)), act::hide()}));
    dishFinished();
}

}  // namespace cradle
