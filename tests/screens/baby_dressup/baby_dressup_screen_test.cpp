// The baby dress-up screen, played through touches in game time.
#include "screens/baby_dressup/baby_dressup_screen.hpp"

#include "tests/screens/screen_fixture.hpp"

namespace cradle::testing {
namespace {

using SpriteField = Ref<Sprite> Baby_DressUp_Screen::*;
using D = Baby_DressUp_Screen;

// Fills in the first %d only. The pattern comes by value, so the caller's string stays as it was.
// "Baby_Cloth_boy%d_socks.png" with 3 gives "Baby_Cloth_boy3_socks.png". A pattern without %d
// makes find return npos, and replace then throws std::out_of_range.
std::string numbered(std::string pattern, int number) {
    pattern.replace(pattern.find("%d"), 2, std::to_string(number));
    return pattern;
}

// Drives the screen through taps and game time, and reads the result from the screen's own fields.
// The order matters: openScreen first, then chooseCategory to raise the item row, then tapItem.
// switchGender lowers the row again, so a category must be chosen anew before tapItem, or the
// lowered box touched through loweredItemPoint.
class BabyDressUpTest : public ScreenFixture {
protected:
    // The strong random source decides the boy's first outfit: (roll % 5) + 1.
    void openScreen(std::uint32_t outfitRoll = 2) {
        // Queued before the screen is opened, because the outfit is already chosen when the build
        // is done. The default roll 2 gives outfit 2 % 5 + 1 = 3.
        random::queueStrong32(outfitRoll);
        d = open<Baby_DressUp_Screen>("Baby_DressUp_Screen");
        // A fatal assertion returns from the function it stands in, which is why this helper has
        // to return void.
        ASSERT_TRUE(d);
        h.frame();
    }
    // A category tap, then the row's 0.25 s raise.
    void chooseCategory(int number) {
        // Categories are numbered from 1, as in categoryIndex, while the boxes are an array from
        // 0. The number stands for the box and not for its place on the bar: the girl's box 5
        // stands to the left of her box 4.
        tapOn(d->categoryBoxes[number - 1]);
        h.wait(0.25);
    }
    // For a raised row. While the row is lowered the category boxes overlap it, so a touch there
    // has to go through loweredItemPoint.
    void tapItem(int number) { tapOn(d->itemBoxes[number - 1]); }
    // The tap, then the 0.45 s overlay flash during which touch is off.
    void switchGender() {
        // The same button serves both directions: boy to girl, and girl back to boy.
        tapOn(d->genderButton);
        h.wait(0.45);
    }
    // A point of lowered item box `number` that no category box covers: below them all.
    Vec2 loweredItemPoint(int number) {
        // Starts from the first box so that std::min has a real edge to compare with.
        float lowestCategory = d->categoryBoxes[0]->boundingBox().minY();
        for (const auto& box : d->categoryBoxes)
            lowestCategory = std::min(lowestCategory, box->boundingBox().minY());
        // Halfway between the bottom of the screen and the lowest category edge: with that edge at
        // y = 12 the touch lands at y = 6. This needs the edge to lie above 0. The x comes from
        // the item box itself, so the right item is hit.
        Vec2 point{centreOf(d->itemBoxes[number - 1]).x, lowestCategory / 2};
        // Makes a changed layout fail here, with a clear cause, and not later as a tap that did
        // nothing. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(d->itemBoxes[number - 1]->boundingBox().containsPoint(point));
        return point;
    }
    // The pieces either baby can be without. The outfit is left out, since a baby wears one from
    // the start. The pointers are borrowed from the screen's Ref fields, so use them at once and
    // don't store them.
    std::vector<Sprite*> accessories() const {
        return {d->glassesSprite.get(), d->capSprite.get(), d->hairbandSprite.get(),
                d->leftSock.get(), d->rightSock.get()};
    }
    // One visible piece is enough for false, so a single sock left on fails the tests that call
    // this.
    bool noAccessoryShown() const {
        for (Sprite* accessory : accessories())
            if (accessory->isVisible()) return false;
        return true;
    }

