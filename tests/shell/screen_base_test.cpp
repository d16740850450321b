#include "shell/screen_base.hpp"

#include <gtest/gtest.h>

#include "engine/particles/particle_system.hpp"
#include "shell/level_screen.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace cradle {
namespace {

// Length of one harness frame; lifetimes below are checked one frame before their end and again at
// the end.
constexpr double kFrame = 1.0 / 60.0;

// A screen with nothing of its own that counts what its touch handlers hear and opens
// the toolkit's protected helpers to the tests.
class ProbeScreen : public ScreenBase {
  public:
    static Ref<ProbeScreen> create() { return createScreen<ProbeScreen>(); }

    using ScreenBase::shuttleHand;
    using ScreenBase::stopHand;

    int downs = 0, moves = 0, ups = 0;

  protected:
    ProbeScreen() : ScreenBase(traitsFor("Probe_Screen")) {}
    std::string backgroundImage() const override { return "Back_bg.png"; }
    void buildLayout() override {}
    void onTouchDown() override { ++downs; }
    void onTouchMove() override { ++moves; }
    void onTouchUp() override { ++ups; }
};

// The tolerance matches the tables, whose expected points are written to three decimals.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class ScreenBaseTest : public shell_test::ShellTest {
  protected:
    // Opens the stand-in of `className` on a fresh engine and returns it.
    Ref<ScreenBase> open(const std::string& className, Size window = {720, 1600}) {
        start(window);
        // These are EXPECT checks because a fatal gtest assertion cannot be used in a function
        // that returns a value. Callers assert on the returned screen before using it.
        EXPECT_TRUE(SceneManager::openByName(className));
        auto screen = runningScreen();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
};

// --- the mappings --------------------------------------------------------------------------

struct MappingCase {
    Size window;
    // Each coordinate takes its own factor. At 768 x 1024 these are 1.2 and 0.9014, so (100, 200)
    // becomes (120, 180.282).
    Vec2 perAxis;        // (100, 200) per-axis
    // Both coordinates take the smaller factor, then y is lifted on tall windows. At 720 x 1600, y
    // is 200 x 1.125 = 225 plus 90.704, which gives 315.704.
    Vec2 compress;       // (100, 200) compressed, activity screens
    // The level menu has the same scaling but other offsets. At 768 x 1024, x is 90.141 + 169.600
    // = 259.741, while at 720 x 1600 y stays at 225 with no lift.
    Vec2 levelCompress;  // (100, 200) compressed, level menu
};

// Expected points worked out by hand from the factors of each window.
const MappingCase kMappingCases[] = {
    // The design canvas: every mapping is the identity.
    {{640, 1136}, {100, 200}, {100, 200}, {100, 200}},
    // Wider: minFactor is yFactor, no offset on activity screens; the level menu pushes x
    // by (1.2 - 0.9014) x 568.
    {{768, 1024}, {120, 180.282f}, {90.141f, 180.282f}, {259.741f, 180.282f}},
    // Taller: minFactor is xFactor; activity screens lift y by (1.4085 - 1.125) x 320.
    {{720, 1600}, {112.5f, 281.690f}, {112.5f, 315.704f}, {112.5f, 225}},
    // Width 1024: the level menu adds 100 to y.
    {{1024, 1366}, {160, 240.493f}, {120.246f, 240.493f}, {346.046f, 340.493f}},
    // Height 768: the level menu adds 100 to y.
    {{1366, 768}, {213.438f, 135.211f}, {67.606f, 135.211f}, {895.931f, 235.211f}},
    // Neither width nor height is one of the four: no 100.
    {{1536, 2048}, {240, 360.563f}, {180.282f, 360.563f}, {519.482f, 360.563f}},
};

TEST_F(ScreenBaseTest, MappingsFollowTheFactorsOfTheWindow) {
    for (const MappingCase& c : kMappingCases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height);
        start(c.window);
        // Neither screen is put into a scene: the factors and mappings are usable as soon as
        // create returns. The engine must already have this row's window, since the factors depend
        // on it.
        auto activity = PlaceholderScreen::create("Hospital_Screen");
        auto menu = LevelScreen::create();
        ASSERT_NE(activity, nullptr);
        ASSERT_NE(menu, nullptr);

        const float xFactor = c.window.width / 640, yFactor = c.window.height / 1136;
        for (ScreenBase* screen : std::initializer_list<ScreenBase*>{activity.get(), menu.get()}) {
            EXPECT_FLOAT_EQ(screen->xFactor, xFactor);
            EXPECT_FLOAT_EQ(screen->yFactor, yFactor);
            EXPECT_FLOAT_EQ(screen->minFactor, std::min(xFactor, yFactor));
            // The per-axis mapping and the centre are the same for both kinds of screen; only the
            // compressed mapping differs, so that one is checked separately below.
            expectNear(screen->GetPositionMin({100, 200}), c.perAxis, "per-axis");
            expectNear(screen->windowCentre(), {c.window.width / 2, c.window.height / 2}, "centre");
        }
        expectNear(activity->GetPositionMinCompress({100, 200}), c.compress, "compress");
        expectNear(menu->GetPositionMinCompress({100, 200}), c.levelCompress, "level compress");
    }
}

