// The shopping screen, played through touches in game time.
#include "screens/shopping/shopping_screen.hpp"

#include <algorithm>
#include <set>

#include "engine/particles/particle_system.hpp"
#include "tests/screens/screen_fixture.hpp"

namespace cradle::testing {
namespace {

using Sh = Shopping_Screen;
// Drives shopping visits with real touch sequences and fixed random values, then checks the shelf,
// the trolley, the bubble and the recorded events. A visit picks one variant of each kind, shows
// three pages in turn, and on them asks for one wish after another until the ending leads to the
// dress-up. Random values come from a seed or from queues filled in the exact order the screen
// draws them, so queues are filled before the action that uses them. buyWish handles one wish and
// playVisit repeats it to the end. The arr_ memories outlive a screen, so tests that open several
// screens share them.
constexpr double kFrame = 1.0 / 60.0;
// The bubble pops in for 1.3 s before touch comes back.
constexpr double kPopIn = 1.3;
// From a drop to the next wish's touch: 0.65 s in the trolley, then the pop-in.
constexpr double kDropToNextWish = 0.65 + kPopIn;

const char* const kToys[] = {"shopping_teddy_bear.png", "shopping_plane.png", "shopping_toy.png",
                             "shopping_toy_ball.png"};

class ShoppingTest : public ScreenFixture {
protected:
    // Repeatable wishes even where a test queues only the choices.
    void SetUp() override {
        ScreenFixture::SetUp();
        // Seeded after the base set-up, which clears queued values and resets the globals.
        // TearDown undoes the two in the opposite order, so a seed does not reach the next test.
        random::seed(1);
    }
    void TearDown() override {
        random::unseed();
        ScreenFixture::TearDown();
    }

    // Opens the screen; with `untilFirstWish`, waits until its first wish has popped in.
    void openScreen(Size window = {640, 1136}, bool untilFirstWish = true) {
        h.director().setWinSize(window);
        s = open<Shopping_Screen>("Shopping_Screen");
        ASSERT_TRUE(s);
        // The two extra frames cover rounding at the end of the pop-in, so that touch is surely on
        // when a test begins to drag.
        if (untilFirstWish) h.wait(kPopIn + 2 * kFrame);
    }
    // The random values of a visit: the ten choices (toy to socks), the first page.
    static void queueVisit(std::vector<std::uint32_t> choices, std::uint32_t firstPage) {
        // Values are used strictly in order. A pick that is already in its memory uses one more
        // value and moves the later ones along, so a test that provokes a repeat must queue extra
        // values or the page would get a wrong one.
        for (std::uint32_t value : choices) random::queueStrong32(value);
        random::queueStrong32(firstPage);
    }

    // The shelf product whose picture is `image` (null when the page has none).
    Ref<Sprite> onShelf(const std::string& image) const {
        // Slots may be empty, hence the null check. A product already taken still matches, because
        // the search looks at the name and not at the tag or visibility.
        for (const auto& product : s->shelfItems)
            if (product && product->name() == image) return product;
        return nullptr;
    }
    Ref<Sprite> wishedOnShelf() const { return onShelf(s->wantedName); }
    // A product of the page that is not the wish.
    Ref<Sprite> decoy() const {
        // Takes the first match in slot order and skips taken products, so the result is something
        // a finger can still pick up.
        for (const auto& product : s->shelfItems)
            if (product && product->name() != s->wantedName && product->tag() != Sh::kTakenTag)
                return product;
        return nullptr;
    }
    // The drop target is a fully transparent sprite in the cupboard, so its box gives the point to
    // aim at even though nothing is seen there.
    Vec2 trolleyPoint() const { return centreOf(s->dropTarget); }

    // Drags the wish into the trolley and waits until the next wish can be touched.
    void buyWish() {
        Ref<Sprite> product = wishedOnShelf();
        // A missing product ends this helper but not its caller, so loops that call it have to
        // check for a fatal failure themselves.
        ASSERT_TRUE(product) << "no " << s->wantedName << " on page " << s->currentPage;
        dragBetween(centreOf(product), trolleyPoint());
        h.wait(kDropToNextWish + 2 * kFrame);
    }
    // Plays the visit to the dress-up screen; returns the pages in the order shown.
    std::vector<int> playVisit() {
        std::vector<int> pages;
        // The kind count is an upper limit that stops the loop if the ending is never reached.
        for (int wish = 0; wish < Sh::kKinds && s->visitStep != visit_step::kEnding; ++wish) {
            // A page is noted only when it differs from the last one noted. A page that came back
            // later would appear twice and make the list longer than three.
            if (pages.empty() || pages.back() != s->currentPage) pages.push_back(s->currentPage);
            buyWish();
            if (::testing::Test::HasFatalFailure()) return pages;
        }
        // The dress-up follows 2 s after the ending cheer. Since buyWish has already waited past
        // the cheer, 2.5 s is enough to reach the new scene.
        h.wait(2.5);
        return pages;
    }

