// Feeding the mother: pieces dragged to the mouth and eaten bite by bite, in game time.
#include <gtest/gtest.h>

#include "tests/screens/meal/meal_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace meal_step;

class MealFeedingTest : public MealFixture {
protected:
    // The last piece of the list whose centre no earlier piece covers (pieces overlap;
    // a touch picks the first in list order).
    Ref<Sprite> pieceFreeAtItsCentre() const {
        for (size_t i = s->pieceList.size(); i-- > 0;) {
            Vec2 centre = centreOf(s->pieceList[i]);
            bool covered = false;
            for (size_t j = 0; j < i; ++j)
                covered = covered || s->pieceList[j]->boundingBox().containsPoint(centre);
            if (!covered) return s->pieceList[i];
        }
        return s->pieceList.front();
    }
};

// --- the fruits --------------------------------------------------------------------------

struct FruitCase {
    const char* name;
    int slot;
    size_t pieces;
    size_t bitesEach;
    const char* image;
    friend void PrintTo(const FruitCase& c, std::ostream* os) { *os << c.name; }
};

class MealFruitTest : public MealFeedingTest, public ::testing::WithParamInterface<FruitCase> {};

TEST_P(MealFruitTest, EachPieceTakesItsBitesWithAMunchEachAndStarsAndPraiseWhenSwallowed) {
    const FruitCase& fruit = GetParam();
    openMeal();
    chooseSlot(fruit.slot);
    ASSERT_EQ(s->pieceList.size(), fruit.pieces);
    for (const Ref<Sprite>& piece : s->pieceList) EXPECT_EQ(piece->imageName(), fruit.image);
    EXPECT_TRUE(touchOn());

    for (size_t i = 0; i < fruit.pieces; ++i) {
        Ref<Sprite> piece = s->pieceList[i];
        size_t before = h.mark();
        feed(piece);
        // Touch is off from the first bite until the piece is swallowed.
        EXPECT_FALSE(touchOn());
        EXPECT_EQ(timesOfSound("tools_selcet.mp3", before).size(), 1u);
        h.wait(fruit.bitesEach == 1 ? kGulp : kFourBites);
        EXPECT_FALSE(piece->isVisible());
        EXPECT_EQ(timesOfSound("eat 2.mp3", before).size(), fruit.bitesEach) << "piece " << i;
        EXPECT_EQ(countOf("particle", "comp_star.plist", before), 1u);
        EXPECT_EQ(h.eventsOf("setting", before).size(), 1u) << "one praise, its rotation stored";
        // Touch comes back for the next piece; after the last, once the dish has gone.
        EXPECT_EQ(touchOn(), i + 1 < fruit.pieces);
    }
    // The fruit is done: its icon dimmed and ticked, next offered, the dish gone.
    EXPECT_EQ(icon(fruit.slot)->opacity(), meal_icon::kUsed);
    EXPECT_TRUE(tick(fruit.slot)->isVisible());
    EXPECT_TRUE(s->nextButton->isVisible());
    h.wait(1.0);
    EXPECT_EQ(s->fruitDish->position(), s->GetPositionMinCompress({-415, 315}));
    EXPECT_TRUE(touchOn());
    EXPECT_EQ(s->mealStep, kFruit);
}