// --- the common frame ----------------------------------------------------------------------

enum class HandPark { PerAxis, Compress };

// Holds just what varies between activity screens; everything else in the frame is checked with
// the same values for each row.
struct FrameCase {
    const char* screen;
    int overlayZOrder;
    HandPark handPark;
    // At 720 x 1600 the hand's scale is 0.7 x 1.125 = 0.7875 when this is true and plain 0.7 when
    // it is false.
    bool handScaledByMinFactor;
    // When false, the screen's keyListener must be null.
    bool listensForBackKey;
};

// Two rows stand out: MomEating_Screen has the low overlay and no back key, and Shopping_Screen is
// the one whose hand ignores minFactor.
const FrameCase kFrameCases[] = {
    {"MomEating_Screen", 100, HandPark::PerAxis, true, false},
    {"Shopping_Screen", 1000, HandPark::PerAxis, false, true},
    {"DressUp_Screen", 1000, HandPark::Compress, true, true},
    {"Hospital_Screen", 1000, HandPark::Compress, true, true},
    {"BabyCare_Screen", 1000, HandPark::Compress, true, true},
    {"BabyBath_Screen", 1000, HandPark::Compress, true, true},
    {"Baby_DressUp_Screen", 1000, HandPark::Compress, true, true},
    {"Baby_Sleeping_Screen", 1000, HandPark::Compress, true, true},
};

// Checks that the sprite is a direct child of the screen, so its position is in the screen's own
// coordinates, and that both scale axes and the draw order match.
void expectPlaced(const Ref<Sprite>& sprite, const ScreenBase& screen, Vec2 position, Vec2 scale,
                  int zOrder, const char* what) {
    ASSERT_NE(sprite, nullptr) << what;
    EXPECT_EQ(sprite->parent(), &screen) << what;
    expectNear(sprite->position(), position, what);
    EXPECT_NEAR(sprite->scaleX(), scale.x, 1e-5) << what;
    EXPECT_NEAR(sprite->scaleY(), scale.y, 1e-5) << what;
    EXPECT_EQ(sprite->localZOrder(), zOrder) << what;
}

TEST_F(ScreenBaseTest, EveryActivityScreenBuildsTheCommonFrame) {
    // 720 x 1600: xFactor 1.125 (the smaller), yFactor 1.4085.
    const Vec2 stretch{1.125f, 1600.0f / 1136};
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(c.screen);
        auto screen = open(c.screen);
        ASSERT_NE(screen, nullptr);

        expectPlaced(screen->background, *screen, {360, 800}, stretch, 0, "background");
        // The design point is (568, 1091), mapped per axis: 568 x 1.125 = 639 and 1091 x 1.4085 =
        // 1536.620.
        expectPlaced(screen->bannerPlaceholder, *screen, {639, 1536.620f}, stretch, 1000, "banner");
        EXPECT_EQ(screen->bannerPlaceholder->opacity(), 200);
        EXPECT_EQ(screen->bannerPlaceholder->imageName(), "BannerAds1.png");
        // Placed per axis from (45, 1001), but scaled by the smaller factor on both axes, so the
        // arrow keeps its proportions while the background stretches.
        expectPlaced(screen->backButton, *screen, {50.625f, 1409.859f}, {1.125f, 1.125f}, 100,
                     "back");
        EXPECT_TRUE(screen->backButton->isFlippedX());
        EXPECT_TRUE(screen->backButton->isVisible());
        EXPECT_EQ(screen->backButton->imageName(), "BT_Back.png");
        expectPlaced(screen->backOverlay, *screen, {360, 800}, stretch, c.overlayZOrder, "overlay");
        EXPECT_FALSE(screen->backOverlay->isVisible());
        EXPECT_EQ(screen->backOverlay->imageName(), "Back_bg.png");

        // Both parks start from the design point (1500, 200). 1500 x 1.125 = 1687.5 lies far
        // beyond the 720 wide window, so the hand waits outside it; only y depends on the mapping.
        const Vec2 handAt =
            c.handPark == HandPark::PerAxis ? Vec2{1687.5f, 281.690f} : Vec2{1687.5f, 315.704f};
        const float handScale = c.handScaledByMinFactor ? 0.7f * 1.125f : 0.7f;
        expectPlaced(screen->hand, *screen, handAt, {handScale, handScale}, 5001, "hand");
        EXPECT_FALSE(screen->hand->isVisible());
        EXPECT_EQ(screen->hand->imageName(), "Indication_Hand.png");

        EXPECT_EQ(screen->keyListener != nullptr, c.listensForBackKey);
        // No mark is needed, because open started a new engine and the trace holds this one build.
        // Exactly one banner call is allowed.
        EXPECT_EQ(harness->hostCalls(), std::vector<std::string>{"BannerShow_Header"});
    }
}