    Ref<Shopping_Screen> s;
};

// --- the build and the choices --------------------------------------------------------------

TEST_F(ShoppingTest, BuildsTheShopWithTouchOffUntilTheFirstWishHasPoppedIn) {
    // Ten values serve eleven kinds, because the kit box in slot 3 has one picture and takes no
    // value. Value n picks variant n + 1: the fifth value, 3, belongs to slot 5 and gives
    // "shopping_clothes_g_4.png". The final 0 picks page 1.
    queueVisit({2, 1, 0, 2, 3, 4, 1, 0, 3, 2}, 0);
    openScreen({640, 1136}, false);
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_EQ(s->currentPage, 1);
    EXPECT_EQ(s->visitStep, visit_step::kFirstPage);
    // The page memory stores the raw pick, which starts at 0, while currentPage starts at 1.
    EXPECT_EQ(arr_Screen, std::vector<int>{0});
    // The chosen variants, one per kind, hidden in the trolley at their places.
    const char* wished[] = {"shopping_toy.png",         "shopping_powder.png",
                            "shopping_milk_bottle_1.png", "shopping_kit_box.png",
                            "shopping_rumal_3.png",     "shopping_clothes_g_4.png",
                            "shopping_clothes_b_5.png", "shopping_d2.png",
                            "shopping_cap_1.png",       "shopping_shoes_4.png",
                            "shopping_socks_3.png"};
    const Vec2 places[] = {{130, 170}, {190, 200}, {210, 190}, {150, 170}, {100, 220}, {110, 230},
                           {190, 230}, {190, 150}, {170, 180}, {110, 150}, {100, 155}};
    for (int slot = 0; slot < Sh::kKinds; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(s->trolleyItems[slot]->name(), wished[slot]);
        EXPECT_EQ(s->trolleyItems[slot]->imageName(), wished[slot]);
        EXPECT_EQ(s->trolleyItems[slot]->parent(), s->trolley.get());
        EXPECT_EQ(s->trolleyItems[slot]->position(), places[slot]);
        EXPECT_FALSE(s->trolleyItems[slot]->isVisible());
    }
    EXPECT_EQ(arr_Toy, std::vector<int>{2});
    EXPECT_EQ(arr_Cloth_Boy, std::vector<int>{4});

    // Nothing has run since the screen was opened, so this stops one frame short of the end of the
    // pop-in. The three frames after it step across that end and show touch changing from off to
    // on.
    h.wait(kPopIn - kFrame);
    EXPECT_FALSE(s->touchListener->isEnabled());
    h.wait(3 * kFrame);
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_FLOAT_EQ(s->thinkingBubble->scale(), s->minFactor);
    ASSERT_EQ(s->thinkingBubble->children().size(), 1u);
    auto picture = std::dynamic_pointer_cast<Sprite>(s->thinkingBubble->children().front());
    EXPECT_EQ(picture->imageName(), s->trolleyItems[s->wantedIndex]->imageName());
    EXPECT_EQ(picture->position(), Vec2(155, 145));
    EXPECT_EQ(s->wantedName, s->trolleyItems[s->wantedIndex]->name());
    // Page 1 asks for the kinds in slots 0 to 4, so a larger index would be a wish that this page
    // cannot fulfil.
    EXPECT_LT(s->wantedIndex, 5);
    EXPECT_EQ(timesOfSound("pop_up_open.mp3").size(), 1u);
}

TEST_F(ShoppingTest, FourVisitsInARowAskForEachToyOnceThenTheMemoryStartsAgain) {
    random::seed(11);
    std::set<std::string> toys;
    for (int visit = 0; visit < 4; ++visit) {
        // The variants are picked while the screen is built, so opening it is enough and no visit
        // has to be played. Opening again replaces the running screen but keeps the memories.
        openScreen({640, 1136}, false);
        toys.insert(s->trolleyItems[Sh::kToy]->name());
    }
    EXPECT_EQ(toys, std::set<std::string>(std::begin(kToys), std::end(kToys)));
    EXPECT_EQ(arr_Toy.size(), 4u);
    openScreen({640, 1136}, false);
    // Four toys fill the memory. The fifth pick finds it full, empties it and stores itself, which
    // leaves one entry.
    EXPECT_EQ(arr_Toy.size(), 1u);
}

TEST_F(ShoppingTest, ARepeatedPickIsRolledAgain) {
    arr_Toy = {0, 1};
    // The toy picks 0 and 1 are taken; 2 is the first that is not.
    queueVisit({0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
    openScreen({640, 1136}, false);
    EXPECT_EQ(s->trolleyItems[Sh::kToy]->name(), "shopping_toy.png");
    EXPECT_EQ(arr_Toy, (std::vector<int>{0, 1, 2}));
}

TEST_F(ShoppingTest, AWishAlreadyAskedIsRolledAgainWithItsPopIn) {
    queueVisit({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
    // Wishes are drawn from another queue than the variants, and reduced by the number of kinds on
    // the page: 2 % 5 = 2.
    random::queueCrand(2);
    openScreen();
    ASSERT_EQ(s->wantedIndex, 2);
    size_t start = h.mark();
    // The next wish rolls 7 % 5 = 2 (the milk bottle, asked already), then 5 % 5 = 0 (the toy).
    random::queueCrand(7);
    random::queueCrand(5);
    buyWish();
    EXPECT_EQ(s->wantedIndex, 0);
    EXPECT_EQ(s->askedItems, (std::vector<int>{2, 0}));
    // Each roll started the bubble's pop-in, sound and all.
    EXPECT_EQ(timesOfSound("pop_up_open.mp3", start).size(), 2u);
    // The second roll replaces the picture from the first. Two children here would mean that both
    // wishes lie on top of each other in the bubble.
    EXPECT_EQ(s->thinkingBubble->children().size(), 1u);
}

struct LotionCase {
    // The picks already used on earlier visits, put in place before the screen opens.
    std::vector<int> memory;
    // The lotion's rolls; a roll already in the memory is rolled again.
    std::vector<std::uint32_t> rolls;
    const char* wished;
    friend void PrintTo(const LotionCase& c, std::ostream* os) {
        *os << "Memory";
        // An empty memory is written out, giving "Memory_none_Rolls_1", which stays readable and
        // distinct from "Memory_0_1_Rolls_1".
        if (c.memory.empty()) *os << "_none";
        for (int kept : c.memory) *os << "_" << kept;
        *os << "_Rolls";
        for (auto roll : c.rolls) *os << "_" << roll;
    }
};

class ShoppingLotionTest : public ShoppingTest, public ::testing::WithParamInterface<LotionCase> {};

TEST_P(ShoppingLotionTest, PageOneShowsTheLotionOfTheVisitInSlotFour) {
    arr_Lotion = GetParam().memory;
    // Builds the visit in drawing order: one value for the toy, the lotion rolls, then eight zeros
    // for the remaining kinds. With rolls {1, 0} that is 1 + 2 + 8 = 11 values, one more than
    // usual because the first roll is refused.
    std::vector<std::uint32_t> choices{0};
    choices.insert(choices.end(), GetParam().rolls.begin(), GetParam().rolls.end());
    choices.resize(choices.size() + 8, 0);
    queueVisit(choices, 0);
    openScreen();
    EXPECT_EQ(s->trolleyItems[Sh::kLotion]->name(), GetParam().wished);
    ASSERT_EQ(s->currentPage, 1);
    EXPECT_EQ(s->shelfItems[4]->name(), GetParam().wished);
    EXPECT_EQ(s->shelfItems[4]->position(), Vec2(235, 305));
}

INSTANTIATE_TEST_SUITE_P(Memories, ShoppingLotionTest,
                         ::testing::Values(LotionCase{{1}, {1, 0}, "shopping_body_lotion.png"},
                                           LotionCase{{0}, {0, 1}, "shopping_powder.png"},
                                           LotionCase{{}, {1}, "shopping_powder.png"},
                                           // Full: emptied, so the powder may come twice.
                                           LotionCase{{0, 1}, {1}, "shopping_powder.png"}),
                         printedName<LotionCase>);

struct BoysClothesCase {
    std::uint32_t pick;
    const char* onTheFourthHanger;
    friend void PrintTo(const BoysClothesCase& c, std::ostream* os) { *os << "Pick" << c.pick; }
};

class ShoppingBoysClothesTest : public ShoppingTest,
                                public ::testing::WithParamInterface<BoysClothesCase> {};

TEST_P(ShoppingBoysClothesTest, PageTwoSlotSevenShowsTheFifthVariantOnlyWhenItIsWished) {
    // The sixth value belongs to the boys' clothes, after toy, lotion, milk, rumal and girls'
    // clothes. The 1 at the end opens page 2.
    queueVisit({0, 0, 0, 0, 0, GetParam().pick, 0, 0, 0, 0}, 1);
    openScreen();
    ASSERT_EQ(s->currentPage, 2);
    EXPECT_EQ(s->shelfItems[7]->name(), GetParam().onTheFourthHanger);
    EXPECT_EQ(s->shelfItems[7]->position(), Vec2(555, 301));
    // The wished variant is on the shelf, whichever it is.
    EXPECT_TRUE(onShelf(s->trolleyItems[Sh::kBoysClothes]->name()));
}

INSTANTIATE_TEST_SUITE_P(Picks, ShoppingBoysClothesTest,
                         ::testing::Values(BoysClothesCase{0, "shopping_clothes_b_4.png"},
                                           BoysClothesCase{1, "shopping_clothes_b_4.png"},
                                           BoysClothesCase{2, "shopping_clothes_b_4.png"},
                                           BoysClothesCase{3, "shopping_clothes_b_4.png"},
                                           BoysClothesCase{4, "shopping_clothes_b_5.png"}),
                         printedName<BoysClothesCase>);

struct PageCase {
    std::uint32_t pick;
    int page;
    size_t products;
    // The drop target is one of these, so page 1 has no decorations (11 + 1 = 12), page 2 has 15
    // (12 + 1 + 15 = 28) and page 3 has 10.
    size_t children;  // products, decorations and the drop target
    friend void PrintTo(const PageCase& c, std::ostream* os) { *os << "Page" << c.page; }
};

class ShoppingPageTest : public ShoppingTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ShoppingPageTest, EachPageFillsTheCupboardAndPointsTheHandAtTheFirstWish) {
    queueVisit({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, GetParam().pick);
    openScreen();
    ASSERT_EQ(s->currentPage, GetParam().page);
    size_t products = 0;
    for (int slot = 0; slot < Sh::kMaxShelfProducts; ++slot) {
        // A page may leave slots empty; page 1 fills one fewer than the others.
        if (!s->shelfItems[slot]) continue;
        ++products;
        // The tag carries the slot number while a product is on the shelf. A drag reads it to know
        // what was picked, and replaces it with kTakenTag.
        EXPECT_EQ(s->shelfItems[slot]->tag(), slot);
        EXPECT_EQ(s->shelfItems[slot]->name(), s->shelfItems[slot]->imageName());
        EXPECT_EQ(s->shelfItems[slot]->parent(), s->cupboard.get());
    }
    EXPECT_EQ(products, GetParam().products);
    // The hand is added when the bubble has popped in.
    EXPECT_EQ(s->cupboard->children().size(), GetParam().children + 1);
    EXPECT_EQ(s->dropTarget->position(), Vec2(385, -35));
    EXPECT_EQ(s->dropTarget->opacity(), 0);
    // Both ends of the hint are in the cupboard's own coordinates, because the hand is its child.
    // Its target is 70 above the centre of the drop target.
    EXPECT_EQ(s->handFrom, wishedOnShelf()->position());
    EXPECT_EQ(s->handTo, Vec2(385, 35));
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_EQ(s->hand->parent(), s->cupboard.get());
}

INSTANTIATE_TEST_SUITE_P(Pages, ShoppingPageTest,
                         ::testing::Values(PageCase{0, 1, 11, 12}, PageCase{1, 2, 12, 28},
                                           PageCase{2, 3, 12, 23}),
                         printedName<PageCase>);

// --- a whole visit -----------------------------------------------------------------------------

class ShoppingWindowTest : public ShoppingTest, public ::testing::WithParamInterface<Size> {};

TEST_P(ShoppingWindowTest, PlaysAWholeVisitThroughToTheDressUp) {
    random::seed(5);
    std::vector<int> entered;
    // Installed before the screen opens, since the choosing step is entered during the build. The
    // lambda refers to the local `entered`, so the previous observer has to be put back before
    // that vector goes away.
    StepObserver previous = setStepObserver([&](const StepEntered& step) {
        if (step.screen == "Shopping_Screen") entered.push_back(step.to);
    });
    openScreen(GetParam());
    size_t start = h.mark();
    std::vector<int> pages = playVisit();
    setStepObserver(previous);
    // The visit reads its step table top to bottom.
    EXPECT_EQ(entered, s->steps.chain());
    EXPECT_EQ(entered, (std::vector<int>{visit_step::kChoosing, visit_step::kFirstPage, visit_step::kSecondPage,
                                         visit_step::kThirdPage, visit_step::kEnding}));
    EXPECT_EQ(std::set<int>(pages.begin(), pages.end()), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(pages.size(), 3u);
    // Eleven purchases and the ending give one cheer apiece, which makes twelve.
    EXPECT_EQ(timesOfSound("allstar.mp3", start).size(), 12u);
    EXPECT_EQ(h.sceneName(), "DressUp_Screen");
    EXPECT_EQ(h.hostCalls(start).back(), "IntertialCall");
}

INSTANTIATE_TEST_SUITE_P(Windows, ShoppingWindowTest, ::testing::ValuesIn(kPlayedWindows), windowCaseName);

TEST_F(ShoppingTest, TheEndingCheersAndRibbonsFallTwoSecondsBeforeTheDressUp) {
    random::seed(3);
    openScreen();
    // Buys ten of the eleven wishes, leaving the last for a drag without the long wait in buyWish,
    // so that the ending can be watched as it happens.
    for (int wish = 0; wish < Sh::kKinds - 1; ++wish) buyWish();
    size_t lastDrop = h.mark();
    dragBetween(centreOf(wishedOnShelf()), trolleyPoint());
    h.wait(0.7);
    EXPECT_EQ(s->visitStep, visit_step::kEnding);
    // The drop's stars, then the ribbons once the last product has landed.
    std::vector<std::string> particles;
    for (const auto& event : h.eventsOf("particle", lastDrop)) particles.push_back(event.text("file"));
    EXPECT_EQ(particles, (std::vector<std::string>{"star2.plist", "ribbon_fall.plist"}));
    EXPECT_EQ(s->particle->position(), s->GetPositionMin({320, 968}));
    auto cheers = timesOfSound("allstar.mp3", lastDrop);
    ASSERT_EQ(cheers.size(), 2u);
    EXPECT_NEAR(cheers[1] - cheers[0], 0.65, 2 * kFrame);

    // Waits until a fixed moment, 1.9 s after the second cheer, by subtracting the current time.
    // The frames already spent in the drag and the earlier wait therefore do not matter. The next
    // 0.2 s crosses the 2 s mark.
    h.wait(cheers[1] + 1.9 - h.director().time());
    EXPECT_EQ(h.sceneName(), "Shopping_Screen");
    h.wait(0.2);
    EXPECT_EQ(h.sceneName(), "DressUp_Screen");
    auto scenes = h.eventsOf("scene", lastDrop);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_NEAR(scenes[0].time - cheers[1], 2.0, 2 * kFrame);
    EXPECT_EQ(h.hostCalls(lastDrop).back(), "IntertialCall");
}

TEST_F(ShoppingTest, ASecondVisitInTheSameRunShowsItsThreePagesAndEnds) {
    random::seed(8);
    openScreen();
    playVisit();
    ASSERT_EQ(h.sceneName(), "DressUp_Screen");
    // The page memory is now full, so the second visit has to start it again to find a page. Pages
    // run from 1 to 3, and a 0 below would mean that none was picked.
    ASSERT_EQ(arr_Screen.size(), 3u);

    openScreen();
    EXPECT_NE(s->currentPage, 0);
    EXPECT_TRUE(s->touchListener->isEnabled());
    std::vector<int> pages = playVisit();
    EXPECT_EQ(std::set<int>(pages.begin(), pages.end()), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(h.sceneName(), "DressUp_Screen");
}

// --- the drag ---------------------------------------------------------------------------------

TEST_F(ShoppingTest, APickHidesTheProductAndAVisibleCopyFollowsTheFinger) {
    random::seed(2);
    openScreen();
    Ref<Sprite> product = wishedOnShelf();
    int slot = product->tag();
    Vec2 from = centreOf(product);
    // Sending the touch by hand, without an up, keeps the product in mid-drag so that its state
    // can be read.
    h.down(from.x, from.y);
    h.frame();
    EXPECT_EQ(s->dragIndex, slot);
    // The slot number is saved because the tag on the product is overwritten while it is taken.
    // Letting go writes the saved number back.
    EXPECT_EQ(s->savedShelfTag, slot);
    EXPECT_EQ(product->tag(), Sh::kTakenTag);
    EXPECT_FALSE(product->isVisible());
    ASSERT_EQ(s->dragGhost.size(), 1u);
    EXPECT_FALSE(s->dragGhost[0]->isVisible());
    EXPECT_EQ(s->dragGhost[0]->name(), product->name());
    EXPECT_EQ(s->dragGhost[0]->parent(), s->cupboard.get());
    EXPECT_TRUE(s->dragSprite->isVisible());
    EXPECT_EQ(s->dragSprite->localZOrder(), 1000);

    h.move(from.x + 40, from.y - 60);
    h.frame();
    EXPECT_EQ(s->dragSprite->position(), Vec2(from.x + 40, from.y - 60));
    // Two copies follow the finger in different coordinates: the visible one in window points, and
    // the hidden one in the cupboard's, which is why the expected point is converted.
    EXPECT_EQ(s->dragGhost[0]->position(), s->cupboard->convertToNodeSpace({from.x + 40, from.y - 60}));
}

TEST_F(ShoppingTest, TheWishLetGoBeforeTheTrolleyFliesBackAndReappearsAfterAJump) {
    random::seed(4);
    openScreen();
    Ref<Sprite> product = wishedOnShelf();
    int slot = product->tag();
    Vec2 from = centreOf(product);
    h.down(from.x, from.y);
    // A move of 40 downwards is too short to reach the trolley, so the lift ends the drag without
    // a purchase.
    h.move(from.x, from.y - 40);
    h.frame();
    size_t atLift = h.mark();
    h.up(from.x, from.y - 40);
    h.frame();
    double liftTime = h.events().back().time;
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_EQ(s->dragIndex, -1);
    EXPECT_TRUE(s->dragGhost.empty());
    // The tag returns at the lift, while the product stays hidden until its copy has flown back.
    // Both have to be restored before it can be picked again.
    EXPECT_EQ(product->tag(), slot);
    // Stops just short of the 0.45 s flight, then steps two frames over its end, so that both the
    // hidden and the visible state are seen close to the change.
    h.wait(0.45 - 2 * kFrame);
    EXPECT_FALSE(product->isVisible());
    EXPECT_FALSE(s->touchListener->isEnabled());
    h.wait(2 * kFrame);
    EXPECT_TRUE(product->isVisible());
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_EQ(s->dragSprite->parent(), nullptr);
    auto backSound = timesOfSound("next.mp3", atLift);
    ASSERT_EQ(backSound.size(), 1u);
    EXPECT_NEAR(backSound[0] - liftTime, 0.45, 1.5 * kFrame);
    // Touch comes back in the same frame as the sound, before the copy is removed.
    auto touches = h.eventsOf("touch", atLift);
    // One event turns touch off at the lift and one turns it on at the return. More would mean
    // that touch was switched in between.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_NEAR(touches[1].time, backSound[0], 1e-9);
    EXPECT_FALSE(s->trolleyItems[s->wantedIndex]->isVisible());

    // It can be picked again, and bought.
    dragBetween(centreOf(product), trolleyPoint());
    EXPECT_TRUE(s->trolleyItems[s->wantedIndex]->isVisible());
}

TEST_F(ShoppingTest, ADecoyOverTheTrolleyDoesNothingAndFliesBack) {
    random::seed(6);
    openScreen();
    Ref<Sprite> other = decoy();
    ASSERT_TRUE(other);
    size_t start = h.mark();
    // Takes the wrong product along the same path as a purchase, so the result depends on which
    // product it is and not on where it was released.
    dragBetween(centreOf(other), trolleyPoint());
    EXPECT_TRUE(timesOfSound("allstar.mp3", start).empty());
    for (const auto& bought : s->trolleyItems) EXPECT_FALSE(bought->isVisible());
    EXPECT_EQ(timesOfSound("next.mp3", start).size(), 0u);
    h.wait(0.5);
    EXPECT_EQ(timesOfSound("next.mp3", start).size(), 1u);
    EXPECT_TRUE(other->isVisible());
    EXPECT_NE(other->tag(), Sh::kTakenTag);
}

TEST_F(ShoppingTest, ADropBuysTheWishWithStarsAJumpAndASquash) {
    random::seed(9);
    openScreen();
    Ref<Sprite> product = wishedOnShelf();
    // Copied now, because wantedIndex already points to the next wish by the time the later checks
    // run.
    int wanted = s->wantedIndex;
    const Ref<Sprite>& bought = s->trolleyItems[wanted];
    Vec2 restsAt = bought->position();
    size_t start = h.mark();
    dragBetween(centreOf(product), trolleyPoint());
    // The time is read from the cheer event because the purchase happens during the drag, some
    // frames before dragBetween returns.
    double dropTime = timesOfSound("allstar.mp3", start).at(0);
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_TRUE(bought->isVisible());
    EXPECT_FALSE(product->isVisible());
    EXPECT_EQ(product->tag(), Sh::kTakenTag);
    EXPECT_EQ(s->dragIndex, -1);
    EXPECT_EQ(s->dragSprite->parent(), nullptr);
    ASSERT_TRUE(s->particle);
    EXPECT_EQ(s->particle->position(), s->trolley->position() + Vec2(0, 50 * s->minFactor));
    EXPECT_EQ(h.eventsOf("particle", start).at(0).text("file"), "star2.plist");

    // Half-way up its jump, turning.
    h.wait(0.3);
    EXPECT_GT(bought->position().y, restsAt.y + 50);
    EXPECT_NE(bought->rotation(), 0);
    // The squash: the wish's slot decides the axis.
    h.wait(0.2);
    // Even slots squash the trolley in width and odd ones in height. A wish in slot 2 makes scaleX
    // smaller, one in slot 3 scaleY.
    if (wanted % 2 == 0)
        EXPECT_LT(s->trolley->scaleX(), s->minFactor);
    else
        EXPECT_LT(s->trolley->scaleY(), s->minFactor);
    // The front is a separate sprite and needs the same scale, or it would come apart from the
    // trolley during the squash.
    EXPECT_EQ(s->trolley->scaleX(), s->trolleyFront->scaleX());
    h.wait(0.3);
    EXPECT_EQ(bought->position(), restsAt);
    h.wait(0.5);
    EXPECT_FLOAT_EQ(s->trolley->scaleX(), s->minFactor);
    EXPECT_FLOAT_EQ(s->trolley->scaleY(), s->minFactor);
    // The praise 0.1 s after the next bubble started, with touch back.
    auto touches = h.eventsOf("touch", start);
    ASSERT_GE(touches.size(), 2u);
    EXPECT_EQ(touches[1].number("enabled"), 1);
    EXPECT_NEAR(touches[1].time - dropTime, 0.75, 2 * kFrame);
    // The first product gets z-order 2, and the counter then points to the next free one.
    EXPECT_EQ(s->trolleyZCounter, 3);
}

TEST_F(ShoppingTest, TheHandShowsAtTheFirstWishOnlyAndGoesAtTheFirstPurchase) {
    random::seed(12);
    openScreen();
    ASSERT_TRUE(s->hand);
    EXPECT_EQ(s->handHintState, 2);
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_FLOAT_EQ(s->hand->scale(), 0.7f);
    EXPECT_EQ(s->hand->localZOrder(), 5001);
    // Shuttling between the wish (30, 30) off its centre and the trolley.
    Vec2 from = s->handFrom + Vec2(30, 30);
    Vec2 at = s->hand->position();
    // The hand is somewhere along its way at this moment, so only the range is checked. Taking the
    // smaller and larger end keeps it correct whichever side of the trolley the wish is on.
    EXPECT_GE(at.x, std::min(from.x, s->handTo.x));
    EXPECT_LE(at.x, std::max(from.x, s->handTo.x));
    EXPECT_GE(at.y, std::min(from.y, s->handTo.y));
    EXPECT_LE(at.y, std::max(from.y, s->handTo.y));
    EXPECT_NE(at, from);

    buyWish();
    EXPECT_EQ(s->handHintState, 3);
    EXPECT_FALSE(s->hand->isVisible());
    buyWish();
    EXPECT_FALSE(s->hand->isVisible());
    // Hiding the hand is not enough: the shuttle has to be stopped as well, or it would keep
    // running unseen.
    EXPECT_EQ(s->hand->numberOfRunningActions(), 0);
}

TEST_F(ShoppingTest, ProductsStackInTheTrolleyInTheOrderBoughtUnderItsFront) {
    random::seed(14);
    openScreen();
    std::vector<int> bought;
    for (int wish = 0; wish < 4; ++wish) {
        bought.push_back(s->wantedIndex);
        buyWish();
    }
    // Four purchases get z-orders 2, 3, 4 and 5, which leaves the counter at 6. Later products
    // therefore cover earlier ones.
    for (size_t i = 0; i < bought.size(); ++i)
        EXPECT_EQ(s->trolleyItems[bought[i]]->localZOrder(), static_cast<int>(2 + i));
    EXPECT_EQ(s->trolleyZCounter, 6);
    // The front is the trolley's sibling at the same z-order, added after it: drawn over
    // the trolley and everything in it.
    EXPECT_EQ(s->trolleyFront->localZOrder(), s->trolley->localZOrder());
    const auto& screenChildren = s->children();
    // Gives the position of a sprite among the screen's children, which decides the drawing order
    // when z-orders are equal.
    auto at = [&](const Ref<Sprite>& sprite) {
        return std::find(screenChildren.begin(), screenChildren.end(), sprite) - screenChildren.begin();
    };
    EXPECT_LT(at(s->trolley), at(s->trolleyFront));
}

// --- touches out of turn ------------------------------------------------------------------------

TEST_F(ShoppingTest, TheBackButtonDuringADragLeavesAtOnce) {
    random::seed(15);
    openScreen();
    Vec2 from = centreOf(wishedOnShelf());
    // The last argument is the finger. Finger 0 keeps holding the product while finger 1 presses
    // the back button.
    h.down(from.x, from.y, 0);
    h.move(from.x, from.y - 30, 0);
    h.frame();
    ASSERT_NE(s->dragIndex, -1);
    size_t start = h.mark();
    Vec2 back = centreOf(s->backButton);
    h.down(back.x, back.y, 1);
    h.frame();
    // One frame delivers the touch and the next puts the new scene in place.
    h.frame();
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_EQ(leavingOrder(start),
              (std::vector<std::string>{"stop_effects", "sound PlayButton.mp3", "IntertialCall"}));
}

TEST_F(ShoppingTest, ASecondFingerNeitherPicksAnotherProductNorDropsTheFirst) {
    random::seed(16);
    openScreen();
    Ref<Sprite> wished = wishedOnShelf();
    const int wishedSlot = wished->tag();
    Ref<Sprite> other = decoy();
    Vec2 from = centreOf(wished);
    h.down(from.x, from.y, 0);
    h.frame();
    Vec2 otherAt = centreOf(other);
    h.down(otherAt.x, otherAt.y, 1);
    h.frame();
    EXPECT_TRUE(other->isVisible());
    EXPECT_NE(other->tag(), Sh::kTakenTag);
    EXPECT_EQ(s->dragIndex, wishedSlot);
    // Lifting the second finger must not be taken for the end of the drag, which belongs to the
    // first finger.
    h.up(otherAt.x, otherAt.y, 1);
    h.frame();
    EXPECT_EQ(s->dragIndex, wishedSlot);
    EXPECT_FALSE(wished->isVisible());

    // The first finger still carries its product into the trolley.
    size_t start = h.mark();
    Vec2 to = trolleyPoint();
    // Moves in a straight line with one step per frame, ending exactly on the target at step 20.
    // No up follows, so the cheer shows that reaching the trolley is enough to buy.
    for (int step = 1; step <= 20; ++step) {
        h.move(from.x + (to.x - from.x) * step / 20, from.y + (to.y - from.y) * step / 20, 0);
        h.frame();
    }
    EXPECT_EQ(timesOfSound("allstar.mp3", start).size(), 1u);
    EXPECT_TRUE(s->trolleyItems[s->wantedIndex]->isVisible());
}

TEST_F(ShoppingTest, ACancelledTouchSendsTheProductBackLikeALift) {
    random::seed(17);
    openScreen();
    Ref<Sprite> product = wishedOnShelf();
    Vec2 from = centreOf(product);
    h.down(from.x, from.y);
    h.move(from.x + 20, from.y);
    h.frame();
    size_t start = h.mark();
    // A cancel arrives in place of an up, for example when the system takes the touch away. It has
    // to end the drag too, or dragIndex would stay set and the product would remain hidden.
    h.cancel(from.x + 20, from.y);
    h.frame();
    EXPECT_EQ(s->dragIndex, -1);
    h.wait(0.5);
    EXPECT_TRUE(product->isVisible());
    EXPECT_EQ(timesOfSound("next.mp3", start).size(), 1u);
    EXPECT_TRUE(s->touchListener->isEnabled());
}

TEST_F(ShoppingTest, ALiftAwayFromTheLastMoveStillSendsTheProductBack) {
    random::seed(18);
    openScreen();
    Ref<Sprite> product = wishedOnShelf();
    Vec2 from = centreOf(product);
    h.down(from.x, from.y);
    // No move is sent, so the lift point matches neither the product nor its copy. The drag has to
    // end by its own state and not by what lies under the finger.
    h.frame();
    // The lift is reported far from where the finger was last seen.
    h.up(from.x + 300, from.y + 300);
    h.frame();
    EXPECT_EQ(s->dragIndex, -1);
    h.wait(0.5);
    EXPECT_TRUE(product->isVisible());
    EXPECT_TRUE(s->touchListener->isEnabled());
}

TEST_F(ShoppingTest, TheBackKeyEndsTheRun) {
    openScreen();
    // The device key ends the run, unlike the back button on the screen, which leads to the level
    // screen.
    h.backKey();
    h.frame();
    h.frame();
    EXPECT_TRUE(h.director().hasEnded());
}

}  // namespace
}  // namespace cradle::testing
