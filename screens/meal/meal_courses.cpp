// The fruit, salad and egg courses: each serves a few ready pieces on a dish from the
// left; the player feeds them one by one; when all are eaten the course is done.
#include "screens/meal/meal_layout.hpp"
#include "screens/meal/mom_eating_screen.hpp"
#include "shell/settings_keys.hpp"

namespace cradle {

using S = MomEating_Screen;
using namespace meal_step;
using namespace meal_layout;

namespace {
using Serving = S::Serving;

// clang-format off
const Serving kAppleServings[] = {
    {"MomCare_Cutting_apple_slice_01.png", {-445, 322}, {185, 322}},
    {"MomCare_Cutting_apple_slice_01.png", {-385, 308}, {245, 308}},
};
// In the fruit and salad tables each arrival point is the start point moved 630 to the right at
// the same height, for example -440 to 190, so the pieces travel in formation and keep their
// layout. A new row should keep that offset.
const Serving kBananaServings[] = {
    {"MomCare_Cutting_banana_1.png", {-440, 340}, {190, 340}},
    {"MomCare_Cutting_banana_1.png", {-385, 340}, {245, 340}},
    {"MomCare_Cutting_banana_1.png", {-450, 300}, {180, 300}},
    {"MomCare_Cutting_banana_1.png", {-385, 300}, {245, 300}},
};
// Same layout as the banana: two pieces at height 340 and two at 300.
const Serving kKiwiServings[] = {
    {"MomCare_Cutting_kiwi_1.png", {-440, 340}, {190, 340}},
    {"MomCare_Cutting_kiwi_1.png", {-385, 340}, {245, 340}},
    {"MomCare_Cutting_kiwi_1.png", {-450, 300}, {180, 300}},
    {"MomCare_Cutting_kiwi_1.png", {-385, 300}, {245, 300}},
};
const Serving kWatermelonServings[] = {
    {"MomCare_Cutting_watermelo_1.png", {-415, 340}, {215, 340}},
};
// In `pieceList` order; they are added to the screen in the order of `kSaladDrawOrder`.
const Serving kSaladServings[] = {
    {"MomCare_Cutting_salad_1.png", {-500, 341}, {130, 341}},
    {"MomCare_Cutting_salad_2.png", {-413, 350}, {217, 350}},
    {"MomCare_Cutting_salad_3.png", {-338, 335}, {292, 335}},
    {"MomCare_Cutting_salad_4.png", {-453, 285}, {177, 285}},
    {"MomCare_Cutting_salad_5.png", {-373, 280}, {257, 280}},
    {"MomCare_Cutting_salad_6.png", {-383, 320}, {247, 320}},
};
// Unlike the fruit, the two halves don't move by the same amount: 638 and 662 to the right. Their
// gap grows from 60 at the start to 84 on the dish.
const Serving kEggServings[] = {
    {"MomCare_Cutting_egg_cut_1.png", {-445, 322}, {193, 324}},
    {"MomCare_Cutting_egg_cut_2.png", {-385, 308}, {277, 306}},
};
// clang-format on
constexpr size_t kSaladDrawOrder[] = {0, 2, 1, 4, 3, 5};

constexpr const char* kSandwichIcon = "MomCare_Cutting_Icon_sandwitc.png";
constexpr const char* kEggIcon = "MomCare_Cutting_Icon_egg.png";
// The overshoot point, not the resting place: `arrive` takes off 30, so the fruit and salad dishes
// come to rest at {185, 315}.
constexpr Vec2 kDishArrival{215, 315};
}  // namespace

// A sprite that comes in from the left overshoots its point and settles 30 to the left
// of it.
void S::arrive(const Ref<Sprite>& sprite, Vec2 first, Ref<Action> thenDo) {
    // The 30 is subtracted in design points, before the mapping, so the settling distance follows
    // the window like the point itself. The whole entrance takes 0.5 seconds.
    std::vector<Ref<Action>> steps{act::moveTo(0.4, GetPositionMinCompress(first)),
                                   act::moveTo(0.1, GetPositionMinCompress(first - Vec2{30, 0}))};
    // Runs only once the sprite has settled; with a null action the entrance simply ends there.
    if (thenDo) steps.push_back(std::move(thenDo));
    sprite->runAction(act::sequence(std::move(steps)));
}

// Creates the pieces, in `pieceList` order unless `drawOrder` says in which order they
// go onto the screen, and brings them in; the last of the list then shows the hint.
void S::servePieces(std::span<const Serving> servings, float scale, int zOrder,
                    std::span<const size_t> drawOrder) {
    // The loops below index `pieceList` from 0, so it must be empty on entry; the callers run
    // `clearPieces` first.
    for (const Serving& serving : servings) {
        Ref<Sprite> piece = Sprite::create(serving.image);
        piece->setScale(scale);
        piece->setPosition(GetPositionMinCompress(serving.start));
        pieceList.push_back(piece);
    }
    // Only the order of adding changes; `pieceList` keeps its own order. For the salad, index 2 is
    // added before 1 and index 4 before 3. A `drawOrder` that is given needs one valid index for
    // every serving.
    for (size_t i = 0; i < servings.size(); ++i)
        addChild(pieceList[drawOrder.empty() ? i : drawOrder[i]], zOrder);
    // All pieces start together and take the same time, so when the last one shows the hint the
    // others have settled too.
    for (size_t i = 0; i < servings.size(); ++i) {
        bool last = i + 1 == servings.size();
        arrive(pieceList[i], servings[i].arrival,
               last ? act::call([this] { Hand_Indicator_Call(); }) : nullptr);
    }
}

// --- fruit -----------------------------------------------------------------------------------

void S::Call_Fruit() {
    // The pieces of a fruit left unfinished go; its icon stays available.
    for (const Ref<Sprite>& piece : pieceList) {
        piece->setVisible(false);
        piece->removeFromParent();
    }
    clearPieces();
    // The dish may still be on the table from an unfinished fruit, so each serving starts it again
    // from the left.
    fruitDish->setPosition(GetPositionMinCompress(kDishOffLeft));
    arrive(fruitDish, kDishArrival, act::call([this] { TouchEnable(true); }));
    std::span<const Serving> fruit;
    // `pickIndex` counts from 1. Any other value returns before pieces are made, while the dish
    // still comes in and gives touch back.
    switch (pickIndex) {
        case 1:
            fruit = kAppleServings;
            break;
        case 2:
            fruit = kBananaServings;
            break;
        case 3:
            fruit = kKiwiServings;
            break;
        case 4:
            fruit = kWatermelonServings;
            break;
        default:
            return;
    }
    servePieces(fruit, minFactor, 0);
    feedPieces(AwayBehaviour::JumpBack);
}

// Does its work only when no piece is left; until then `switchOnIfPiecesLeft` ends the call early.
void S::fruitCheckFruit() {
    if (switchOnIfPiecesLeft()) return;
    if (pickIndex >= 1 && pickIndex <= 4) markUsed(pickIndex);
    CallPartical(nextButton->position(), "successSparkle_small.plist");
    float m = minFactor;
    // Each pulse lasts 0.7 seconds, so three take 2.1. It ends on the shrink's opposite, back at
    // exactly `minFactor`, which leaves the button at its normal size.
    nextButton->runAction(act::sequence(
        {act::show(),
         act::repeat(act::sequence({act::scaleTo(0.35, 0.85f * m), act::scaleTo(0.35, m)}), 3)}));
    fruitDish->runAction(act::sequence({act::moveTo(1.0, GetPositionMinCompress(kDishOffLeft)),
                                        act::call([this] { TouchEnable(true); })}));
}

// --- salad -----------------------------------------------------------------------------------

void S::Call_Salad() {
    dishInProgress = -1;
    // Four is the largest fruit serving; the size test covers the shorter ones, such as the single
    // watermelon piece. This has to come before `clearPieces`.
    for (size_t i = 0; i < pieceList.size() && i < 4; ++i) pieceList[i]->setVisible(false);
    fruitDish->setPosition(GetPositionMinCompress(kDishOffLeft));
    clearPieces();
    enterStep(kSalad);
    skipButtonPulsing = false;

    // Read now and flipped, so the next visit offers the other dish.
    Settings& settings = Settings::instance();
    // A stored 1 offers the pizza now and stores 0, which gives the burger next time.
    bool pizza = settings.getInt(keys::kFoodRandom) != 0;
    settings.setInt(keys::kFoodRandom, pizza ? 0 : 1);

    auto icons = menuIcons();
    for (const Ref<Sprite>& icon : icons) icon->setScale(0);
    menuIcon4->setPosition({127, 435510});
    menuIcon4->setVisible(false);
    // The panel waits off-screen during the salad, squeezed for three slots.
    sidePanel->setScale(kDishMenuPanelScale.x * minFactor, kDishMenuPanelScale.y * minFactor);
    sidePanel->setPosition(GetPositionMin(kPanelOut));
    const char* images[3] = {
        kSandwichIcon, kEggIcon,
        pizza ? "MomCare_Cutting_Icon_pizza.png" : "MomCare_Cutting_Icon_burger.png"};
    const double delays[3] = {0.76, 0.78, 0.8};
    // The icons were scaled to 0 above, so the new pictures stay unseen until each delay ends.
    // They then grow to 1 and go on to `kDishIconScale`, 0.02 seconds apart.
    for (size_t i = 0; i < 3; ++i) {
        icons[i]->setOpacity(meal_icon::kUsed);
        icons[i]->setTexture(images[i]);
        icons[i]->setPosition(kDishSlots[i]);
        icons[i]->runAction(
            act::sequence({act::delay(delays[i]), act::scaleTo(0.2, 1), act::scaleTo(0.2, kDishIconScale)}));
    }

    saladDish->setPosition(GetPositionMinCompress(kDishOffLeft));
    saladDish->setScale(1.185f * minFactor);
    // `arrive` takes a single action, so the two calls are wrapped in a sequence: touch first,
    // then the hint.
    arrive(saladDish, kDishArrival,
           act::sequence({act::call([this] { TouchEnable(true); }),
                          act::call([this] { Hand_Indicator_Call(); })}));
    servePieces(kSaladServings, 1.2f * minFactor, 0, kSaladDrawOrder);
    feedPieces(AwayBehaviour::Stay);
}

// No icon is marked as used here, unlike the fruit and the egg; `endSalad` takes over once the
// pieces are gone.
void S::fruitCheckSalad() {
    if (switchOnIfPiecesLeft()) return;
    endSalad();
}

// --- egg -------------------------------------------------------------------------------------

void S::Call_Egg() {
    // The egg can replace a dish left unfinished: its parts go.
    putAwayUnfinishedDish();
    saladDish->setPosition(GetPositionMinCompress(kDishOffLeft));
    fruitDish->setPosition(GetPositionMinCompress(kDishOffLeft));
    // Must follow `putAwayUnfinishedDish`, which walks `pieceList` to stop and hide what is still
    // in it.
    clearPieces();
    // The third icon's picture is left alone, so it keeps the pizza or burger chosen in
    // `Call_Salad`.
    menuIcon1->setTexture(kSandwichIcon);
    menuIcon2->setTexture(kEggIcon);
    sidePanel->setScale(kDishMenuPanelScale.x * minFactor, kDishMenuPanelScale.y * minFactor);
    sidePanel->setPosition(GetPositionMin(kPanelIn));
    auto icons = menuIcons();
    for (size_t i = 0; i < 3; ++i) icons[i]->setPosition(kDishSlots[i]);
    menuIcon4->setPosition({127, 2703150});
    menuIcon2->setOpacity(meal_icon::kUsed);
    enterStep(kEgg);

    mealDish->setScale(0.85f * minFactor);
    mealDish->setPosition(GetPositionMinCompress({-395, 315}));
    mealDish->setVisible(true);
    arrive(mealDish, {235, 315});
    // One above the dish, whatever its z-order is, so the egg is never hidden beneath it. The hint
    // comes from the last piece, as the dish's own `arrive` has no follow-up.
    servePieces(kEggServings, 1.125f * minFactor, mealDish->localZOrder() + 1);
    feedPieces(AwayBehaviour::Stay);
}

void S::fruitCheckEgg() {
    if (switchOnIfPiecesLeft()) return;
    // Slot 2 is the egg's icon, set in `Call_Egg`.
    markUsed(2);
    enterStep(kEggDone);
    mealDish->runAction(
        act::sequence({act::moveTo(1.0, GetPositionMinCompress(kDishOffLeft)), act::call([this] {
                           TouchEnable(true);
                           // Called only after the one-second slide, when the dish has left the
                           // table and touch is back on.
                           dishFinished();
                       })}));
}

}  // namespace cradle