// --- touch ---------------------------------------------------------------------------------

TEST_F(ScreenBaseTest, TouchesWhileTouchIsOffAreDroppedNotKept) {
    Harness& h = start();
    auto probe = ProbeScreen::create();
    ASSERT_NE(probe, nullptr);
    SceneManager::go(probe, "Probe_Screen");

    // A normal tap first, to show that the handlers do count and to give touchPoint a known value
    // for the check below.
    h.tap(300, 300);
    h.frame();
    ASSERT_EQ(probe->downs, 1);
    ASSERT_EQ(probe->ups, 1);

    const size_t mark = h.mark();
    probe->TouchEnable(false);
    h.down(100, 100);
    h.move(120, 130);
    h.up(140, 150);
    // This frame runs with touch still off. The next one runs after it is on again, so a touch
    // that had been queued would show up there.
    h.frame();
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->moves, 0);
    EXPECT_EQ(probe->ups, 1);
    expectNear(probe->touchPoint, {300, 300}, "no handler ran");

    probe->TouchEnable(true);
    h.frame();
    // The sum is still the first tap's one down and one up.
    EXPECT_EQ(probe->downs + probe->moves + probe->ups, 2) << "dropped touches do not come later";

    // A move may come without its down (the finger went down while touch was off).
    h.move(210, 220);
    h.frame();
    EXPECT_EQ(probe->moves, 1);
    expectNear(probe->touchPoint, {210, 220}, "the move's point");

    // Each TouchEnable call leaves one trace event, off first and then on. The default of -1 makes
    // an event without the field fail.
    auto switches = h.eventsOf("touch", mark);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0].number("enabled", -1), 0);
    EXPECT_EQ(switches[1].number("enabled", -1), 1);
}

// --- sound ---------------------------------------------------------------------------------

TEST_F(ScreenBaseTest, EverySoundPlaysOnceAtPitchOnePanZeroAndGainOne) {
    auto screen = open("Hospital_Screen");
    ASSERT_NE(screen, nullptr);
    screen->CallSound("PlayButton.mp3");
    screen->RandomSound();
    auto menu = LevelScreen::create();
    ASSERT_NE(menu, nullptr);
    SceneManager::go(menu, "LevelScreen");
    harness->wait(0.6);  // the menu's jump sound
    tapOn(*menu->likeButton);
    harness->frame();

    int effects = 0;
    for (const AudioRequest& request : Audio::instance().history()) {
        // The history holds requests of other kinds too; only effects are held to these values.
        if (request.kind != AudioRequest::Kind::Effect) continue;
        SCOPED_TRACE(request.file);
        ++effects;
        EXPECT_FLOAT_EQ(request.pitch, 1.0f);
        EXPECT_FLOAT_EQ(request.pan, 0.0f);
        EXPECT_FLOAT_EQ(request.gain, 1.0f);
    }
    // One each from CallSound, RandomSound, the menu's jump sound and the tap on the like button.
    EXPECT_EQ(effects, 4);
}

// --- particles -----------------------------------------------------------------------------

enum class Variant { Partical, Long };

struct BurstCase {
    const char* screen;
    Variant variant;
    const char* file;
    int zOrder;
    // The lifetime depends on the screen as well as the file: ribbon_fall.plist lasts 2 s on
    // Shopping_Screen but 1 s on Hospital_Screen.
    double lifeSeconds;
};

