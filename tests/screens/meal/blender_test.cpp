// The blender juices, played through touches in game time, each tap made where the
// hand's fingertip points: the plate, the water jug, the lid, the switch, blending, the
// jar poured into the glass, the straw, drinking.
#include <gtest/gtest.h>

#include "tests/screens/meal/dishes_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace meal_step;

// Opens the orange juice, which sits in slot 1 of the dish menu but has juice kind 2; strawberry
// is slot 2 and kind 1. Keep the two numbers apart when adding cases.
class BlenderTest : public DishesFixture {
protected:
    void openOrange() {
        openDishMenu();
        openBlender(1);
    }
};

TEST_F(BlenderTest, TheSetComesInWithEveryPartInTheBlendersSpaceAndTheHandAtThePlate) {
    openOrange();
    EXPECT_EQ(s->juiceKind, 2);
    EXPECT_EQ(s->blender->position(), compress(150, 305));
    EXPECT_EQ(s->blenderParts.size(), 23u);
    // The first and the last entry pin the order of the list as well as its size.
    EXPECT_EQ(s->blenderParts.front(), s->blenderJar);
    EXPECT_EQ(s->blenderParts.back(), s->waterJugFront);
    // The lid has a plain Vec2 because it is placed in the blender's own space, while the blender
    // itself goes through compress() for the window.
    EXPECT_EQ(s->blenderLid->position(), Vec2(340, -145));
    EXPECT_FALSE(s->blenderJuice->isVisible());
    EXPECT_FALSE(s->blendAnim->isVisible());
    EXPECT_FALSE(s->blenderWater->isVisible());
    EXPECT_EQ(s->blenderWater->opacity(), 120);
    EXPECT_TRUE(touchOn());
    EXPECT_TRUE(fingertipPathOn(s->fruitPlate));
    EXPECT_EQ(s->sidePanel->position(), perAxis(910, 620)) << "out of the way after 0.75 s";
}

TEST_F(BlenderTest, ThePlateOfOrangesShowsFourPiecesAndAllFiveJumpIntoTheJar) {
    openOrange();
    // Four pieces show on the plate but five end up in the jar, so the hidden one has to become
    // visible on the way.
    int shown = 0;
    for (const Ref<Sprite>& piece : s->platePieces) shown += piece->isVisible();
    EXPECT_EQ(shown, 4);
    // The fourth piece is mirrored on the plate and in the jar alike, so that it looks the same
    // after the jump.
    EXPECT_TRUE(s->platePieces[3]->isFlippedX());
    EXPECT_TRUE(s->jarPieces[3]->isFlippedX());

    size_t before = h.mark();
    tapAtHintedPoint();
    EXPECT_FALSE(touchOn());
    EXPECT_EQ(s->fruitPlate->tag(), 2);
    // The blender's tag carries the stage of the whole set: 1 waits for the plate, 2 while the
    // fruit jumps, 3 for the jug, 4 for the lid, 5 for the switch, 6 for the jar to be poured and
    // 7 while it pours. A tap on a part counts only at its own stage.
    EXPECT_EQ(s->blender->tag(), 2);
    h.wait(2.3);
    for (const Ref<Sprite>& piece : s->platePieces) EXPECT_FALSE(piece->isVisible());
    for (const Ref<Sprite>& piece : s->jarPieces) {
        EXPECT_TRUE(piece->isVisible());
        EXPECT_FLOAT_EQ(piece->scale(), 0.75f);
    }
    // One sound covers the whole jump; it is not played once for each piece.
    EXPECT_EQ(countOf("sound", "Hammering_Soung.mp3", before), 1u);
    EXPECT_EQ(s->blender->tag(), 3) << "the hint moved on to the jug";
    EXPECT_TRUE(s->hand->isFlippedX());
    EXPECT_TRUE(touchOn());
    EXPECT_TRUE(fingertipPathOn(s->waterJug));
}