    // Empty until openScreen fills it. The other helpers dereference it unchecked.
    Ref<Baby_DressUp_Screen> d;
};

// --- the build -------------------------------------------------------------------------------

struct OutfitRoll {
    std::uint32_t roll;
    // Written out by hand in the cases instead of computed, so the test does not repeat the
    // formula it checks.
    int outfit;
    // GoogleTest finds this through the argument's type and uses it in failure messages. Without
    // it the parameter would be printed as raw bytes.
    friend void PrintTo(const OutfitRoll& c, std::ostream* os) { *os << "roll " << c.roll; }
};

// The fixture does not derive from TestWithParam, so WithParamInterface is mixed in to supply
// GetParam.
class BabyDressUpBuildTest : public BabyDressUpTest,
                             public ::testing::WithParamInterface<OutfitRoll> {};

TEST_P(BabyDressUpBuildTest, BuildsABoyInARandomOutfitWithoutAccessories) {
    openScreen(GetParam().roll);
    EXPECT_EQ(d->outfitSprite->imageName(),
              numbered("Baby_Cloth_boy_cloth_%d.png", GetParam().outfit));
    EXPECT_EQ(d->dressGender, 1);
    EXPECT_EQ(d->categoryIndex, 0);
    EXPECT_EQ(d->itemRowState, 1);
    EXPECT_EQ(Tool_Index, 1);
    EXPECT_EQ(d->babyHairDress->imageName(), "Baby_Cloth_boy_hair.png");
    EXPECT_EQ(d->babyEyes->imageName(), "Baby_Cloth_boy_eye.png");
    EXPECT_EQ(d->genderButton->imageName(), "DressUP_Choose_Girl.png");
    EXPECT_TRUE(noAccessoryShown());
    EXPECT_FALSE(d->hand->isVisible());
    EXPECT_TRUE(d->touchListener->isEnabled());

    // The boy's four boxes stand 145 apart: 103, 248, 393, 538.
    const float boyX[] = {103, 248, 393, 538};
    // Listed in full because the icon numbers skip 2 and so don't follow the box index.
    const char* boyIcons[] = {
        "Baby_Cloth_Penal_Main_Icon_1.png", "Baby_Cloth_Penal_Main_Icon_3.png",
        "Baby_Cloth_Penal_Main_Icon_4.png", "Baby_Cloth_Penal_Main_Icon_5.png"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d->categoryBoxes[i]->position(), Vec2(boyX[i], 58));
        EXPECT_EQ(d->categoryIcons[i]->imageName(), boyIcons[i]);
    }
    // The fifth box, the hairbands, has even its left edge beyond x = 640, which leaves the boy
    // four categories.
    EXPECT_GT(d->categoryBoxes[4]->boundingBox().minX(), 640);
}

// Rolls 0 and 4 give the first and last outfit, and 7 wraps round to 3. 4294967294 % 5 is 4, so
// outfit 5; read as a signed 32-bit number it would be -2 and give no valid outfit, so this case
// holds the arithmetic to unsigned.
INSTANTIATE_TEST_SUITE_P(Rolls, BabyDressUpBuildTest,
                         ::testing::Values(OutfitRoll{0, 1}, OutfitRoll{4, 5}, OutfitRoll{7, 3},
                                           OutfitRoll{4294967294u, 5}));

// --- categories and items ----------------------------------------------------------------------

TEST_F(BabyDressUpTest, ACategoryTapRaisesTheItemRowOnceAndPopsItsBoxesIn) {
    openScreen();
    // Remembers the place in the event log, so that what the build itself logged is not counted.
    size_t before = h.mark();
    // A bare tap instead of chooseCategory, whose 0.25 s wait would skip the start of the pop-in.
    tapOn(d->categoryBoxes[2]);
    EXPECT_EQ(d->categoryIndex, 3);
    EXPECT_EQ(d->itemRowState, 2);
    // Popping in from 0: one frame of its 0.15 s.
    EXPECT_LT(d->itemBoxes[0]->scale(), 0.2f);
    auto names = eventNames(before);
    auto stop = std::find(names.begin(), names.end(), "stop_effects");
    // Checks that the effects were stopped at all. The order of the stop and the button sound is
    // not checked here.
    ASSERT_NE(stop, names.end());
    EXPECT_EQ(h.sounds(before).front(), "PlayButton.mp3");

    h.wait(0.25);
    EXPECT_EQ(d->itemBar->position(), Vec2(320, 195));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d->itemBoxes[i]->position().y, 200);
        EXPECT_FLOAT_EQ(d->itemBoxes[i]->scale(), 1);
        // Box index 2 is category 3, the glasses, hence the g in the names.
        EXPECT_EQ(d->itemIcons[i]->imageName(), numbered("Baby_Cloth_boy_g%d_Icon.png", i + 1));
    }

    // A second category only refills the raised row.
    tapOn(d->categoryBoxes[0]);
    // Read without waiting for a raise: a row that started again from below would not be at 200
    // yet.
    EXPECT_EQ(d->itemBoxes[0]->position().y, 200);
    EXPECT_EQ(d->itemIcons[0]->imageName(), "Baby_Cloth_boy_cloth_1_Icon.png");
}

