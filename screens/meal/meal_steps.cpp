// The meal screen's step chain, top to bottom: what each step does with touches, its
// hand hint, and where it leads; beside it, each step's cases of the two completion
// checks and the hints that depend on a sprite's tag.
//
// A course that ends in a menu leads nowhere: the player's next tap chooses the step.
#include "screens/meal/meal_layout.hpp"
#include "screens/meal/mom_eating_screen.hpp"

namespace cradle {

using S = MomEating_Screen;
using namespace meal_step;

namespace {
using P = ScreenPoint;
// The hints that point from a dish to the mouth stop a little right of it.
const P kMouth = P::relativeTo(&S::mouthTarget);
// The offset is 30 to the right of `mouthTarget` with no vertical shift. The fruit, salad, egg,
// pizza halves and burger halves rows end their hints here; the sandwich cut ends exactly on
// `kMouth`, and the milk glass row builds its own point with an offset of 15. Both constants hold
// a pointer to a member of the screen, not a sprite, so they can be built before a screen exists
// and shared by every instance. `stepTable` reads them when it builds its static rows, so they
// have to be initialised before its first call, which the screen's constructor makes.
const P kBesideMouth = P::relativeTo(&S::mouthTarget, {30, 0});
}  // namespace

// The constructor hands this table to `steps` along with `mealStep`. The rows are static, built on
// the first call, so the returned span stays valid after the function ends; they hold only member
// pointers and constants, never state of one screen. A row without `.down` doesn't block taps:
// `onTouchDown` goes on to the back button and `TouchOnSprite` unless `touchTaken` was set, which
// is how the menus and the sandwich's ingredients are tapped during `kDishMenu`. `.next` isn't the
// only way forward, since code also calls `enterStep` directly: `endSalad` enters `kDishMenu` and
// `Ready_Sandwish` enters `kSandwichCut`.
std::span<const Step<S>> S::stepTable() {
    // clang-format off
    static const Step<S> kSteps[] = {
        {.id = kFruit,            .name = "fruits: choose one, feed its pieces", .down = &S::pickPiece,        .move = &S::movePiece,        .up = &S::letGoFed,            .hint = HandHint{P::relativeTo(&S::fruitDish), kBesideMouth, 1.0}, .next = kSalad},
        {.id = kSalad,            .name = "salad: feed its pieces or skip",      .down = &S::pickPiece,        .move = &S::movePiece,        .up = &S::letGoFed,            .hint = HandHint{P::relativeTo(&S::saladDish), kBesideMouth, 1.0}, .next = kDishMenu},
        {.id = kDishMenu,         .name = "dish menu; the sandwich is stacked",                                                                                                                                                                      .next = kSandwichCut},
        {.id = kSandwichCut,      .name = "sandwich: cut in halves",             .down = &S::pickSandwichHalf, .move = &S::moveSandwichHalf, .up = &S::letGoFed,            .hint = HandHint{P::relativeTo(&S::mealDish), kMouth, 1.0},         .next = kSandwichHalves, .passesOnHint = true},
        {.id = kSandwichHalves,   .name = "sandwich: feed the halves",           .down = &S::pickSandwichHalf, .move = &S::moveSandwichHalf, .up = &S::letGoFed},
        {.id = kEgg,              .name = "egg: feed its pieces",                .down = &S::pickPiece,        .move = &S::movePiece,        .up = &S::letGoFed,            .hint = HandHint{P::relativeTo(&S::mealDish), kBesideMouth, 1.0}, .next = kEggDone},
        {.id = kEggDone,          .name = "egg eaten"},
        {.id = kPizzaToppings,    .name = "pizza: sauce and toppings",           .down = &S::stampTopping,                                                                  .hint = HandHint{P::relativeTo(&S::ketchupBottle), P::relativeTo(&S::ketchupBottle, {35, 0}), 0.35}, .next = kPizzaOven},
        {.id = kPizzaOven,        .name = "pizza: into the oven, turn the knobs", .down = &S::touchOven,                                                                                                                                                     .next = kPizzaBaking},
        {.id = kPizzaBaking,      .name = "pizza: baking",                                                                                                                                                                                            .next = kPizzaHalves},
        {.id = kPizzaHalves,      .name = "pizza: feed the halves",              .down = &S::pickFinalHalf,    .move = &S::moveFinalHalf,    .up = &S::letGoFed,            .hint = HandHint{P::relativeTo(&S::finalDish), kBesideMouth, 1.0}, .next = kPizzaDone},
        {.id = kPizzaDone,        .name = "pizza eaten"},
        {.id = kBurgerStack,      .name = "burger: stack the layers",                                                                                                                                                                                 .next = kBurgerHalves},
        {.id = kBurgerHalves,     .name = "burger: feed the halves",             .down = &S::pickFinalHalf,    .move = &S::moveFinalHalf,    .up = &S::letGoFed,            .hint = HandHint{P::relativeTo(&S::finalDish), kBesideMouth, 1.0}, .next = kBurgerDone},
        {.id = kBurgerDone,       .name = "burger eaten"},
        {.id = kDrinkMenu,        .name = "drinks menu"},
        {.id = kMilkPour,         .name = "milk: tap the bottle to pour",        .down = &S::tapMilkBottle,                                                                 .hint = HandHint{P::relativeTo(&S::milkBottle, {-60, 0}), P::relativeTo(&S::milkBottle, {-90, 0}), 0.35, true}, .next = kMilkGlass},
        {.id = kMilkGlass,        .name = "milk: the glass to the mouth",        .down = &S::takeMilkGlass,    .move = &S::dragMilkGlass,    .up = &S::letGoGlass,          .hint = HandHint{P::relativeTo(&S::milkGlass, {100, -80}), P::relativeTo(&S::mouthTarget, {15, 0}), 1.2}, .onHint = &S::stopPouring, .next = kMilkDone},
        {.id = kMilkDone,         .name = "milk drunk"},
        {.id = kJuiceBlender,     .name = "juice: plate, water, lid, switch",    .down = &S::touchBlender,                                                                                                                                                  .next = kJuiceBlending},
        {.id = kJuiceBlending,    .name = "juice: blending",                                                                                                                                                                                          .next = kJuicePour},
        {.id = kJuicePour,        .name = "juice: tap the jar to pour",          .down = &S::tapJar,                                                                                                                                                        .next = kJuiceStraw},
        {.id = kJuiceStraw,       .name = "juice: tap the straw to drink",       .down = &S::tapStraw,                                                                                                                                                      .next = kJuiceDrinking},
        {.id = kJuiceDrinking,    .name = "juice: drinking",                                                                                                                                                                                          .next = kJuiceDone},
        {.id = kJuiceDone,        .name = "juice drunk"},
        {.id = kCoconut,          .name = "coconut water: tap the coconut",      .down = &S::tapCoconut,                                                                    .hint = HandHint{P::relativeTo(&S::coconut, {70, 0}), P::relativeTo(&S::coconut, {105, 0}), 0.35}, .next = kCoconutDrinking},
        {.id = kCoconutDrinking,  .name = "coconut water: drinking"},
    };
    // clang-format on
    return kSteps;
}

// Finds the step's own handlers for `Hand_Indicator_Call`, `Fruit_Check_Available` and
// `Comptele_Call`. The first matching row wins, so keep one row per step: a second would never be
// reached. A handler set here replaces the caller's default instead of adding to it, so a
// `fruitCheck` or `complete` handler has to see to it that touch comes back on. For example, a
// check in `kDishMenu` runs `sandwichStackCheck`: at a `layerCounter` of 3 it moves the count to 4
// and pulses the next button. In `kSandwichHalves` the `hint` slot holds the end check, which
// returns early while either half is visible.
const S::StepCases* S::casesFor(int step) {
    // clang-format off
    static const StepCases kCases[] = {
        {.step = kFruit,           .fruitCheck = &S::fruitCheckFruit},
        {.step = kSalad,           .fruitCheck = &S::fruitCheckSalad},
        {.step = kDishMenu,        .fruitCheck = &S::sandwichStackCheck},
        {.step = kSandwichHalves,  .hint = &S::sandwichFinishedCheck},
        {.step = kEgg,             .fruitCheck = &S::fruitCheckEgg},
        {.step = kPizzaToppings,   .complete = &S::toppingsOffered},
        {.step = kPizzaOven,       .hint = &S::hintOven},
        {.step = kPizzaBaking,     .complete = &S::pizzaBaked},
        {.step = kPizzaHalves,     .complete = &S::pizzaHalfEaten},
        {.step = kBurgerStack,     .fruitCheck = &S::burgerStackCheck, .complete = &S::burgerComplete},
        {.step = kBurgerHalves,    .complete = &S::burgerHalfEaten},
        {.step = kMilkPour,        .hint = &S::hintMilk},
        {.step = kMilkGlass,       .complete = &S::milkDrunk},
        {.step = kMilkDone,        .complete = &S::drinkFinished},
        {.step = kJuiceBlender,    .hint = &S::hintBlender, .complete = &S::startBlending},
        {.step = kJuiceBlending,   .complete = &S::blendingDone},
        {.step = kJuicePour,       .hint = &S::hintJar},
        {.step = kJuiceStraw,      .hint = &S::hintStraw, .complete = &S::glassReady},
        {.step = kJuiceDrinking,   .complete = &S::juiceDrunk},
        {.step = kJuiceDone,       .complete = &S::drinkFinished},
        {.step = kCoconutDrinking, .complete = &S::drinkFinished},
    };
    // clang-format on
    for (const StepCases& cases : kCases)
        if (cases.step == step) return &cases;
    // Null is an ordinary answer: `kSandwichCut`, `kEggDone`, `kPizzaDone`, `kBurgerDone`,
    // `kDrinkMenu` and `kCoconut` have no row. Callers therefore test the pointer before the
    // member, and a row with that member unset takes the same default as no row at all. The
    // defaults are `steps.showHint()` for the hint, `switchOnIfPiecesLeft` or else
    // `TouchEnable(true)` for the fruit check, and `TouchEnable(true)` for completion. So when the
    // sandwich halves have parted, `Hand_Indicator_Call` in `kSandwichCut` gets null here and
    // shows the hint from the step table, while in `kSandwichHalves` it runs
    // `sandwichFinishedCheck` instead.
    return nullptr;
}

}  // namespace cradle
