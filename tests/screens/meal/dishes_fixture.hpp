// What the tests of the made dishes share: the dish menu reached with the pizza or the
// burger in its third slot, ingredient taps aimed at the panel's icons, the halves fed,
// the blender played step by step, and where the hand's fingertip points.
#pragma once

#include <cmath>
#include <functional>

#include "shell/settings_keys.hpp"
#include "tests/screens/meal/meal_fixture.hpp"

namespace cradle::testing {

inline constexpr double kTolerance = 1.5 * kFrame;

class DishesFixture : public MealFixture {
protected:
    enum class ThirdDish { Burger, Pizza };

    // Opens the meal and plays to the dish menu; the menu's third slot then shows
    // `third` (the setting read as the menu opens: 0 offers the burger).
    void openDishMenu(ThirdDish third = ThirdDish::Burger, Size window = {640, 1136}) {
        Settings::instance().setInt(keys::kFoodRandom, third == ThirdDish::Pizza ? 1 : 0);
        openMeal(window);
        playToDishMenu();
        ASSERT_EQ(s->mealStep, meal_step::kDishMenu);
    }

    bool isUsedIcon(int slot) const { return icon(slot)->opacity() == meal_icon::kUsed; }
    Ref<Sprite> veg(int slot) const { return s->vegIcons()[static_cast<size_t>(slot - 1)]; }
    // Taps an ingredient; a layer lands (and touch comes back) 1.1 s later.
    void addIngredient(int slot, double wait = 1.15) {
        tapOn(veg(slot));
        h.wait(wait);
    }
    Vec2 compress(float x, float y) const { return s->GetPositionMinCompress({x, y}); }
    Vec2 perAxis(float x, float y) const { return s->GetPositionMin({x, y}); }
    // A sprite's position on the window (its anchor point).
    static Vec2 onWindow(const Ref<Node>& node) {
        return node->parent() ? node->parent()->convertToWorldSpace(node->position())
                              : node->position();
    }

    // Drags a pizza or burger half to the mouth and lets it be eaten (three bites).
    void eatFinalHalf(const Ref<Sprite>& half) {
        dragBetween(centreOf(half), centreOf(s->mouthTarget), 0.3);
        h.wait(2.6);
    }
    // A sandwich half is bitten where the square 60 points (times `minFactor`) above the
    // finger is.
    void eatSandwichHalf(const Ref<Sprite>& half) {
        dragBetween(centreOf(half), centreOf(s->mouthTarget) - Vec2{0, 60} * s->minFactor, 0.3);
        h.wait(1.8);
    }

    // The sandwich, all six ingredients, cut (3.45 s after the last lands) and eaten.
    void makeSandwich() {
        chooseSlot(1, 0.9);
        for (int slot = 1; slot <= 6; ++slot) addIngredient(slot);
        h.wait(3.45 + 3.45);
        ASSERT_EQ(s->mealStep, meal_step::kSandwichHalves);
        eatSandwichHalf(s->sandwichLeft);
        eatSandwichHalf(s->sandwichRight);
        h.wait(1.0);
    }
    // The burger with three layers and next, eaten.
    void makeBurger() {
        chooseSlot(3, 0.55);
        for (int slot = 2; slot <= 4; ++slot) addIngredient(slot);
        pressNext();
        h.wait(1.2);
        ASSERT_EQ(s->mealStep, meal_step::kBurgerHalves);
        eatFinalHalf(s->finalLeft);
        eatFinalHalf(s->finalRight);
        h.wait(1.0);
    }
    // The pizza: sauce, one topping stamped four times, the oven, eaten.
    void sauceThePizza() {
        chooseSlot(3, 1.05);
        tapOn(s->ketchupBottle);
        h.wait(4.1);
        ASSERT_EQ(s->ketchupBottle->tag(), 2);
        h.wait(1.0);
    }
    void stamp(int times, Vec2 offset = {}) {
        for (int i = 0; i < times; ++i) {
            tapAt(centreOf(s->sauceLayer) + offset + Vec2{8.0f * static_cast<float>(i), 0});
        }
    }
    // Next, then the oven's mouth and both knobs where the hand points: baking starts.
    void turnTheOvenOn() {
        pressNext();
        h.wait(0.5);
        tapAtHintedPoint();
        h.wait(0.8);
        tapAtHintedPoint();
        h.wait(0.4);
        tapAtHintedPoint();
        ASSERT_EQ(s->mealStep, meal_step::kPizzaBaking);
    }
    void bakeThePizza() {
        turnTheOvenOn();
        h.wait(7.25 + 1.3);
        ASSERT_EQ(s->mealStep, meal_step::kPizzaHalves);
    }
    void makePizza() {
        sauceThePizza();
        tapOn(veg(3));
        stamp(4);
        bakeThePizza();
        eatFinalHalf(s->finalLeft);
        eatFinalHalf(s->finalRight);
        h.wait(1.0);
    }

    // Where the hand's fingertip is now (the picture's tip is up and to the left of its
    // centre, to the right when mirrored), in window points.
    Vec2 fingertip() const {
        float side = s->hand->isFlippedX() ? 1.0f : -1.0f;
        return s->hand->position() + Vec2{side * 50, 30} * s->minFactor;
    }
    // Taps where the fingertip points, as a child following the hand would.
    void tapAtHintedPoint() {
        ASSERT_TRUE(s->hand->isVisible());
        tapAt(fingertip());
    }
    // Whether the fingertip is on the node's box (in window points) at the start and the
    // end of the hand's shuttle.
    ::testing::AssertionResult fingertipPathOn(const Ref<Node>& node) {
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        for (double t : {0.0, 0.34}) {
            h.wait(t);
            Vec2 tip = fingertip();
            Rect box = boxIn(*node, nullptr);
            if (!box.containsPoint(tip))
                return ::testing::AssertionFailure()
                       << "fingertip (" << tip.x << ", " << tip.y << ") off the box (" << box.minX()
                       << ".." << box.maxX() << ", " << box.minY() << ".." << box.maxY() << ")";
        }
        return result;
    }

    // From the dish menu, through the egg to the drinks; then the blender: orange (menu
    // slot 1) or strawberry (2), brought in (0.65 s).
    void openBlender(int slot) {
        eatEgg();
        pressNext();
        h.wait(0.6);
        ASSERT_EQ(s->mealStep, meal_step::kDrinkMenu);
        chooseSlot(slot, 0.7);
        ASSERT_EQ(s->mealStep, meal_step::kJuiceBlender);
    }
    // Plate, jug, lid and switch, each tapped where the hand points, each animation let
    // run; then blending (5.55 s).
    void switchOnTheBlender() {
        tapAtHintedPoint();
        h.wait(2.3);
        tapAtHintedPoint();
        h.wait(2.3);
        tapAtHintedPoint();
        h.wait(0.6);
        tapAtHintedPoint();
        h.wait(0.25);
        ASSERT_EQ(s->mealStep, meal_step::kJuiceBlending);
    }
    void fillAndBlend() {
        switchOnTheBlender();
        h.wait(5.55 + 0.1);
        ASSERT_EQ(s->mealStep, meal_step::kJuicePour);
    }
    // The jar, then the straw, then drinking to the end (the glass leaves in 0.5 s).
    void pourAndDrink() {
        tapAtHintedPoint();
        h.wait(0.5 + 3.05 + 0.6);
        ASSERT_EQ(s->mealStep, meal_step::kJuiceStraw);
        tapAtHintedPoint();
        h.wait(5.6 + 0.6);
    }
};

}  // namespace cradle::testing
