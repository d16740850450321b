// What the meal screen's tests share: opening the screen, touches aimed at its pictures
// (the centre of a sprite's box, in window points) and the courses played through, in
// game time.
#pragma once

#include <cmath>
#include <string>

#include "screens/meal/mom_eating_screen.hpp"
#include "tests/screens/screen_fixture.hpp"

namespace cradle::testing {

inline constexpr double kFrame = 1.0 / 60.0;

// The window shapes every meal test that plays to an end runs at, and their test names
// ("At720x1600").
inline auto mealWindowShapes() {
    return ::testing::Values(Size{640, 1136}, Size{720, 1600}, Size{768, 1024});
}
inline std::string windowShapeName(const ::testing::TestParamInfo<Size>& info) {
    return "At" + std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

class MealFixture : public ScreenFixture {
protected:
    // Opens the screen (a visit after an earlier one: the switch takes effect at the next
    // frame) and lets the side panel come in (0.75 s).
    void openMeal(Size window = {640, 1136}) {
        h.director().setWinSize(window);
        bool revisit = s != nullptr;
        s = open<MomEating_Screen>("MomEating_Screen");
        if (revisit) {
            h.frame();
            s = std::dynamic_pointer_cast<MomEating_Screen>(
                h.director().runningScene()->children().front());
        }
        ASSERT_TRUE(s);
        h.wait(0.8);
    }

    Ref<Sprite> icon(int slot) const { return s->menuIcons()[static_cast<size_t>(slot - 1)]; }
    Ref<Sprite> tick(int slot) const { return s->menuTicks()[static_cast<size_t>(slot - 1)]; }
    // Taps a menu slot and lets its course come in (dish 0.5 s, pieces 0.5 s).
    void chooseSlot(int slot, double arrival = 0.55) {
        tapOn(icon(slot));
        h.wait(arrival);
    }
    void pressNext() { tapOn(s->nextButton); }

    // Drags the piece from where it lies to the mother's mouth.
    void feed(const Ref<Sprite>& piece) {
        dragBetween(centreOf(piece), centreOf(s->mouthTarget), 0.3);
    }
    // Feeds every piece of the course, each after the one before is swallowed.
    void feedAll(double secondsPerPiece) {
        auto pieces = s->pieceList;
        for (const Ref<Sprite>& piece : pieces) {
            if (!piece->isVisible()) continue;
            feed(piece);
            h.wait(secondsPerPiece);
        }
    }
    // Time from a piece's arrival at the mouth to its hand-over: a gulp 0.6 s; four
    // bites 3 x 0.85 s + 0.6 s.
    static constexpr double kGulp = 0.7;
    static constexpr double kFourBites = 3.3;

    // Eats one fruit of the menu (slot 1 apple ... 4 watermelon) and lets its dish go.
    void eatFruit(int slot) {
        chooseSlot(slot);
        feedAll(slot == 1 || slot == 4 ? kFourBites : kGulp);
        h.wait(1.0);
    }
    // The salad, after the first next: its dish comes in (0.5 s).
    void openSalad() {
        pressNext();
        h.wait(0.6);
    }
    void eatSalad() {
        feedAll(kGulp);
        h.wait(1.0);
    }
    // Moves a salad piece a little and lets it go away from the mouth: the skip
    // button shows.
    void nudge(const Ref<Sprite>& piece) {
        Vec2 from = centreOf(piece);
        dragBetween(from, from - Vec2{0, 40}, 0.2);
    }
    // From the start to the dish menu: the watermelon, next, the salad skipped after
    // one piece is moved.
    void playToDishMenu() {
        eatFruit(4);
        openSalad();
        nudge(s->pieceList.front());
        tapOn(s->skipButton);
        h.wait(1.0);
    }
    // The egg, from the dish menu, eaten and its dish gone (1 s).
    void eatEgg() {
        chooseSlot(2);
        feedAll(kGulp);
        h.wait(1.1);
    }
    // From the start to the drinks menu: through the egg, then next.
    void playToDrinks() {
        playToDishMenu();
        eatEgg();
        pressNext();
        h.wait(0.6);
    }
    // Milk: the bottle and glass come in, the bottle is tapped and pours (5.41 s), the
    // glass goes to the mouth and is drunk (3 s), glass and bottle leave (1 s).
    void drinkMilk() {
        chooseSlot(4, 0.7);
        tapOn(s->milkBottle);
        h.wait(5.5);
        dragBetween(centreOf(s->milkGlass), centreOf(s->mouthTarget) - Vec2{0, 50} * s->minFactor, 0.4);
        h.wait(4.1);
    }
    // Coconut water: it comes in, is tapped, drunk and goes (0.65 + 4 + 0.65 s), and the
    // side panel comes back (0.35 s).
    void drinkCoconut() {
        chooseSlot(3, 0.7);
        tapOn(s->coconut);
        h.wait(5.7);
    }

    // Whether `p` lies on the hand's path from `a` to `b`.
    static bool onSegment(Vec2 p, Vec2 a, Vec2 b) {
        Vec2 ab = b - a, ap = p - a;
        float length = std::sqrt(ab.x * ab.x + ab.y * ab.y);
        float cross = ab.x * ap.y - ab.y * ap.x;
        float along = (ab.x * ap.x + ab.y * ap.y) / (length * length);
        return std::abs(cross) < 0.5f * length && along >= -0.001f && along <= 1.001f;
    }

    int usedDrinks() const {
        int used = 0;
        for (int slot = 1; slot <= 4; ++slot) used += icon(slot)->opacity() == meal_icon::kUsed;
        return used;
    }

    bool touchOn() const { return s->touchListener->isEnabled(); }
    size_t countOf(const std::string& ev, const std::string& file, size_t from = 0) const {
        size_t n = 0;
        for (const auto& event : h.eventsOf(ev, from))
            if (event.text("file") == file) ++n;
        return n;
    }

    Ref<MomEating_Screen> s;
};

}  // namespace cradle::testing
