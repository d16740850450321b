// The sandwich: a slice of bread arrives, each ingredient tapped drops onto it with a
// small bounce, the next button offers to finish after the third, the top slice comes
// down when all six are used (or next is pressed), a knife saws the sandwich in two by
// itself, and the player feeds both halves.
//
// Everything of the sandwich is a child of the bread base, an invisible container
// (`pieceList`[0]), placed in its own space.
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
constexpr const char* kBreadFromAbove = "anadama_bread1_Normal.png";

// clang-format off
constexpr IngredientSlot kSandwichSlots[6] = {
    {"Icon_veg1.png", {94, 595}, 1.15f, std::nullopt, 1},
    {"Icon_veg2.png", {94, 525}, 1.15f, std::nullopt, 1},
    {"Icon_veg3.png", {94, 415}, 1.15f, std::nullopt, 1},
    {"Icon_veg4.png", {94, 305}, 1.15f, 35.0f,        1},
    {"Icon_veg5.png", {94, 195}, 1.15f, std::nullopt, 1},
    {"Icon_veg6.png", {94, 85},  1.15f, std::nullopt, 1},
};

// The bottom slice and the six ingredients, children of the bread base in `stackList`
// order; the ingredients wait above the window.
const LayoutRow<S> kSandwichStack[] = {
    {.image = "anadama_bread1.png",            .position = {197, 159}},
    {.image = "burger_screen7_item9.png",      .position = {187, kWaitingAbove}},
    {.image = "burger_screen7_item2.png",      .position = {197, kWaitingAbove}, .scale = {1.1f, 1.1f}},
    {.image = "burger_screen7_item10.png",     .position = {197, kWaitingAbove}, .scale = {0.9f, 0.9f}},
    {.image = "burger_screen7_icon_item5.png", .position = {197, kWaitingAbove}, .scale = {0.8f, 0.8f}},
    {.image = "burger_screen7_item4.png",      .position = {197, kWaitingAbove}, .scale = {0.9f, 0.9f}},
    {.image = "burger_screen7_icon_item3.png", .position = {110, kWaitingAbove}, .scale = {0.9f, 0.9f}},
};
// clang-format on
constexpr LayoutGroup<S> kInBread{
    .parent = &S::breadBase, .mapping = Mapping::Local, .scaleBy = Placement::ScaleBy::Absolute};
// The pepper pieces (the last ingredient) come as three: two more inside the first.
constexpr const char* kPepper = "burger_screen7_icon_item3.png";
constexpr Vec2 kMorePepperAt[] = {{408, 183}, {353, 23}};

// Where each ingredient lands on the bread, by slot.
constexpr Vec2 kLanding[6] = {{187, 195}, {197, 195}, {197, 140},
                              {197, 175}, {197, 195}, {110, 195}};
}  // namespace

void S::Call_Sandwich() {
    // No hint while the sandwich is stacked, not even one left over from an earlier
    // course.
    stopHand();
    hideNextButton();
    dishInProgress = 1;
    fruitDish->setPosition(GetPositionMinCompress(kDishOffLeft));
    saladDish->setPosition(GetPositionMinCompress(kDishOffLeft));
    enterStep(kDishMenu);
    slideInVegPanel();

    mealDish->setLocalZOrder(0);
    mealDish->setScale(1.2f * minFactor);
    mealDish->setPosition(GetPositionMinCompress(kSandwichDishStart));
    mealDish->setVisible(true);
    arrive(mealDish, kSandwichDishIn);

    putAwayUnfinishedDish();
    clearPieces();
    breadBase = Sprite::create(kBreadFromAbove);
    breadBase->setScale(0.55f * minFactor);
    breadBase->setOpacity(0);
    breadBase->setPosition(GetPositionMinCompress(kBreadStart));
    addChild(breadBase);
    pieceList.push_back(breadBase);
    arrive(breadBase, kBreadIn, act::call([this] { TouchEnable(true); }));

    stackList.clear();
    for (const Ref<Sprite>& layer : layOut<S>(*this, kInBread, kSandwichStack))
        stackList.push_back(layer);
    for (Vec2 at : kMorePepperAt) {
        Ref<Sprite> pepper = Sprite::create(kPepper);
        pepper->setPosition(at);
        stackList.back()->addChild(pepper);
    }

    setIngredientSlots(kSandwichSlots);
    layerCounter = 0;
    pickIndex = -1;
}

bool S::tapSandwichIngredient(int slot) {
    Ref<Sprite> icon = vegIcons()[static_cast<size_t>(slot - 1)];
    // Only while a sandwich is stacked: before it the panel holds no layers.
    if (icon->opacity() != meal_icon::kAvailable || static_cast<int>(stackList.size()) <= slot)
        return false;
    pressIngredient(slot, kSandwichSlots);
    const Ref<Sprite>& layer = stackList[static_cast<size_t>(slot)];
    layer->setLocalZOrder(layerCounter++);
    Vec2 landing = kLanding[slot - 1];
    layer->runAction(landLayer(landing, &S::Fruit_Check_Available));
    return true;
}