INSTANTIATE_TEST_SUITE_P(
    Fruits, MealFruitTest,
    ::testing::Values(FruitCase{"Apple", 1, 2, 4, "MomCare_Cutting_apple_slice_01.png"},
                      FruitCase{"Banana", 2, 4, 1, "MomCare_Cutting_banana_1.png"},
                      FruitCase{"Kiwi", 3, 4, 1, "MomCare_Cutting_kiwi_1.png"},
                      FruitCase{"Watermelon", 4, 1, 4, "MomCare_Cutting_watermelo_1.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MealFeedingTest,
       AnAppleSliceShowsItsThreeBittenPicturesAndMunchesPointThreeSecondsAfterEachBite) {
    openMeal();
    chooseSlot(1);
    Ref<Sprite> slice = s->pieceList.front();
    size_t before = h.mark();
    feed(slice);
    // The first bite sits at the mouth point (235, 832) moved by the mouth offset.
    EXPECT_EQ(slice->position(), s->GetPositionMinCompress({250, 847}));
    const char* bitten[] = {"MomCare_Cutting_apple_slice_02.png",
                            "MomCare_Cutting_apple_slice_03.png",
                            "MomCare_Cutting_apple_slice_04.png"};
    for (int bite = 0; bite < 3; ++bite) {
        h.wait(0.85);
        EXPECT_EQ(slice->imageName(), bitten[bite]);
    }
    h.wait(0.7);
    auto munches = timesOfSound("eat 2.mp3", before);
    ASSERT_EQ(munches.size(), 4u);
    // A bite every 0.85 s, each munched 0.3 s after it, the last bite's too.
    double firstBite = munches[0] - 0.3;
    for (size_t i = 0; i < munches.size(); ++i)
        EXPECT_NEAR(munches[i] - firstBite, 0.85 * i + 0.3, 2 * kFrame);
    EXPECT_EQ(countOf("particle", "comp_star.plist", before), 1u);
    EXPECT_NEAR(h.eventsOf("particle", before).front().time - firstBite, 3 * 0.85 + 0.6,
                2 * kFrame);
}

TEST_F(MealFeedingTest, AFruitPieceLetGoAwayFromTheMouthGoesBackWhereItWasPickedAtFullScale) {
    openMeal();
    chooseSlot(2);
    Ref<Sprite> piece = s->pieceList.front();
    Vec2 home = piece->position();
    dragBetween(centreOf(piece), centreOf(piece) + Vec2{60, 200}, 0.3);
    EXPECT_EQ(piece->position(), home);
    EXPECT_FLOAT_EQ(piece->scale(), s->minFactor);
    EXPECT_EQ(s->dragPieceIndex, -1);
    EXPECT_EQ(s->dragState, 0);
    // And it can still be eaten.
    feed(piece);
    h.wait(kGulp);
    EXPECT_FALSE(piece->isVisible());
}

TEST_F(MealFeedingTest,
       AnotherFruitBeforeTheFirstIsEatenRemovesItsPiecesAndLeavesItsIconAvailable) {
    openMeal();
    chooseSlot(1);
    auto applePieces = s->pieceList;
    feed(applePieces.front());
    h.wait(kFourBites);
    chooseSlot(3);
    for (const Ref<Sprite>& piece : applePieces) EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_EQ(s->pieceList.size(), 4u);
    EXPECT_EQ(icon(1)->opacity(), meal_icon::kAvailable);
    EXPECT_FALSE(tick(1)->isVisible());
    // The watermelon is dimmed the moment it is chosen.
    chooseSlot(4);
    EXPECT_EQ(icon(4)->opacity(), meal_icon::kUsed);
    EXPECT_TRUE(tick(4)->isVisible());
}

// --- the salad -----------------------------------------------------------------------------

TEST_F(MealFeedingTest, ASaladPieceLetGoAwayStaysThereAndTheNextMoveAnywhereMovesItOn) {
    openMeal();
    eatFruit(2);
    openSalad();
    Ref<Sprite> piece = s->pieceList[1];
    Vec2 dropped = centreOf(piece) + Vec2{120, 150};
    dragBetween(centreOf(piece), dropped, 0.3);
    EXPECT_EQ(centreOf(piece), dropped);
    EXPECT_TRUE(piece->isVisible());
    // The first move of the salad shows the skip button.
    EXPECT_TRUE(s->skipButton->isVisible());

    // A finger put down on nothing and moved still drags that piece...
    Vec2 elsewhere{560, 700};
    h.down(elsewhere.x, elsewhere.y);
    h.frame();
    h.move(elsewhere.x, elsewhere.y - 100);
    h.frame();
    EXPECT_EQ(centreOf(piece), (elsewhere - Vec2{0, 100}));
    // ...into the mouth, where it is eaten.
    h.move(centreOf(s->mouthTarget).x, centreOf(s->mouthTarget).y);
    h.frame();
    h.up(0, 0);
    h.wait(kGulp);
    EXPECT_FALSE(piece->isVisible());
    EXPECT_EQ(s->mealStep, kSalad);
}

TEST_F(MealFeedingTest, EatingTheWholeSaladOpensTheDishMenu) {
    openMeal();
    eatFruit(2);
    openSalad();
    EXPECT_EQ(s->sidePanel->position(), s->GetPositionMin({910, 620}));
    size_t before = h.mark();
    eatSalad();
    EXPECT_EQ(countOf("particle", "comp_star.plist", before), 6u);
    EXPECT_EQ(s->mealStep, kDishMenu);
    EXPECT_EQ(s->dishMenuOn, 1);
    EXPECT_EQ(s->sidePanel->position(), s->GetPositionMin({510, 620}));
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(icon(slot)->opacity(), meal_icon::kAvailable);
    EXPECT_FALSE(icon(4)->isVisible());
    EXPECT_TRUE(touchOn());
}

// --- the drag state of one course does not reach into the next ---------------------------

TEST_F(MealFeedingTest, ASaladPieceLeftLyingDoesNotMakeAMoveOnTheEggReachPastItsTwoPieces) {
    openMeal();
    eatFruit(2);
    openSalad();
    // A late salad piece is left lying, so it is still the dragged one...
    Ref<Sprite> lastPiece = pieceFreeAtItsCentre();
    nudge(lastPiece);
    ASSERT_GE(s->dragPieceIndex, 2);
    tapOn(s->skipButton);
    h.wait(1.0);
    chooseSlot(2);
    // ...but the egg's two pieces start a new drag.
    ASSERT_EQ(s->pieceList.size(), 2u);
    EXPECT_EQ(s->dragPieceIndex, -1);
    EXPECT_EQ(s->dragState, 0);
    Vec2 salad = lastPiece->position();
    h.move(300, 600);
    h.frame();
    EXPECT_EQ(lastPiece->position(), salad);
    // The egg is eaten as usual.
    size_t before = h.mark();
    feedAll(kGulp);
    EXPECT_EQ(countOf("particle", "comp_star.plist", before), 2u);
    EXPECT_EQ(s->mealStep, kEggDone);
}

TEST_F(MealFeedingTest, ASaladSkippedAtOnceLeavesTheDishIconsFullSizeAndTheHandGone) {
    openMeal();
    eatFruit(2);
    openSalad();
    // Skipped while the dish icons are still growing in (they take 1.16 s).
    nudge(s->pieceList.front());
    ASSERT_LT(icon(1)->scale(), 1.0f);
    tapOn(s->skipButton);
    EXPECT_FALSE(s->hand->isVisible());
    h.wait(1.5);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_FLOAT_EQ(icon(slot)->scale(), 1.25f) << slot;
    EXPECT_FALSE(s->hand->isVisible());
    chooseSlot(2);
    EXPECT_EQ(s->mealStep, kEgg);
}

TEST_F(MealFeedingTest, SkippingAfterOnePieceHidesTheOthersAndKeepsThemListedUntilTheNextCourse) {
    openMeal();
    eatFruit(2);
    openSalad();
    feed(s->pieceList.front());
    h.wait(kGulp);
    size_t before = h.mark();
    tapOn(s->skipButton);
    EXPECT_EQ(timesOfSound("tools_selcet.mp3", before).size(), 1u);
    EXPECT_FALSE(s->skipButton->isVisible());
    EXPECT_EQ(s->pieceList.size(), 6u);
    for (const Ref<Sprite>& piece : s->pieceList) EXPECT_FALSE(piece->isVisible());
    EXPECT_EQ(s->mealStep, kDishMenu);
    h.wait(1.0);
    EXPECT_EQ(s->sidePanel->position(), s->GetPositionMin({510, 620}));
    EXPECT_EQ(s->saladDish->position(), s->GetPositionMinCompress({-415, 315}));
    chooseSlot(2);
    EXPECT_EQ(s->pieceList.size(), 2u);
}

// --- the hand -------------------------------------------------------------------------------

TEST_F(MealFeedingTest, TheHandShowsFromEachDishToBesideTheMouthAndHidesWhenAPieceReachesIt) {
    openMeal();
    chooseSlot(2);
    Vec2 besideMouth = s->mouthTarget->position() + Vec2{30 * s->minFactor, 0};
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_TRUE(onSegment(s->hand->position(), s->fruitDish->position(), besideMouth));
    // One second each way (the hand covers about 9 points a frame).
    h.wait(0.95);
    EXPECT_NEAR(s->hand->position().x, besideMouth.x, 20.0f);
    EXPECT_NEAR(s->hand->position().y, besideMouth.y, 20.0f);
    feed(s->pieceList.front());
    EXPECT_FALSE(s->hand->isVisible());
    // Each later piece's hand-over shows no hand: only the dish's arrival does.
    h.wait(kGulp);
    EXPECT_FALSE(s->hand->isVisible());
}

}  // namespace
}  // namespace cradle::testing