TEST_F(BlenderTest, TheWaterJugBeforeThePlateIsEmptiedDoesNothing) {
    openOrange();
    // At stage 1 the jug must not react: its tag, the blender's tag and the stream stay as they
    // were, and the pick sound stays silent.
    size_t before = h.mark();
    tapOn(s->waterJug);
    EXPECT_EQ(s->waterJug->tag(), 1);
    EXPECT_TRUE(timesOfSound("tools_selcet.mp3", before).empty());
    EXPECT_EQ(s->blender->tag(), 1);
    EXPECT_FALSE(s->waterStream->isVisible());
}

TEST_F(BlenderTest, WaterThenLidThenSwitchEachWhereTheHandPoints) {
    openOrange();
    tapAtHintedPoint();
    h.wait(2.3);
    // Marked after the plate is done, so that only the jug's own sound is counted.
    size_t before = h.mark();
    tapAtHintedPoint();
    EXPECT_EQ(s->waterJug->tag(), 2);
    // The stream shows by 0.95 s, and after another 1.35 s the water is at full height and the
    // hint has moved to the lid, 2.3 s from the tap.
    h.wait(0.95);
    EXPECT_TRUE(s->waterStream->isVisible());
    EXPECT_EQ(countOf("sound", "add_water.mp3", before), 1u);
    h.wait(1.35);
    EXPECT_FLOAT_EQ(s->blenderWater->scaleY(), 1);
    EXPECT_EQ(s->blender->tag(), 4);
    EXPECT_TRUE(fingertipPathOn(s->blenderLid));
    tapAtHintedPoint();
    h.wait(0.6);
    // From (340, -145) beside the jar to (120, 235), again in the blender's space.
    EXPECT_EQ(s->blenderLid->position(), Vec2(120, 235));
    EXPECT_EQ(s->blender->tag(), 5);
    EXPECT_TRUE(fingertipPathOn(s->blenderSwitch));
    tapAtHintedPoint();
    h.wait(0.25);
    EXPECT_EQ(s->mealStep, kJuiceBlending);
}

TEST_F(BlenderTest, BlendingRunsFiveAndAHalfSecondsAndTapsMeanwhileDoNothing) {
    openOrange();
    switchOnTheBlender();
    size_t before = h.mark();
    EXPECT_TRUE(touchOn()) << "touch stays on while it blends";
    // Touch is on, so it is the stage that has to refuse these taps. A part that accepted one
    // would play the pick sound.
    for (const Ref<Sprite>& part : {s->blenderJar, s->blenderSwitch, s->blenderLid, s->fruitPlate})
        tapOn(part);
    EXPECT_TRUE(timesOfSound("tools_selcet.mp3", before).empty());
    // The taps above use up some frames too. Stopping at 5.3 s leaves 0.2 s for them before
    // blending ends at 5.5 s; the next 0.25 s then carries the game past the end.
    h.wait(5.3);
    EXPECT_EQ(s->mealStep, kJuiceBlending);
    EXPECT_TRUE(s->blendAnim->isVisible());
    h.wait(0.25);
    EXPECT_EQ(s->mealStep, kJuicePour);
    EXPECT_FALSE(s->blendAnim->isVisible()) << "the swirl goes with the jar";
    EXPECT_FLOAT_EQ(s->blender->scale(), s->minFactor);
    EXPECT_EQ(countOf("sound", "completion.mp3", before), 1u);
    EXPECT_EQ(countOf("particle", "Complete_TaskPlist.plist", before), 1u);
    EXPECT_EQ(s->blender->tag(), 6);
    // Asserted because the next line reads the glass; with a null glass the test has to stop here.
    ASSERT_TRUE(s->juiceGlass);
    EXPECT_EQ(s->juiceGlass->position(), compress(500, 305));
    EXPECT_TRUE(fingertipPathOn(s->blenderJar));
}

// The expected values for one juice: slot is its place in the menu, kind the number the screen
// stores, and juice and glass the images in the jar and in the glass.
struct JuiceCase {
    const char* name;
    int slot;
    int kind;
    const char* juice;
    const char* glass;
    friend void PrintTo(const JuiceCase& c, std::ostream* os) { *os << c.name; }
};

