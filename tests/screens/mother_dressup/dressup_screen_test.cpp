// The mother's dress-up, played through touches in game time.
#include "screens/mother_dressup/dressup_screen.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/ui/image_button.hpp"
#include "engine/ui/scroll_view.hpp"
#include "tests/screens/screen_fixture.hpp"

namespace cradle::testing {
namespace {

using D = DressUp_Screen;
// Checks the dress-up screen by opening it, tapping list icons, clothes and buttons, and reading
// the sprites, settings and recorded events that result. The helpers build on one another:
// openScreen fills `d`, openList shows one of the three lists, shownButton finds a button that is
// in view, and choose joins the last two. A list that is shown for the first time scrolls by
// itself with touch off, so the helpers wait that out before they tap. Marks taken with h.mark()
// limit the event checks to what happened after them.
constexpr double kFrame = 1.0 / 60.0;
// The first-show scroll takes 3 s; touch comes back after 2 s.
constexpr double kFirstShow = 3.0 + 2 * kFrame;

class DressUpTest : public ScreenFixture {
protected:
    // Opens the screen and waits until its dress list has scrolled by itself.
    void openScreen(Size window = {640, 1136}, bool waitForScroll = true) {
        // The size has to be set before the screen opens, because the layout is built from it.
        // Passing false for the wait leaves the first scroll running, for tests that look at the
        // scroll itself.
        h.director().setWinSize(window);
        d = open<DressUp_Screen>("DressUp_Screen");
        ASSERT_TRUE(d);
        h.frame();
        if (waitForScroll) h.wait(kFirstShow);
    }
    ScrollView& list(int number) {
        switch (number) {
            case D::kPurseList: return *d->purseList;
            case D::kSandalList: return *d->sandalList;
            // The dress list also stands in for an unknown number, here and in buttons(), so a
            // wrong constant shows up as a dress and not as an error.
            default: return *d->dressList;
        }
    }
    std::vector<Ref<ImageButton>>& buttons(int number) {
        switch (number) {
            case D::kPurseList: return d->purseButtons;
            case D::kSandalList: return d->sandalButtons;
            default: return d->dressButtons;
        }
    }
    // Opens a list by its icon, and lets a first-show scroll run out.
    void openList(int number) {
        // List numbers start at 1 and the icons at index 0. The wait runs even when the list has
        // been shown before, which costs nothing but game time.
        tapOn(d->categoryIcons[number - 1]);
        h.wait(kFirstShow);
    }
    // The `nth` button, from the top, of those whose centre the list shows.
    Ref<ImageButton> shownButton(int number, int nth = 0) {
        Rect viewport = list(number).viewportWorldRect();
        int seen = 0;
        // Buttons are stored from the bottom up, 300 apart for dresses, so walking the vector
        // backwards counts from the top.
        for (auto it = buttons(number).rbegin(); it != buttons(number).rend(); ++it) {
            // The counter moves only for a button whose centre is in view, because && skips its
            // right side otherwise. With nth 1, the first visible button raises it to 1 and the
            // second is returned.
            if (viewport.containsPoint(centreOf(*it)) && seen++ == nth) return *it;
        }
        // A non-fatal failure lets the function still return a button, so callers have something
        // to tap while the test is already marked as failed.
        ADD_FAILURE() << "only " << seen << " buttons in view, none at " << nth;
        return buttons(number).back();
    }
    // Opens the list (when it is not the one shown) and taps its `nth` shown button;
    // returns the button's number.
    int choose(int number, int nth = 0) {
        // Reopening the shown list would add a needless icon tap, with its sound, to the events
        // that a test is counting.
        if (d->activeList != number) openList(number);
        Ref<ImageButton> button = shownButton(number, nth);
        tapOn(button);
        return button->tag();
    }