void S::sandwichStackCheck() {
    if (layerCounter == 3) {
        layerCounter = 4;
        nextButton->setTag(meal_next::kSandwichEarlyFinish);
        pulseNextButtonForever();
    }
    for (const Ref<Sprite>& icon : vegIcons())
        if (icon->opacity() != meal_icon::kUsed) return;
    // The top slice comes down once: a press of the still pulsing next button while it
    // falls must not bring a second one (and a second knife and pair of halves).
    if (stackList.size() != std::size(kSandwichStack) || !breadBase) return;
    dropTopSlice();
}

void S::dropTopSlice() {
    const Ref<Sprite>& bread = breadBase;
    bread->setLocalZOrder(layerCounter++);
    Ref<Sprite> top = Sprite::create("anadama_bread1Up.png");
    top->setScale(0.85f);
    top->setPosition({-500, 350});
    bread->addChild(top, layerCounter);
    stackList.push_back(top);
    // It slides over the bread, turns over, and comes down on the stack.
    top->runAction(
        act::sequence({act::delay(1.0), act::moveTo(0.75, {197, 350}), act::scaleTo(0.45, -1, 1)}));
    top->runAction(
        act::sequence({act::delay(2.2), act::animate({kBreadFromAbove}, 0.01), act::delay(0.25),
                       act::moveTo(0.75, {197, 245}), act::call([this] { praiseOnTheDish(); }),
                       act::delay(0.2), act::call([this] { Ready_Sandwish(); })}));
}

void S::Ready_Sandwish() {
    dragPieceIndex = -1;
    mealDish->setPosition(GetPositionMinCompress(kSandwichDishCut));
    for (const Ref<Sprite>& layer : stackList) {
        layer->setOpacity(0);
        layer->removeFromParent();
    }
    stackList.clear();
    const Ref<Sprite>& bread = breadBase;

    sandwichLeft = Sprite::create("Cut2_1.png");
    sandwichLeft->setScale(0.95f);
    sandwichLeft->setPosition({197, 210});
    sandwichLeft->setTag(meal_tag::kCanPick);
    bread->addChild(sandwichLeft, layerCounter);

    knife = Sprite::create("Cutting_Knif1.png");
    knife->setScale(1.1f);
    knife->setPosition({700, 40});
    knife->setRotation(20);
    knife->setTag(meal_tag::kCanPick);
    bread->addChild(knife, layerCounter + 1);
    layerCounter += 2;

    sandwichRight = Sprite::create("Cut1_1.png");
    sandwichRight->setScale(0.95f);
    sandwichRight->setPosition({197, 210});
    sandwichRight->setTag(meal_tag::kCanPick);
    bread->addChild(sandwichRight, layerCounter);

    stopHand();
    enterStep(kSandwichCut);
    knife->setTag(meal_tag::kPicked);
    feedHalves(sandwichLeft, sandwichRight);

    // The knife comes in by itself, saws across and leaves; then the halves part.
    knife->runAction(act::sequence(
        {act::delay(0.5), act::jumpTo(0.7, {266, 395}, 150, 1), act::moveTo(1.5, {-30, 167}),
         act::call([this] { praiseOnTheDish(); }), act::moveTo(0.3, {-600, 167})}));
    knife->runAction(
        act::sequence({act::delay(0.5), act::delay(0.75), act::rotateTo(0.2, 30), act::delay(0.3),
                       act::rotateTo(0.2, 20), act::delay(0.3), act::rotateTo(0.2, 30),
                       act::delay(0.3), act::rotateTo(0.2, 20)}));
    sandwichLeft->runAction(
        act::sequence({act::delay(0.5), act::delay(2.4),
                       act::moveTo(0.5, sandwichLeft->position() + Vec2{-20, 5})}));
    sandwichRight->runAction(
        act::sequence({act::delay(0.5), act::delay(2.4),
                       act::moveTo(0.5, sandwichRight->position() + Vec2{20, -5}),
                       act::call([this] { Hand_Indicator_Call(); })}));
}

void S::sandwichFinishedCheck() {
    if ((sandwichLeft && sandwichLeft->isVisible()) ||
        (sandwichRight && sandwichRight->isVisible()))
        return;
    dishInProgress = -1;
    vegPanel->runAction(act::moveTo(0.35, GetPositionMin(kPanelOut)));
    mealDish->runAction(act::sequence({act::moveTo(1.0, GetPositionMinCompress(kDishOffLeft)),
                                       act::call([this] { TouchEnable(true); })}));
    dishFinished();
}

}  // namespace cradle