class JuiceTest : public BlenderTest, public ::testing::WithParamInterface<JuiceCase> {};

TEST_P(JuiceTest, PouredIntoItsGlassAndDrunkThroughTheStrawWithFourSips) {
    const JuiceCase& juice = GetParam();
    openDishMenu();
    openBlender(juice.slot);
    EXPECT_EQ(s->juiceKind, juice.kind);
    EXPECT_EQ(s->blenderJuice->imageName(), juice.juice);
    fillAndBlend();
    EXPECT_EQ(s->glassJuice->imageName(), juice.glass);

    size_t before = h.mark();
    tapAtHintedPoint();
    EXPECT_EQ(s->blender->tag(), 7);
    // The first 0.5 s comes on top of the 0.95 s that the water jug also needs before its stream
    // shows. With the later 1.25 s and 1.4 s the whole pour takes up to 4.1 s.
    h.wait(0.5 + 0.95);
    EXPECT_TRUE(s->pourStream->isVisible());
    EXPECT_EQ(countOf("sound", "add_water.mp3", before), 1u);
    h.wait(1.25);
    EXPECT_FLOAT_EQ(s->glassJuice->scaleY(), 1);
    h.wait(1.4);
    EXPECT_EQ(s->mealStep, kJuiceStraw);
    // The empty blender has left past the left edge before the straw can be used.
    EXPECT_EQ(s->blender->position(), compress(-500, 305));
    EXPECT_TRUE(fingertipPathOn(s->glassStraw));

    // Marked anew, so that the sounds of the pour stay out of the count of sips.
    before = h.mark();
    tapAtHintedPoint();
    EXPECT_EQ(s->mealStep, kJuiceDrinking);
    EXPECT_EQ(s->glassStraw->tag(), 2);
    // The glass has reached the mouth by 1.6 s, the four sips are over 4.1 s later, and the glass
    // leaves in the last 0.6 s.
    h.wait(1.6);
    EXPECT_EQ(s->juiceGlass->position(), compress(180, 740));
    EXPECT_EQ(s->momMouth->imageName(), "MomCare_Cutting_liquid_mouth_ani.png");
    h.wait(4.1);
    EXPECT_EQ(countOf("sound", "drinkGlass.mp3", before), 4u);
    EXPECT_EQ(s->momMouth->imageName(), "MomCare_Cutting_main_mouth.png");
    h.wait(0.6);
    EXPECT_EQ(s->juiceGlass->position(), compress(-500, 740));
    EXPECT_TRUE(isUsedIcon(juice.slot));
    EXPECT_EQ(s->leaveOnNext, 1);
    EXPECT_TRUE(s->nextButton->isVisible()) << "next now leaves the meal";
    EXPECT_TRUE(touchOn());
}

INSTANTIATE_TEST_SUITE_P(Kinds, JuiceTest,
                         ::testing::Values(JuiceCase{"Orange", 1, 2, "Orange_Juice.png",
                                                     "MomCare_Cutting_juice_2_2.png"},
                                           JuiceCase{"Strawberry", 2, 1, "Strawberry_Juice.png",
                                                     "MomCare_Cutting_juice_1_1.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlenderTest, ASecondJuiceBringsAFreshBlenderSet) {
    openOrange();
    fillAndBlend();
    pourAndDrink();
    // Keeps hold of the old blender past its replacement, since the checks below compare it with
    // the new one and read its parent.
    Ref<Sprite> first = s->blender;
    chooseSlot(2, 0.7);
    ASSERT_EQ(s->mealStep, kJuiceBlender);
    EXPECT_NE(s->blender, first);
    EXPECT_FALSE(first->parent());
    // Again 23 and not 46: the list is started afresh for the second set, not added to.
    EXPECT_EQ(s->blenderParts.size(), 23u);
    EXPECT_EQ(s->blender->tag(), 1);
    fillAndBlend();
    pourAndDrink();
    EXPECT_TRUE(isUsedIcon(2));
}

}  // namespace
}  // namespace cradle::testing
