// No sequence of taps and drags leaves the meal screen deaf: a seeded child taps and drags
// whatever is shown, in any order, and whenever touch is off it comes back on within
// 15 s of game time (or the screen has moved on).
#include <gtest/gtest.h>

#include <random>

#include "tests/screens/meal/meal_fixture.hpp"

namespace cradle::testing {
namespace {

class MealNoDeafScreenTest : public MealFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    // What a child could touch now: the shown icons, buttons, pieces and kitchen parts
    // inside the window (not the back button, which only leaves).
    std::vector<Ref<Node>> touchable() const {
        std::vector<Ref<Node>> nodes;
        Size window = Director::instance().winSize();
        auto add = [&](const Ref<Node>& node) {
            if (!node || !node->isVisible() || !node->parent()) return;
            Vec2 centre = centreOf(node);
            if (centre.x >= 0 && centre.y >= 0 && centre.x <= window.width &&
                centre.y <= window.height)
                nodes.push_back(node);
        };
        for (const auto& icon : s->menuIcons()) add(icon);
        for (const auto& icon : s->vegIcons()) add(icon);
        // A child goes for the food more than for the menu.
        for (int i = 0; i < 3; ++i)
            for (const auto& piece : s->pieceList) add(piece);
        for (const auto& part : s->blenderParts) add(part);
        // The buttons that lead on count four times, so a run gets through the meal.
        for (int i = 0; i < 4; ++i) {
            add(s->nextButton);
            add(s->skipButton);
        }
        for (const Ref<Sprite>& node :
             {s->ketchupBottle, s->ovenHotspot, s->ovenKnob1, s->ovenKnob2, s->sandwichLeft,
              s->sandwichRight, s->finalLeft, s->finalRight, s->milkBottle, s->milkGlass,
              s->coconut, s->mayoBowl, s->juiceGlass, s->glassStraw})
            add(node);
        return nodes;
    }
    bool leftTheScreen() const { return h.sceneName() != "MomEating_Screen"; }
};

TEST_P(MealNoDeafScreenTest, TouchAlwaysComesBackOnWhateverIsTappedOrDragged) {
    std::mt19937 random(GetParam());
    openMeal();
    for (int action = 0; action < 400 && !leftTheScreen(); ++action) {
        auto nodes = touchable();
        if (nodes.empty()) {
            h.wait(0.5);
            continue;
        }
        const Ref<Node>& node = nodes[random() % nodes.size()];
        switch (random() % 4) {
            case 0:
                tapAt(centreOf(node));
                break;
            case 1:
            case 2:
                dragBetween(centreOf(node), centreOf(s->mouthTarget), 0.3);
                break;
            default: {
                Vec2 from = centreOf(node);
                dragBetween(from,
                            from + Vec2{float(random() % 200) - 100, float(random() % 200) - 100},
                            0.2);
            }
        }
        h.wait(0.1 * (random() % 20));
        double deafSince = h.director().time();
        while (!leftTheScreen() && !touchOn() && h.director().time() - deafSince < 15.0)
            h.wait(0.25);
        ASSERT_TRUE(leftTheScreen() || touchOn())
            << "deaf in step " << s->mealStep << " after action " << action << " (seed "
            << GetParam() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MealNoDeafScreenTest, ::testing::Range(1u, 13u));

}  // namespace
}  // namespace cradle::testing