// Ordinary bursts sit at 500, or 505 on MomEating_Screen; long ones sit at 1001, above the frame's
// overlay at 1000.
const BurstCase kBurstCases[] = {
    {"Shopping_Screen", Variant::Partical, "ribbon_fall.plist", 500, 2.0},
    {"Shopping_Screen", Variant::Partical, "sparkle.plist", 500, 1.0},
    {"MomEating_Screen", Variant::Partical, "ribbon_fall.plist", 505, 2.0},
    {"MomEating_Screen", Variant::Partical, "star2.plist", 505, 1.0},
    {"Hospital_Screen", Variant::Partical, "ribbon_fall.plist", 500, 1.0},
    {"DressUp_Screen", Variant::Partical, "ribbon_fall.plist", 500, 1.0},
    {"Hospital_Screen", Variant::Long, "sparkle.plist", 1001, 2.5},
    {"BabyCare_Screen", Variant::Long, "sparkle.plist", 1001, 3.5},
    {"BabyBath_Screen", Variant::Long, "sparkle.plist", 1001, 3.5},
};

TEST_F(ScreenBaseTest, BurstsSitOnTheScreenAndGoAfterTheirScreensLifetime) {
    for (const BurstCase& c : kBurstCases) {
        SCOPED_TRACE(testing::Message()
                     << c.screen << " " << c.file << (c.variant == Variant::Long ? " long" : ""));
        auto screen = open(c.screen);
        ASSERT_NE(screen, nullptr);
        const size_t mark = harness->mark();
        const Vec2 point{123, 456};  // already mapped by the caller: used as is
        if (c.variant == Variant::Partical)
            screen->CallPartical(point, c.file);
        else
            screen->CallParticalLong(point, c.file);

        // A strong reference, so the burst can still be asked for its parent after the screen has
        // removed it.
        Ref<ParticleSystem> burst = screen->particle;
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(shell_test::summary(*harness, mark, {"particle"}),
                  std::vector<std::string>{std::string("particle ") + c.file});
        EXPECT_EQ(burst->parent(), screen.get());
        EXPECT_EQ(burst->localZOrder(), c.zOrder);
        expectNear(burst->position(), point, "position");
        EXPECT_FLOAT_EQ(burst->scale(), screen->minFactor);
        EXPECT_TRUE(burst->isVisible());

        // For a 2 s burst this runs 119 frames, and the single frame after it is the 120th, on
        // which the burst must go.
        harness->wait(c.lifeSeconds - kFrame);
        EXPECT_EQ(burst->parent(), screen.get()) << "still there one frame before the end";
        harness->frame();
        EXPECT_EQ(burst->parent(), nullptr) << "removed after " << c.lifeSeconds << " s";
    }
}

TEST_F(ScreenBaseTest, ALaterBurstNeitherRemovesNorShortensAnEarlierOne) {
    auto screen = open("Shopping_Screen");
    ASSERT_NE(screen, nullptr);
    screen->CallPartical({10, 10}, "ribbon_fall.plist");
    // Must be taken before the second call, which makes the screen's particle field point to the
    // newer burst.
    Ref<ParticleSystem> ribbons = screen->particle;
    harness->wait(0.5);
    screen->CallPartical({20, 20}, "sparkle.plist");
    Ref<ParticleSystem> sparkle = screen->particle;
    ASSERT_NE(sparkle, ribbons) << "the screen names the latest";

    harness->wait(1.0);  // 1.5 s in: the sparkle's second is over
    EXPECT_EQ(sparkle->parent(), nullptr);
    EXPECT_EQ(ribbons->parent(), screen.get());
    // The ribbons still end 2 s after their own start, so each burst is timed separately and the
    // second call did not restart the first one's clock.
    harness->wait(0.5);  // 2 s in
    EXPECT_EQ(ribbons->parent(), nullptr);
}

struct KeptBurstCase {
    const char* screen;
    const char* variant;
    // The powder call takes no point, so this value is not passed on in that row.
    Vec2 given;
    // Only the water burst lands where it is told. The music burst is given (300, 300) but sits at
    // (40, 50), and the powder always goes to (5, 225) in its parent.
    Vec2 expectedPosition;
    int zOrder;
};