    Ref<DressUp_Screen> d;
};

// --- the build -----------------------------------------------------------------------------------

TEST_F(DressUpTest, BuildsTheMotherAndTheDressListWhichScrollsByItselfTheFirstTime) {
    openScreen({640, 1136}, false);
    EXPECT_EQ(d->activeList, D::kDressList);
    EXPECT_EQ(d->momBody->opacity(), 0);
    EXPECT_EQ(d->momBody->position(), Vec2(325, 555));
    EXPECT_EQ(d->dressLayer->imageName(), "DressUP_Cloth_Big_1.png");
    EXPECT_EQ(d->purseSprite->imageName(), "DressUP_Purse_3.png");
    EXPECT_EQ(d->purseSprite->parent(), d->leftHand.get());
    EXPECT_EQ(d->sandalSprite->imageName(), "DressUP_Sandal_5.png");
    EXPECT_FALSE(d->nextButton->isVisible());
    EXPECT_TRUE(d->dressList->isVisible());
    EXPECT_FALSE(d->purseList->isVisible());
    EXPECT_FALSE(d->sandalList->isVisible());
    EXPECT_EQ(d->dressButtons.size(), 11u);
    EXPECT_EQ(d->purseButtons.size(), 8u);
    EXPECT_EQ(d->sandalButtons.size(), 10u);
    // Button n sits at 230 + n * 300, so the eleventh is at 3230, which leaves 130 up to the top
    // of the 3360 high container. Sandals use a step of 200.
    EXPECT_EQ(d->dressButtons[10]->position(), Vec2(140, 230 + 10 * 300));
    EXPECT_EQ(d->sandalButtons[2]->position(), Vec2(140, 230 + 2 * 200));
    EXPECT_EQ(d->dressList->innerContainerSize().height, 3360);
    EXPECT_EQ(d->purseList->innerContainerSize().height, 1850);

    EXPECT_EQ(Settings::instance().getInt("LoadDress"), 1);
    EXPECT_FALSE(d->touchListener->isEnabled());
    // The first-show scroll starts within the build, before the banner is asked for.
    std::vector<std::string> order;
    // Keeps two kinds of event in their recorded order: the write of the LoadDress key and calls
    // to the host. Other settings are dropped so that they cannot disturb the comparison.
    for (const auto& event : h.events()) {
        if (event.ev == "setting" && event.text("key") == "LoadDress") order.push_back("LoadDress");
        if (event.ev == "host") order.push_back(event.text("method"));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"LoadDress", "BannerShow_Header"}));
    // From the bottom end towards the top end.
    EXPECT_LT(d->dressList->offset(), 0);
    // Offsets become more negative towards the top end. A value strictly between zero and
    // topEndOffset() means that the scroll has begun and has not finished.
    EXPECT_GT(d->dressList->offset(), d->dressList->topEndOffset());
    EXPECT_TRUE(d->dressList->isAutoScrolling());
    h.wait(2.0);
    EXPECT_TRUE(d->touchListener->isEnabled());
    h.wait(1.0);
    EXPECT_FLOAT_EQ(d->dressList->offset(), d->dressList->topEndOffset());
}

// --- choosing ------------------------------------------------------------------------------------

struct ChoiceCase {
    int list;
    const char* wornPattern;
    const char* burst;
    // Number of particle events that one choice starts: two for a dress, one for a purse or a
    // sandal.
    int bursts;
    // "DressUP_Purse" from "DressUP_Purse_%d.png".
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) {
        // The result becomes part of the test name, where a percent sign or a dot is not allowed,
        // so the pattern is cut before "_%d".
        std::string pattern = c.wornPattern;
        *os << pattern.substr(0, pattern.find("_%d"));
    }
};