struct CategoryCase {
    const char* name;
    // 1 is the boy and 2 the girl, as in dressGender.
    int gender;
    int category;
    const char* iconPattern;
    const char* wornPattern;
    // Pointers to members, because the cases are built before there is a screen to point into.
    // Socks name two sprites, and both must change with one tap.
    std::vector<SpriteField> wearers;
    friend void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }
};

class BabyDressUpItemTest : public BabyDressUpTest,
                            public ::testing::WithParamInterface<CategoryCase> {};

// The five items are put on one after another without taking the last one off, so each tap must
// replace the picture before it. The icons are read between the taps, which also shows that
// wearing an item leaves the row as it is.
TEST_P(BabyDressUpItemTest, EveryItemOfTheCategoryIsShownAndPutOn) {
    const CategoryCase& c = GetParam();
    openScreen();
    // The screen opens with the boy, so only the girl's cases switch. It has to come before the
    // category is chosen, since the switch lowers the row.
    if (c.gender == 2) switchGender();
    chooseCategory(c.category);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(d->itemIcons[n - 1]->imageName(), numbered(c.iconPattern, n));
        tapItem(n);
        for (SpriteField wearer : c.wearers) {
            // The Ref is dereferenced first, then the member pointer picks the sprite from the
            // screen.
            EXPECT_EQ(((*d).*wearer)->imageName(), numbered(c.wornPattern, n)) << "item " << n;
            EXPECT_TRUE(((*d).*wearer)->isVisible()) << "item " << n;
        }
    }
}