const KeptBurstCase kKeptBurstCases[] = {
    {"BabyCare_Screen", "powder", {300, 300}, {5, 225}, 1001},
    {"BabyBath_Screen", "water", {12, 34}, {12, 34}, 100},
    {"Baby_Sleeping_Screen", "music", {300, 300}, {40, 50}, 1001},
};

TEST_F(ScreenBaseTest, SpriteBurstsSitInTheirParentUnscaledAndStay) {
    for (const KeptBurstCase& c : kKeptBurstCases) {
        SCOPED_TRACE(c.variant);
        auto screen = open(c.screen);
        ASSERT_NE(screen, nullptr);
        auto parent = Sprite::create("Back_bg.png");
        // A parent scale other than 1 shows that the burst's own scale stays 1 and is not adjusted
        // for the parent or the window.
        parent->setScale(2);
        screen->addChild(parent, 7);

        const std::string variant = c.variant;
        if (variant == "powder")
            screen->CallParticalPowder(parent, "powder.plist");
        else if (variant == "water")
            screen->CallParticalWater(parent, c.given, "PWShowerPar.plist");
        else
            screen->CallParticalMusic(parent, c.given, "Music_Notes.plist");

        Ref<ParticleSystem> burst = screen->particle;
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->parent(), parent.get());
        EXPECT_EQ(burst->localZOrder(), c.zOrder);
        expectNear(burst->position(), c.expectedPosition, "position in the parent");
        EXPECT_FLOAT_EQ(burst->scale(), 1.0f);

        // Far past the longest timed burst in the table above, 3.5 s, so a removal timer of that
        // kind would have run out.
        harness->wait(20);
        EXPECT_EQ(burst->parent(), parent.get()) << "never removed by the toolkit";
    }
}

TEST_F(ScreenBaseTest, PowderShowsForTwoAndAHalfSecondsThenHidesForOneForever) {
    auto screen = open("BabyCare_Screen");
    ASSERT_NE(screen, nullptr);
    auto parent = Sprite::create("Back_bg.png");
    screen->addChild(parent);
    screen->CallParticalPowder(parent, "powder.plist");
    Ref<ParticleSystem> powder = screen->particle;

    // Frames since the call, and whether the powder shows after them.
    const std::pair<int, bool> kSteps[] = {
        {1, true},   {149, true},  {150, false}, {209, false}, {210, true},
        {359, true}, {360, false}, {419, false}, {420, true},
    };
    int framesSoFar = 0;
    for (const auto& [frames, shown] : kSteps) {
        // Counts in the table are totals since the call, so each row only runs the frames still
        // missing and the rows must stay in ascending order. One cycle is 150 frames shown plus 60
        // hidden, 210 in all, so the second one hides at 210 + 150 = 360 and shows again at 420.
        while (framesSoFar < frames) {
            harness->frame();
            ++framesSoFar;
        }
        EXPECT_EQ(powder->isVisible(), shown) << "after " << frames << " frames";
    }
}

// --- the hand ------------------------------------------------------------------------------

TEST_F(ScreenBaseTest, TheHandShuttlesBetweenTwoPointsUntilStopped) {
    Harness& h = start();
    auto probe = ProbeScreen::create();
    ASSERT_NE(probe, nullptr);
    SceneManager::go(probe, "Probe_Screen");

    // The duration is for one leg, so there and back takes 1 s. The last argument flips the hand.
    probe->shuttleHand({100, 100}, {300, 200}, 0.5, true);
    EXPECT_TRUE(probe->hand->isVisible());
    EXPECT_TRUE(probe->hand->isFlippedX());
    expectNear(probe->hand->position(), {100, 100}, "start");
    h.wait(0.5);
    expectNear(probe->hand->position(), {300, 200}, "there");
    h.wait(0.5);
    expectNear(probe->hand->position(), {100, 100}, "back");
    // Half of a 0.5 s leg, which puts the hand midway between (100, 100) and (300, 200).
    h.wait(0.25);
    expectNear(probe->hand->position(), {200, 150}, "on its way again");

    probe->stopHand();
    // Read after stopHand, so the later comparison shows that hiding the hand does not send it
    // back to its start or its parking place.
    const Vec2 stoppedAt = probe->hand->position();
    h.wait(1.0);
    EXPECT_FALSE(probe->hand->isVisible());
    EXPECT_FALSE(probe->hand->isFlippedX());
    EXPECT_EQ(probe->hand->numberOfRunningActions(), 0);
    expectNear(probe->hand->position(), stoppedAt, "stays where it stopped");
}

}  // namespace
}  // namespace cradle