class DressUpChoiceTest : public DressUpTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DressUpChoiceTest, ATapDressesTheMotherWithSparklesAndAPraise) {
    openScreen();
    if (GetParam().list != D::kDressList) openList(GetParam().list);
    // Marked after the list is open, so the sound of the icon tap is not counted as part of the
    // choice.
    size_t start = h.mark();
    int number = choose(GetParam().list);
    const Ref<Sprite>& worn = GetParam().list == D::kDressList  ? d->dressLayer
                              : GetParam().list == D::kPurseList ? d->purseSprite
                                                                 : d->sandalSprite;
    std::string expected = GetParam().wornPattern;
    // The tag of the tapped button is also the number in the picture name: tag 3 in the purse list
    // gives "DressUP_Purse_3.png".
    expected.replace(expected.find("%d"), 2, std::to_string(number));
    EXPECT_EQ(worn->imageName(), expected);
    auto particles = h.eventsOf("particle", start);
    ASSERT_EQ(particles.size(), static_cast<size_t>(GetParam().bursts));
    for (const auto& particle : particles) EXPECT_EQ(particle.text("file"), GetParam().burst);
    EXPECT_EQ(h.sounds(start), std::vector<std::string>{"woow_01.mp3"});
    EXPECT_FALSE(d->nextButton->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DressUpChoiceTest,
    ::testing::Values(ChoiceCase{D::kDressList, "DressUP_Cloth_Big_%d.png", "Complete_TaskPlist.plist", 2},
                      ChoiceCase{D::kPurseList, "DressUP_Purse_%d.png", "Completed_Plist_1.plist", 1},
                      ChoiceCase{D::kSandalList, "DressUP_Sandal_%d.png", "Completed_Plist_1.plist", 1}),
    printedName<ChoiceCase>);

TEST_F(DressUpTest, TheSparklesSitBesideTheMotherWhereverTheWindowPutsHer) {
    // This shape differs from the 640 by 1136 design, so a burst placed at fixed design points
    // would miss the mother. The offsets are therefore measured from momBody and scaled by
    // minFactor.
    openScreen({720, 1600});
    size_t start = h.mark();
    choose(D::kDressList);
    ASSERT_TRUE(d->particle);
    Vec2 mother = d->momBody->position();
    EXPECT_EQ(d->particle->position(), mother + Vec2(-30, -200) * d->minFactor);
    openList(D::kSandalList);
    choose(D::kSandalList);
    EXPECT_EQ(d->particle->position(), mother + Vec2(-50, -430) * d->minFactor);
    // Two bursts come from the dress and one from the sandal; opening the list in between adds
    // none.
    EXPECT_EQ(h.eventsOf("particle", start).size(), 3u);
}

TEST_F(DressUpTest, TheNextButtonShowsOnlyOnceAllThreeKindsAreChosen) {
    openScreen();
    // Six choices are made from two kinds, which shows that the button depends on kinds chosen and
    // not on the number of taps.
    for (int nth = 0; nth < 3; ++nth) choose(D::kDressList, nth);
    openList(D::kPurseList);
    for (int nth = 0; nth < 3; ++nth) {
        choose(D::kPurseList, nth);
        // The purse list is disabled for about 0.7 s while the hand turns, so the next tap would
        // be lost without this wait.
        h.wait(0.75);
    }
    EXPECT_FALSE(d->nextButton->isVisible());
    choose(D::kSandalList);
    EXPECT_TRUE(d->nextButton->isVisible());
    // It pulses: smaller a moment later.
    h.wait(0.2);
    EXPECT_LT(d->nextButton->scale(), d->minFactor);
}

TEST_F(DressUpTest, LaterChoicesKeepOneNextButtonPulseAndAlwaysPraise) {
    openScreen();
    choose(D::kDressList);
    choose(D::kPurseList);
    h.wait(0.75);
    choose(D::kSandalList);
    ASSERT_TRUE(d->nextButton->isVisible());
    size_t start = h.mark();
    for (int nth = 0; nth < 3; ++nth) choose(D::kSandalList, nth);
    // The earlier choice that revealed the button had already started a pulse. If the three later
    // ones added theirs instead of replacing it, this count would grow and the scales would fight
    // each other.
    EXPECT_EQ(d->nextButton->numberOfRunningActions(), 1);
    EXPECT_EQ(h.sounds(start).size(), 3u);
    // One pulse: back at full size 0.7 s after the last restart.
    h.wait(0.7);
    EXPECT_NEAR(d->nextButton->scale(), d->minFactor, 0.01f);
}

TEST_F(DressUpTest, ThePurseListIsDisabledWhileTheHandTurns) {
    openScreen();
    openList(D::kPurseList);
    // Both buttons are looked up before the first tap, so the second tap aims at a known button
    // while the list is disabled.
    Ref<ImageButton> first = shownButton(D::kPurseList, 0);
    Ref<ImageButton> second = shownButton(D::kPurseList, 1);
    tapOn(first);
    EXPECT_FALSE(d->purseList->isEnabled());
    std::string worn = d->purseSprite->imageName();
    h.wait(0.3);
    EXPECT_GT(d->leftHand->rotation(), 0);
    tapOn(second);
    EXPECT_EQ(d->purseSprite->imageName(), worn);
    // Together with the 0.3 s above this makes 0.7 s, the time the hand takes to turn out and
    // back. The same tap that was ignored half-way now works.
    h.wait(0.4);
    EXPECT_TRUE(d->purseList->isEnabled());
    EXPECT_FLOAT_EQ(d->leftHand->rotation(), 0);
    tapOn(second);
    EXPECT_NE(d->purseSprite->imageName(), worn);
}

TEST_F(DressUpTest, ADragOnAListScrollsItAndChoosesNothing) {
    openScreen();
    Ref<ImageButton> button = shownButton(D::kDressList);
    float before = d->dressList->offset();
    size_t start = h.mark();
    Vec2 from = centreOf(button);
    // The drag begins on a button on purpose: the touch goes down on a dress, and the movement has
    // to turn it into a scroll before the release can count as a tap.
    dragBetween(from, from + Vec2(0, 200), 0.4);
    EXPECT_NE(d->dressList->offset(), before);
    EXPECT_EQ(d->dressLayer->imageName(), "DressUP_Cloth_Big_1.png");
    EXPECT_EQ(d->dressChosen, 0);
    EXPECT_TRUE(h.sounds(start).empty());
    EXPECT_TRUE(h.eventsOf("particle", start).empty());
}

// --- the first-show scroll -------------------------------------------------------------------------

TEST_F(DressUpTest, EachListScrollsByItselfOncePerRunAndAgainAfterTheBackButton) {
    openScreen();
    size_t start = h.mark();
    tapOn(d->categoryIcons[D::kPurseList - 1]);
    EXPECT_TRUE(d->purseList->isVisible());
    EXPECT_FALSE(d->dressList->isVisible());
    EXPECT_EQ(Settings::instance().getInt("LoadPurse"), 1);
    EXPECT_TRUE(d->purseList->isAutoScrolling());
    EXPECT_FALSE(d->touchListener->isEnabled());
    h.wait(kFirstShow);
    // A list icon stops the effects and plays its click like a leaving button, but makes no
    // interstitial call, since the screen stays.
    EXPECT_EQ(leavingOrder(start), (std::vector<std::string>{"stop_effects", "sound PlayButton.mp3"}));

    // Shown again, it stays where it is.
    tapOn(d->categoryIcons[D::kDressList - 1]);
    tapOn(d->categoryIcons[D::kPurseList - 1]);
    EXPECT_FALSE(d->purseList->isAutoScrolling());
    EXPECT_TRUE(d->touchListener->isEnabled());

    tapOn(d->backButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    // The back button resets these keys, and that is what makes the lists scroll again on the next
    // visit. The third key is spelled as the screen stores it.
    for (const char* key : {"LoadDress", "LoadPurse", "LoadSandel"}) EXPECT_EQ(Settings::instance().getInt(key), 0);

    openScreen({640, 1136}, false);
    EXPECT_TRUE(d->dressList->isAutoScrolling());
    h.wait(kFirstShow);
    tapOn(d->categoryIcons[D::kPurseList - 1]);
    EXPECT_TRUE(d->purseList->isAutoScrolling());
}

// --- leaving ---------------------------------------------------------------------------------------

TEST_F(DressUpTest, TheBackButtonEmptiesTheShoppingMemoriesAndTheListKeys) {
    // Filling the memories first gives the later emptiness checks a meaning, since the fixture has
    // already reset the globals.
    for (auto* memory : {&arr_Toy, &arr_Lotion, &arr_Milk, &arr_Rumal, &arr_Cloth_Girls, &arr_Cloth_Boy,
                         &arr_Dyper, &arr_Cap, &arr_Shoes, &arr_Socks, &arr_Screen})
        *memory = {0, 1};
    openScreen();
    size_t start = h.mark();
    tapOn(d->backButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    for (auto* memory : {&arr_Toy, &arr_Lotion, &arr_Milk, &arr_Rumal, &arr_Cloth_Girls, &arr_Cloth_Boy,
                         &arr_Dyper, &arr_Cap, &arr_Shoes, &arr_Socks, &arr_Screen})
        EXPECT_TRUE(memory->empty());
    EXPECT_EQ(leavingOrder(start),
              (std::vector<std::string>{"stop_effects", "sound PlayButton.mp3", "IntertialCall"}));
}

class DressUpWindowTest : public DressUpTest, public ::testing::WithParamInterface<Size> {};

TEST_P(DressUpWindowTest, ChoosesOneOfEachKindAndLeavesForTheHospital) {
    openScreen(GetParam());
    choose(D::kDressList);
    choose(D::kPurseList);
    // No extra wait is needed after the purse: choose opens another list, which waits longer than
    // the hand turns.
    choose(D::kSandalList);
    ASSERT_TRUE(d->nextButton->isVisible());
    size_t start = h.mark();
    tapOn(d->nextButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "Hospital_Screen");
    EXPECT_EQ(leavingOrder(start),
              (std::vector<std::string>{"stop_effects", "sound PlayButton.mp3", "IntertialCall"}));
}

INSTANTIATE_TEST_SUITE_P(Windows, DressUpWindowTest, ::testing::ValuesIn(kPlayedWindows), windowCaseName);

TEST_F(DressUpTest, TheHiddenNextButtonCannotBeTapped) {
    // Waiting for the scroll matters here. With touch still off the tap would be ignored for that
    // reason, and the test would say nothing about hidden buttons.
    openScreen();
    tapOn(d->nextButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "DressUp_Screen");
}

}  // namespace
}  // namespace cradle::testing