// The boy has no hairband case, as that category does nothing for him. The names become part of
// the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Categories, BabyDressUpItemTest,
                         ::testing::Values(CategoryCase{"BoyOutfit",
                                                        1,
                                                        1,
                                                        "Baby_Cloth_boy_cloth_%d_Icon.png",
                                                        "Baby_Cloth_boy_cloth_%d.png",
                                                        {&D::outfitSprite}},
                                           CategoryCase{"BoyCap",
                                                        1,
                                                        2,
                                                        "Baby_Cloth_boycap%d_Icon.png",
                                                        "Baby_Cloth_boycap%d.png",
                                                        {&D::capSprite}},
                                           CategoryCase{"BoyGlasses",
                                                        1,
                                                        3,
                                                        "Baby_Cloth_boy_g%d_Icon.png",
                                                        "Baby_Cloth_boy_g%d.png",
                                                        {&D::glassesSprite}},
                                           CategoryCase{"BoySocks",
                                                        1,
                                                        4,
                                                        "Baby_Cloth_boy%d_socks_Icon.png",
                                                        "Baby_Cloth_boy%d_socks.png",
                                                        {&D::leftSock, &D::rightSock}},
                                           CategoryCase{"GirlOutfit",
                                                        2,
                                                        1,
                                                        "Baby_Cloth_girl_clothe_%d_Icon.png",
                                                        "Baby_Cloth_girl_clothe_%d.png",
                                                        {&D::outfitSprite}},
                                           CategoryCase{"GirlHat",
                                                        2,
                                                        2,
                                                        "Baby_Cloth_girl_%d_Icon.png",
                                                        "Baby_Cloth_girl_%d.png",
                                                        {&D::capSprite}},
                                           CategoryCase{"GirlGlasses",
                                                        2,
                                                        3,
                                                        "Baby_Cloth_girl_g%d_Icon.png",
                                                        "Baby_Cloth_girl_g%d.png",
                                                        {&D::glassesSprite}},
                                           CategoryCase{"GirlSocks",
                                                        2,
                                                        4,
                                                        "Baby_Cloth_girl%d_socks_Icon.png",
                                                        "Baby_Cloth_girl%d_socks.png",
                                                        {&D::leftSock, &D::rightSock}},
                                           CategoryCase{"GirlHairband",
                                                        2,
                                                        5,
                                                        "Baby_Cloth_hairband%d_Icon.png",
                                                        "Baby_Cloth_hairband%d.png",
                                                        {&D::hairbandSprite}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BabyDressUpTest, TheBoysCapsSitAtOneHeightButTheFourth) {
    openScreen();
    chooseCategory(2);
    // Cap 4 sits 35 lower than the others. The order goes low, high, low, high, so a position that
    // was set for cap 4 and never set back would show at caps 1 and 5.
    const std::pair<int, Vec2> cases[] = {
        {4, {246, 455}}, {1, {246, 490}}, {4, {246, 455}}, {5, {246, 490}}};
    for (const auto& [item, position] : cases) {
        tapItem(item);
        EXPECT_EQ(d->capSprite->position(), position) << "cap " << item;
    }
}

TEST_F(BabyDressUpTest, AnItemTapBeforeAnyCategoryLaughsAndPraisesButPutsNothingOn) {
    openScreen();
    std::string outfit = d->outfitSprite->imageName();
    size_t before = h.mark();
    tapAt(loweredItemPoint(3));
    // Compares the whole list: the praise comes first, then the laugh, and no button sound or
    // other effect.
    EXPECT_EQ(h.sounds(before), (std::vector<std::string>{"woow_01.mp3", "laughs-50.mp3"}));
    // The praise counts although nothing was put on.
    EXPECT_EQ(Settings::instance().getInt(keys::kPraiseRotation), 1);
    EXPECT_EQ(d->outfitSprite->imageName(), outfit);
    EXPECT_TRUE(noAccessoryShown());
}

TEST_F(BabyDressUpTest, ALoweredItemBoxAfterTheSwitchPutsOnTheGirlsItem) {
    openScreen();
    chooseCategory(2);
    switchGender();
    EXPECT_EQ(d->itemRowState, 1);
    EXPECT_EQ(d->itemBoxes[2]->position().y, 10);
    // The switch lowers the row but keeps the chosen category. That is why the next tap, on a box
    // at y = 10, still puts on a hat.
    EXPECT_EQ(d->categoryIndex, 2);

    tapAt(loweredItemPoint(3));
    EXPECT_EQ(d->capSprite->imageName(), "Baby_Cloth_girl_3.png");
    EXPECT_TRUE(d->capSprite->isVisible());
}

struct CapPositionCase {
    const char* name;
    int lastBoyCap;  // 0: the boy wore none
    Vec2 hatPosition;
    friend void PrintTo(const CapPositionCase& c, std::ostream* os) { *os << c.name; }
};

class BabyDressUpHatTest : public BabyDressUpTest,
                           public ::testing::WithParamInterface<CapPositionCase> {};

// Choosing a hat does not move the sprite; only the boy's caps do. The loop over the five hats
// shows that none of them, the fourth included, changes the position.
TEST_P(BabyDressUpHatTest, TheGirlsHatKeepsThePositionTheCapLastHad) {
    openScreen();
    // 0 skips the boy's cap, so the sprite still has the position from the build.
    if (GetParam().lastBoyCap) {
        chooseCategory(2);
        tapItem(GetParam().lastBoyCap);
    }
    switchGender();
    // Category 2 may be chosen already, but the switch has lowered the row and tapItem needs it
    // raised.
    chooseCategory(2);
    for (int hat = 1; hat <= 5; ++hat) {
        tapItem(hat);
        EXPECT_EQ(d->capSprite->position(), GetParam().hatPosition) << "hat " << hat;
    }
}

// Cap 4 leaves the hats at 455. Cap 2 leaves them at 490, which is also where the sprite starts
// when no cap was worn.
INSTANTIATE_TEST_SUITE_P(LastCaps, BabyDressUpHatTest,
                         ::testing::Values(CapPositionCase{"LowCap", 4, {246, 455}},
                                           CapPositionCase{"HighCap", 2, {246, 490}},
                                           CapPositionCase{"NoCap", 0, {246, 490}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BabyDressUpTest, HatAndHairbandExcludeEachOtherWhileGlassesAndSocksStay) {
    openScreen();
    switchGender();
    // Glasses and socks go on first, so that they have to survive both exchanges of hat and
    // hairband below.
    chooseCategory(3);
    tapItem(1);
    chooseCategory(4);
    tapItem(2);
    chooseCategory(2);
    tapItem(3);
    EXPECT_TRUE(d->capSprite->isVisible());

    chooseCategory(5);
    tapItem(4);
    EXPECT_TRUE(d->hairbandSprite->isVisible());
    EXPECT_FALSE(d->capSprite->isVisible());

    chooseCategory(2);
    tapItem(5);
    EXPECT_TRUE(d->capSprite->isVisible());
    EXPECT_FALSE(d->hairbandSprite->isVisible());
    for (Sprite* kept : {d->glassesSprite.get(), d->leftSock.get(), d->rightSock.get()})
        EXPECT_TRUE(kept->isVisible());
}

TEST_F(BabyDressUpTest, EachItemTapAdvancesThePraiseRotation) {
    // Starts near the end of the rotation so that four taps cross it: 11, 12, then back to 1 and
    // on to 2.
    Settings::instance().setInt(keys::kPraiseRotation, 10);
    openScreen();
    chooseCategory(1);
    const std::pair<const char*, int> praises[] = {{"Superb.mp3", 11},
                                                   {"excellent_01.mp3", 12},
                                                   {"well_done_01.mp3", 1},
                                                   {"Excellent.mp3", 2}};
    for (const auto& [sound, stored] : praises) {
        // A new mark for each tap, so front() is the praise of this tap and not of the first.
        size_t before = h.mark();
        // The same item again and again: the rotation counts taps, not changes of clothes.
        tapItem(1);
        EXPECT_EQ(h.sounds(before).front(), sound);
        EXPECT_EQ(Settings::instance().getInt(keys::kPraiseRotation), stored);
    }
}

// --- the gender switch -------------------------------------------------------------------------

TEST_F(BabyDressUpTest, TheSwitchFlashesTheOverlayWithTouchOffAndDressesTheGirl) {
    openScreen();
    chooseCategory(3);
    tapItem(2);
    size_t before = h.mark();
    // Tapped directly, since switchGender would wait until the flash is over and hide the state in
    // between.
    tapOn(d->genderButton);
    EXPECT_FALSE(d->touchListener->isEnabled());
    EXPECT_TRUE(d->backOverlay->isVisible());
    EXPECT_EQ(timesOfSound("laughs-50.mp3", before).size(), 2u);

    // Ignored while the overlay fades.
    tapOn(d->categoryBoxes[0]);
    // A touch that got through would have made this 1.
    EXPECT_EQ(d->categoryIndex, 3);
    // 0.45 s is 27 frames at 60 a second; less 3 leaves 24. That stops just short of the end, so
    // touch must still be off here and back on one frame later.
    h.wait(0.45 - 3.0 / 60);
    EXPECT_FALSE(d->touchListener->isEnabled());
    h.frame();
    EXPECT_TRUE(d->touchListener->isEnabled());
    EXPECT_EQ(d->backOverlay->opacity(), 0);
    auto touches = h.eventsOf("touch", before);
    // Exactly one switch off and one on. It is fatal because the next line reads both entries.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_NEAR(touches[1].time - touches[0].time, 0.45, 1.0 / 60);

    EXPECT_EQ(d->dressGender, 2);
    EXPECT_EQ(d->genderButton->imageName(), "DressUP_Choose_Boy.png");
    EXPECT_EQ(d->babyHairDress->imageName(), "Baby_Cloth_girl_hair_latest.png");
    EXPECT_EQ(d->babyEyes->imageName(), "Baby_Cloth_baby_body.png");
    // The girl starts in her first outfit; the roll concerns only the boy's first one.
    EXPECT_EQ(d->outfitSprite->imageName(), "Baby_Cloth_girl_clothe_1.png");
    EXPECT_TRUE(noAccessoryShown());
    // In order of box index, not from left to right. The places are 122 apart, and the last two
    // are exchanged: box 5, the hairbands, stands at 442 and box 4, the socks, at 564.
    const float girlX[] = {76, 198, 320, 564, 442};
    const char* girlIcons[] = {
        "Baby_Cloth_Penal_Main_Icon_1_1.png", "Baby_Cloth_Penal_Main_Icon_3.png",
        "Baby_Cloth_Penal_Main_Icon_4.png", "Baby_Cloth_Penal_Main_Icon_5.png",
        "Baby_Cloth_Penal_Main_Icon_6.png"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d->categoryBoxes[i]->position(), Vec2(girlX[i], 58));
        EXPECT_EQ(d->categoryIcons[i]->imageName(), girlIcons[i]);
    }
}

TEST_F(BabyDressUpTest, SwitchingBackDressesTheBoyInHisFirstOutfit) {
    // Roll 3 opens with outfit 4, so finding outfit 1 after the two switches proves it was set by
    // the switch and not kept from the build.
    openScreen(3);
    switchGender();
    // Gives the girl a hairband, so the switch back has something to take off. It also leaves
    // category 5 chosen for the end of the test.
    chooseCategory(5);
    tapItem(2);
    switchGender();
    EXPECT_EQ(d->dressGender, 1);
    EXPECT_EQ(d->outfitSprite->imageName(), "Baby_Cloth_boy_cloth_1.png");
    EXPECT_EQ(d->babyEyes->imageName(), "Baby_Cloth_boy_eye.png");
    EXPECT_TRUE(noAccessoryShown());
    EXPECT_GT(d->categoryBoxes[4]->boundingBox().minX(), 640);
    EXPECT_EQ(d->categoryIcons[0]->imageName(), "Baby_Cloth_Penal_Main_Icon_1.png");

    // The hairband category is still chosen, but does nothing for the boy.
    tapAt(loweredItemPoint(1));
    EXPECT_EQ(d->categoryIndex, 5);
    EXPECT_TRUE(noAccessoryShown());
}

TEST_F(BabyDressUpTest, ASwitchDuringTheRaiseLeavesTheRowLowered) {
    openScreen();
    tapOn(d->categoryBoxes[0]);
    // Less than half of the 0.25 s raise, so the row is still moving when the switch comes.
    h.wait(0.1);
    tapOn(d->genderButton);
    // Longer than the rest of the raise (0.15 s) and the flash (0.45 s), so a raise that was still
    // running would have lifted the row by now.
    h.wait(1.0);
    EXPECT_EQ(d->itemRowState, 1);
    EXPECT_EQ(d->itemBar->position().y, 10);
    for (const auto& box : d->itemBoxes) EXPECT_EQ(box->position().y, 10);
}

class BabyDressUpWindowTest : public BabyDressUpTest, public ::testing::WithParamInterface<Size> {};

// Other window shapes map the baby by compress and the bars per axis; the touches follow.
TEST_P(BabyDressUpWindowTest, DressesBothBabiesThroughTouches) {
    // Set before opening, so that the screen is built for this window.
    h.director().setWinSize(GetParam());
    openScreen();
    chooseCategory(2);
    tapItem(4);
    EXPECT_TRUE(d->capSprite->isVisible());
    // The same numbers as in the default window: the position is in the baby's own coordinates,
    // and the window's scale does not enter into it.
    EXPECT_EQ(d->capSprite->position(), Vec2(246, 455));
    switchGender();
    // The point is worked out from the boxes as they stand, so it fits in any of these windows.
    tapAt(loweredItemPoint(3));
    EXPECT_EQ(d->capSprite->imageName(), "Baby_Cloth_girl_3.png");
    chooseCategory(5);
    tapItem(1);
    EXPECT_TRUE(d->hairbandSprite->isVisible());
    EXPECT_FALSE(d->capSprite->isVisible());
}

// The item boxes pop in to the size of the category boxes, and a tapped one pulses back
// to that size instead of jumping.
TEST_P(BabyDressUpWindowTest, ItemBoxesAreTheSizeOfTheCategoryBoxes) {
    h.director().setWinSize(GetParam());
    openScreen();
    chooseCategory(1);
    // Together with the 0.25 s in chooseCategory this makes 0.35 s. Measured earlier, the category
    // box could still be larger or smaller than at rest.
    h.wait(0.1);  // the chosen category box's 0.3 s pulse is over
    Size category = d->categoryBoxes[0]->boundingBox().size;
    for (const auto& box : d->itemBoxes) {
        // Width and height are compared apart, because the bars are scaled per axis and one may be
        // right while the other is not.
        EXPECT_FLOAT_EQ(box->boundingBox().size.width, category.width);
        EXPECT_FLOAT_EQ(box->boundingBox().size.height, category.height);
    }
    tapItem(2);
    h.wait(0.3);
    EXPECT_FLOAT_EQ(d->itemBoxes[1]->boundingBox().size.width, category.width);
    // The item row stands clear of the category row: a tap on an item never opens a category.
    EXPECT_GT(d->itemBoxes[0]->boundingBox().minY(), d->categoryBoxes[0]->boundingBox().maxY() - 1);
}

// Narrow and broad shapes. 768x1024 and 1536x2048 have the same 3:4 shape at double the size, so a
// failure in just one of them points to scale and not to shape.
INSTANTIATE_TEST_SUITE_P(Windows, BabyDressUpWindowTest,
                         ::testing::Values(Size{640, 1136}, Size{720, 1600}, Size{768, 1024},
                                           Size{1080, 2340}, Size{1536, 2048}),
                         windowCaseName);

// --- the baby's answer
// -----------------------------------------------------------------------------

TEST_F(BabyDressUpTest, ATapWigglesTheBabyOnceAndEndsTheBreathing) {
    openScreen();
    h.wait(1.0);
    // Proves that the breathing was running. Without this the later checks for a scale of 1 would
    // also pass on a baby that never breathed.
    ASSERT_NE(d->dressBody->scaleY(), 1.0f);
    chooseCategory(1);
    tapItem(2);
    EXPECT_EQ(d->babyLipsDress->imageName(), "Baby_Cloth_lip2.png");
    // 0.45 s + 0.45 s + 0.25 s.
    h.wait(1.15);
    EXPECT_FLOAT_EQ(d->dressBody->rotation(), 0);
    EXPECT_FLOAT_EQ(d->dressBody->scaleY(), 1);
    EXPECT_EQ(d->babyLipsDress->imageName(), "Baby_Cloth_lip2.png");
    // 2.05 s after the first wait began; the lips change back well after the wiggle has ended.
    h.wait(0.9);
    EXPECT_EQ(d->babyLipsDress->imageName(), "Baby_Cloth_lip1.png");
    // No breathing any more.
    h.wait(1.5);
    // Waits 1.5 s, longer than the 1.0 s after which the breathing was visible at the start.
    EXPECT_FLOAT_EQ(d->dressBody->scaleY(), 1);
    // The scale could happen to be 1 in the middle of a breath, so the absence of running actions
    // is checked as well.
    EXPECT_EQ(d->dressBody->numberOfRunningActions(), 0);
}

// --- leaving -------------------------------------------------------------------------------------

TEST_F(BabyDressUpTest, TheBackButtonStopsTheEffectsAndLeavesForTheLevelMenu) {
    openScreen();
    size_t before = h.mark();
    tapOn(d->backButton);
    h.frame();
    // The stop has to come before the button sound, or it would cut that sound off as well.
    EXPECT_EQ(leavingOrder(before),
              (std::vector<std::string>{"stop_effects", "sound PlayButton.mp3", "IntertialCall"}));
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_EQ(Audio::instance().currentMusic(), "MainSound.mp3");
}

TEST_F(BabyDressUpTest, TheBackKeyEndsTheRun) {
    openScreen();
    // Unlike the back button, which goes to LevelScreen, the key ends the whole run.
    h.backKey();
    h.frame();
    h.frame();
    EXPECT_TRUE(h.director().hasEnded());
}

}  // namespace
}  // namespace cradle::testing
