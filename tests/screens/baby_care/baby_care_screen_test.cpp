// The baby-care screen, played through touches in game time.
#include "screens/baby_care/baby_care_screen.hpp"

#include <functional>

#include "engine/particles/particle_system.hpp"
#include "screens/baby_bath/baby_bath_screen.hpp"
#include "screens/baby_care/baby_care_layout.hpp"
#include "tests/screens/screen_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace care_step;

// Event times below are compared within two of these frames, because input is handled and recorded
// at frame boundaries, so an event can land slightly after the moment a test computes.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kPraises[] = {"woow_01.mp3",      "Excellent.mp3", "thatsGreat.mp3", "awesome1.mp3",
                                    "excellent_01.mp3", "fantastic.mp3", "good_job_01.mp3", "nice.mp3",
                                    "Awesome.mp3",      "perfect-04.mp3", "Superb.mp3",    "well_done_01.mp3"};

// The comparison is exact and case-sensitive, which matters because the list holds near-twins such
// as "Excellent.mp3" and "excellent_01.mp3", or "awesome1.mp3" and "Awesome.mp3". A praise file
// missing from the list is simply not recognised, and the praise test would then fail to find it.
bool isPraise(const std::string& file) {
    for (const char* praise : kPraises)
        if (file == praise) return true;
    return false;
}

class BabyCareTest : public ScreenFixture {
protected:
    // The window size is set before the screen opens, because the screen's scale factors and
    // positions depend on it. The method may be called again within one test, which replaces `s`.
    // Its assertion returns from this helper alone, so a caller that must stop has to check for a
    // fatal failure itself.
    void openScreen(Size window = {640, 1136}) {
        h.director().setWinSize(window);
        s = open<BabyCare_Screen>("BabyCare_Screen");
        ASSERT_TRUE(s);
        h.frame();
    }

    // Frames until `done` holds (at most `seconds` of game time); whether it did.
    bool waitFor(const std::function<bool()>& done, double seconds = 20) {
        // The condition is tested before each frame, so one that already holds costs no game time,
        // and once more after the last frame. The default 20 seconds means at most 1200 frames.
        for (int frames = 0; frames < static_cast<int>(seconds * 60); ++frames) {
            if (done()) return true;
            h.frame();
        }
        return done();
    }
    // Until the step waits for the player: `step` entered and touch on again.
    void waitForTurn(int step) {
        // Both conditions are needed. A step number can change while its tool is still sliding in
        // with touch off: after the choice, washing begins at 0.9 s but touch returns about 1.9 s
        // later, and a tap made in between would be lost.
        ASSERT_TRUE(waitFor([&] { return Tool_Index == step && s->touchListener->isEnabled(); }))
            << "stuck in step " << Tool_Index << " waiting for " << step;
    }

    // `moves` move events, one per frame, going back and forth across `node`'s centre.
    void rubAt(Vec2 centre, int moves) {
        // The press itself does not count as a rub, so `moves` is exactly the number of rubs made:
        // 10 moves take 30 off the drops' opacity at 3 per move. A frame runs after each move so
        // that the moves are handled one by one, and the finger stays within 10 points of the
        // centre.
        h.down(centre.x, centre.y);
        for (int i = 0; i < moves; ++i) {
            float dx = (i % 2 == 0) ? -10.0f : 10.0f;
            h.move(centre.x + dx, centre.y);
            h.frame();
        }
        h.up(centre.x, centre.y);
        h.frame();
    }
    void rubOver(const Ref<Node>& node, int moves) { rubAt(centreOf(node), moves); }
    void dragTo(const Ref<Node>& from, Vec2 to) { dragBetween(centreOf(from), to); }

    // One player turn: what the child does in the step waiting now, and the wait until
    // the next step waits.
    void playStep(bool girl = false) {
        // The branch is picked by the running step, not by a script, so the method works from
        // wherever the screen stands. Turns whose last touch changes the step at once, such as
        // dropping the diaper or fastening the second tab, end without a wait. `girl` matters in
        // the choice alone, since later steps follow the baby already chosen.
        switch (Tool_Index) {
            case kChoice:
                tapOn(girl ? s->girlPanel : s->boyPanel);
                waitForTurn(kWashing);
                break;
            case kWashing:
                tapOn(s->sponge);
                // The sponge has to be picked by the tap before rubbing counts. This one call must
                // reach the limit by itself, because the wait that follows makes no further moves
                // and would run out with drops still left.
                rubOver(s->bodyArea, care_layout::kRubsToClean);
                waitForTurn(kFace);
                break;
            case kFace:
                // The towel lies hidden on its kit.
                tapAt(centreOf(s->towel));
                rubOver(s->faceArea, care_layout::kRubsToClean);
                waitForTurn(kDirtyDiaper);
                break;
            case kDirtyDiaper:
                tapOn(s->dirtyDiaper);
                waitForTurn(kChooseDiaper);
                break;
            case kChooseDiaper:
                // The tap makes the draggable copy and selects the design; the drag then starts
                // from the same icon's centre and drops it on the mark. Index 2 is the third
                // design.
                tapOn(s->choiceIcons[2]);
                dragTo(s->choiceIcons[2], centreOf(s->diaperMark));
                break;
            case kTabs:
                tapOn(s->tabTargetLeft);
                tapOn(s->tabTargetRight);
                break;
            case kDiaperOn:
                // The button appears 2 s after the step starts, so 3 s leaves a margin while still
                // failing quickly if it does not come.
                ASSERT_TRUE(waitFor([&] { return s->nextButton->isVisible(); }, 3));
                tapOn(s->nextButton);
                waitForTurn(kChooseToy);
                break;
            case kChooseToy:
                tapOn(s->choiceIcons[1]);
                dragTo(s->choiceIcons[1], centreOf(s->toyInMouth));
                break;
            case kToyGiven:
                ASSERT_TRUE(waitFor([&] { return s->nextButton->isVisible(); }, 3));
                tapOn(s->nextButton);
                waitForTurn(kPowder);
                break;
            case kPowder:
                dragTo(s->powderBox, centreOf(s->bodyArea));
                waitForTurn(kStethoscope);
                break;
            case kStethoscope:
                tapOn(s->stethoscope);
                waitForTurn(kEyeCheckTool);
                break;
            case kEyeCheckTool:
                dragTo(s->eyeCheckTool, centreOf(s->faceArea));
                waitForTurn(kSyrupBottle);
                break;
            case kSyrupBottle:
                tapOn(s->syrupBottle);
                waitForTurn(kSpoon);
                break;
            case kSpoon:
                // The spoon's square lies 120 left of and 20 below the finger (times
                // `minFactor`).
                dragTo(s->spoon, centreOf(s->faceArea) + Vec2(120, 20) * s->minFactor);
                waitForTurn(kMilkBottle);
                break;
            case kMilkBottle:
                // The bottle's square lies 60 above the finger (times `minFactor`).
                dragTo(s->milkBottle, centreOf(s->faceArea) - Vec2(0, 60) * s->minFactor);
                waitForTurn(kWrapping);
                break;
            case kWrapping:
                // In this step two helper sprites from earlier steps serve as tap targets:
                // `fingerProxy` marks the baby's left wrap and `faceArea` the right one. The
                // second tap enters the wrapped step at once, so no wait follows.
                tapOn(s->fingerProxy);
                tapOn(s->faceArea);
                break;
            case kWrapped:
                ASSERT_TRUE(waitFor([&] { return s->nextButton->isVisible(); }, 3));
                tapOn(s->nextButton);
                break;
            case kWeighing:
                // Weighing needs a longer limit than the other next buttons: the read-out starts
                // after 3 s, and its longest count, to 20, takes another 19 × 0.2 = 3.8 s before
                // the ending can begin.
                ASSERT_TRUE(waitFor([&] { return s->nextButton->isVisible(); }, 12));
                tapOn(s->nextButton);
                // The scene switch takes effect on the next frame. After this turn the bath is
                // running, which `playTo` would report as a failure, so weighing is the last step
                // it can be asked for.
                h.frame();
                break;
            default:
                FAIL() << "no turn in step " << Tool_Index;
        }
    }
    void playTo(int step, bool girl = false) {
        // Play goes forward alone, from the current step to one that waits for the player. Passing
        // steps such as `kWashed` are over before a turn returns and cannot be targets. The limit
        // of 30 turns ends the loop if the step does not come, and the final assertion then
        // reports where play stopped.
        for (int turns = 0; Tool_Index != step && turns < 30; ++turns) {
            ASSERT_NO_FATAL_FAILURE(playStep(girl));
            ASSERT_EQ(h.sceneName(), "BabyCare_Screen");
        }
        ASSERT_EQ(Tool_Index, step);
    }

    // The opacities of drops, all equal while they fade together.
    static std::vector<int> opacities(std::span<const Ref<Sprite>> drops) {
        // One value per drop is returned rather than a single shared one, so that comparing with
        // `std::vector<int>(10, 225)` checks the number of drops and their even fading together.
        std::vector<int> values;
        for (const Ref<Sprite>& drop : drops) values.push_back(drop->opacity());
        return values;
    }
    bool isParked(const Ref<Sprite>& square) {
        // Parked squares are moved far off the screen so that they cannot meet any target. On a
        // 640-wide window the limit is x = 6400, well beyond any place a finger can reach.
        return square->position().x > h.director().winSize().width * 10;
    }

    // This is replaced each time a screen is opened. Sprites taken from an earlier screen do not
    // belong to the new one, so helpers that open several windows read them again through `s`.
    Ref<BabyCare_Screen> s;
};

// --- a whole visit -------------------------------------------------------------------------

struct VisitCase {
    const char* name;
    Size window;
    bool girl;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in its
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const VisitCase& c, std::ostream* os) { *os << c.name; }
};

// The leading `::` is required: inside `cradle::testing` a plain `testing` would name this
// namespace and not GoogleTest's.
class BabyCareVisitTest : public BabyCareTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(BabyCareVisitTest, PlaysEveryStepByTouchesAndOpensTheBathWithTheChosenBaby) {
    const VisitCase& visit = GetParam();
    openScreen(visit.window);
    // The scale stops at 16 + 3 = 19: "2.9".
    random::queueCrand(3);
    // Steps are noted after each turn and repeats are dropped, so the list holds the steps that
    // waited for the player. Those that run by themselves in between, such as `kWashed` or
    // `kPowdered`, do not appear in it.
    std::vector<int> seen{Tool_Index};
    auto noteStep = [&] {
        if (seen.back() != Tool_Index) seen.push_back(Tool_Index);
    };
    while (Tool_Index != kWeighing) {
        ASSERT_NO_FATAL_FAILURE(playStep(visit.girl));
        noteStep();
        ASSERT_EQ(h.sceneName(), "BabyCare_Screen");
        if (Tool_Index == kWashing) {
            EXPECT_EQ(s->babyHead->imageName(), visit.girl ? "Baby_Care_GirlsHead.png" : "Baby_Care_BoyHead.png");
            EXPECT_EQ(s->babyHair->imageName(), visit.girl ? "Baby_Care_Girl_hair.png" : "Baby_Care_boy_hair.png");
        }
    }
    // The side wrapped last shows the whole wrap.
    EXPECT_EQ(s->coverRight->imageName(), visit.girl ? "Baby_Care_girl_cloth.png" : "Baby_Care_boy_cloth.png");
    EXPECT_FALSE(s->coverLeft->isVisible());
    ASSERT_TRUE(waitFor([&] { return s->nextButton->isVisible(); }, 12));
    EXPECT_EQ(s->weightLabel->string(), "2.9");
    EXPECT_EQ(s->nextButton->position(), s->GetPositionMin({595, 110}));
    // The steps the player waited in, in the order of the table.
    EXPECT_EQ(seen, (std::vector<int>{kChoice, kWashing, kFace, kDirtyDiaper, kChooseDiaper, kTabs, kDiaperOn,
                                      kChooseToy, kToyGiven, kPowder, kStethoscope, kEyeCheckTool, kSyrupBottle,
                                      kSpoon, kMilkBottle, kWrapping, kWrapped, kWeighing}));

    size_t before = h.mark();
    // The mark taken just before this tap limits the leaving order to what the tap causes. The
    // switch needs one more frame, and the bath is then built for the child stored in
    // `Child_Index`, 1 for the boy and 2 for the girl, which is why that global must survive the
    // change of screen.
    tapOn(s->nextButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "BabyBath_Screen");
    // The bath is built between the switch and the interstitial; its baby waves with a cry.
    EXPECT_EQ(leavingOrder(before), (std::vector<std::string>{"stop_effects", "sound PlayButton.mp3",
                                                              "sound babyCry1.mp3", "IntertialCall"}));
    EXPECT_EQ(Child_Index, visit.girl ? 2 : 1);
    // The bath shows the chosen baby's hair.
    auto bath = std::dynamic_pointer_cast<BabyBath_Screen>(h.director().runningScene()->children().front());
    ASSERT_TRUE(bath);
    EXPECT_EQ(bath->babyHair->imageName(), visit.girl ? "Baby_Bath_girl_hair.png" : "Baby_Bath_boy_hair.png");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, BabyCareVisitTest,
    ::testing::Values(VisitCase{"BoyAt640x1136", {640, 1136}, false}, VisitCase{"GirlAt640x1136", {640, 1136}, true},
                      VisitCase{"BoyAt720x1600", {720, 1600}, false}, VisitCase{"GirlAt720x1600", {720, 1600}, true},
                      VisitCase{"BoyAt768x1024", {768, 1024}, false}, VisitCase{"GirlAt768x1024", {768, 1024}, true},
                      VisitCase{"BoyAt1080x2340", {1080, 2340}, false}, VisitCase{"GirlAt1536x2048", {1536, 2048}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// On every window shape the hand stands where it stands on the design's, seen from the
// picture it shows: its offset from that picture, taken back to design points the way the
// picture is mapped (divided by `minFactor` for the baby and the compress tools, by
// `xFactor` and `yFactor` for the tools on the per-axis bar), is the design's. A hint point
// mapped another way than its picture moves away from it on any other shape.
struct HintCase {
    // The picture is held as a pointer to a member, not as a sprite, because one case is measured
    // on several freshly opened screens and must find its picture on the one now running.
    const char* name;
    int step;
    Ref<Sprite> BabyCare_Screen::*picture;
    Mapping pictureMapping;
    bool atEnd;  // the hand's far end (else where it starts)
};

class BabyCareHintTest : public BabyCareTest {
protected:
    // The hand's offset from the picture in the step, in design points.
    Vec2 designOffset(const HintCase& c, Size window) {
        // Random values left queued by an earlier run are dropped first, so that each window is
        // played under the same conditions.
        random::clearQueued();
        openScreen(window);
        playTo(c.step);
        // Assertions inside `openScreen` and `playTo` return from those helpers alone, and this
        // method returns a value, so it cannot use ASSERT macros itself. It gives back a zero
        // offset instead, and the caller checks for the failure before using the number.
        if (::testing::Test::HasFatalFailure()) return {};
        EXPECT_TRUE(waitFor([&] { return s->shownHint().has_value(); }, 5)) << c.name;
        auto hint = s->shownHint();
        if (!hint) return {};
        // The pointer to member is applied to the current screen. The offset is measured in window
        // points and then divided by the scale the picture was placed with: 90 points across at an
        // `xFactor` of 1.125 become 80 design points. Dividing by the wrong factor would make a
        // correctly placed hand look shifted.
        Vec2 offset = (c.atEnd ? hint->to : hint->from) - centreOf((*s).*c.picture);
        if (c.pictureMapping == Mapping::PerAxis) return {offset.x / s->xFactor, offset.y / s->yFactor};
        return offset * (1 / s->minFactor);
    }
};

TEST_F(BabyCareHintTest, TheHandKeepsItsPlaceBesideThePictureOnEveryWindowShape) {
    // Dragged tools have two rows: the hand's start is measured from the tool, and its end from
    // the part of the baby it leads to. The two can be mapped differently, as with the powder box,
    // which is placed per axis while the baby's chest uses the compress mapping.
    const HintCase cases[] = {
        {"dirty diaper", kDirtyDiaper, &BabyCare_Screen::dirtyDiaper, Mapping::Compress, false},
        {"clean diaper onto the baby", kChooseDiaper, &BabyCare_Screen::diaperMark, Mapping::Compress, true},
        {"stethoscope", kStethoscope, &BabyCare_Screen::stethoscope, Mapping::Compress, false},
        {"eye check tool", kEyeCheckTool, &BabyCare_Screen::eyeCheckTool, Mapping::PerAxis, false},
        {"eye check at the face", kEyeCheckTool, &BabyCare_Screen::babyHead, Mapping::Compress, true},
        {"powder box", kPowder, &BabyCare_Screen::powderBox, Mapping::PerAxis, false},
        {"powder onto the baby", kPowder, &BabyCare_Screen::babyChest, Mapping::Compress, true},
        {"milk bottle", kMilkBottle, &BabyCare_Screen::milkBottle, Mapping::PerAxis, false},
        {"milk to the mouth", kMilkBottle, &BabyCare_Screen::babyHead, Mapping::Compress, true},
    };
    const Size shapes[] = {{720, 1600}, {1080, 2340}, {768, 1024}, {1536, 2048}};
    for (const HintCase& c : cases) {
        // The design window is measured first and serves as the reference, so no expected offsets
        // are written down. Moving a hint on purpose keeps this test passing as long as the hint
        // moves with its picture on each shape.
        Vec2 design = designOffset(c, {640, 1136});
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        for (Size shape : shapes) {
            Vec2 offset = designOffset(c, shape);
            ASSERT_FALSE(HasFatalFailure()) << c.name;
            EXPECT_NEAR(offset.x, design.x, 1.5f) << c.name << " at " << shape.width << "x" << shape.height;
            EXPECT_NEAR(offset.y, design.y, 1.5f) << c.name << " at " << shape.width << "x" << shape.height;
        }
    }
}

TEST_F(BabyCareTest, TheStepTableListsTheChainInOrderOfPlay) {
    openScreen();
    // The numbers are not consecutive: 11 is followed by 13, and 16 by 18. The next step therefore
    // has to be taken from the chain and cannot be found by adding one.
    EXPECT_EQ(s->steps.chain(), (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15,
                                                  16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
}

// --- the choice ----------------------------------------------------------------------------

TEST_F(BabyCareTest, ChoosingPulsesThePanelWithTouchOffThenBuildsTheCareSceneAndBringsTheSponge) {
    openScreen();
    EXPECT_EQ(Tool_Index, kChoice);
    size_t before = h.mark();
    tapOn(s->boyPanel);
    EXPECT_EQ(Child_Index, 1);
    EXPECT_FALSE(s->touchListener->isEnabled());
    // Switching touch off must be the first thing the tap causes, so that a second tap during the
    // pulse cannot choose again.
    EXPECT_EQ(eventNames(before).front(), "touch");
    h.wait(0.85);
    // A null `babyTrolley` shows that the care scene has not been built yet. The two waits stop at
    // about 0.85 and 0.95 s, on either side of the 0.9 s pulse.
    EXPECT_FALSE(s->babyTrolley);
    h.wait(0.1);
    ASSERT_TRUE(s->babyTrolley);
    EXPECT_EQ(Tool_Index, kWashing);
    EXPECT_FALSE(s->boyPanel->isVisible());
    EXPECT_FALSE(s->girlPanel->isVisible());
    EXPECT_EQ(s->background->imageName(), "Baby_Care_babycare_bg.png");
    ASSERT_EQ(timesOfSound("babytalk2.mp3", before).size(), 1u);
    EXPECT_NEAR(timesOfSound("babytalk2.mp3", before)[0] - h.events()[before].time, 0.9, 2 * kFrame);
    // The sponge waits 1 s, then slides in for 0.9 s; only then is touch on again.
    h.wait(1.8);
    // About 2.75 s have passed since the tap. The pulse (0.9), the pause (1.0) and the slide (0.9)
    // add up to 2.8 s, so touch must still be off here and on after the next 0.15 s.
    EXPECT_FALSE(s->touchListener->isEnabled());
    h.wait(0.15);
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_EQ(s->sponge->position(), s->GetPositionMin({320, 150}));
    EXPECT_TRUE(s->hand->isVisible());
}

TEST_F(BabyCareTest, TheGirlsPictureAbovePanelChoosesTheGirl) {
    openScreen();
    // The child's picture stands out above its panel's box.
    Rect panelBox = s->girlPanel->boundingBox();
    Vec2 aboveThePanel = s->girlPanel->convertToWorldSpace({215, 315});
    // This checks the test's own premise. If the point lay inside the panel's box, the tap would
    // choose the girl anyway and would prove nothing about the picture above it.
    ASSERT_FALSE(panelBox.containsPoint(aboveThePanel));
    tapAt(aboveThePanel);
    EXPECT_EQ(Child_Index, 2);
    h.wait(1.0);
    EXPECT_EQ(s->babyHead->imageName(), "Baby_Care_GirlsHead.png");
}

TEST_F(BabyCareTest, TheBackButtonLeavesFromTheChoiceWithoutChoosing) {
    openScreen();
    // The global is given a known value first, so that the last check can tell a choice left alone
    // from one overwritten by the back button.
    Child_Index = 1;
    size_t before = h.mark();
    tapOn(s->backButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_EQ(leavingOrder(before), (std::vector<std::string>{"stop_effects", "sound PlayButton.mp3", "IntertialCall"}));
    EXPECT_EQ(Child_Index, 1);
}

// --- washing and the face ------------------------------------------------------------------

TEST_F(BabyCareTest, EveryMoveOverTheBodyFadesAllTenDropsByThreeAndTheEightyFourthEndsTheWashing) {
    openScreen();
    playTo(kWashing);
    tapOn(s->sponge);
    EXPECT_EQ(s->sponge->tag(), 2);
    rubOver(s->bodyArea, 10);
    // Ten moves at 3 each leave 255 − 30 = 225 on the ten body drops. The face drops stay at 255,
    // because each area is cleaned in its own step.
    EXPECT_EQ(opacities(s->bodyDrops), std::vector<int>(10, 255 - 30));
    EXPECT_EQ(s->faceDrops[0]->opacity(), 255);

    // Moves off the body change nothing, however many.
    Vec2 away = centreOf(s->bodyArea) + Vec2(0, -400 * s->minFactor);
    // The finger is pressed 400 design points below the body, as y grows upwards. The sponge is
    // still picked here, so it is the place of the moves, and not the tool's state, that keeps
    // them from counting.
    h.down(away.x, away.y);
    for (int i = 0; i < 20; ++i) {
        h.move(away.x + i, away.y);
        h.frame();
    }
    h.up(away.x, away.y);
    h.frame();
    EXPECT_EQ(s->bodyDrops[9]->opacity(), 255 - 30);

    // Lifting the finger keeps the sponge picked: it jumps to the next move anywhere.
    rubOver(s->bodyArea, 73);
    // With the first ten, 83 moves have been made: 255 − 249 = 6, and the washing goes on. The
    // next one brings the drops to 3 and ends it, so the step finishes with a faint trace left and
    // not at zero.
    EXPECT_EQ(Tool_Index, kWashing);
    EXPECT_EQ(s->bodyDrops[9]->opacity(), 6);
    size_t before = h.mark();
    rubOver(s->bodyArea, 1);
    EXPECT_EQ(Tool_Index, kWashed);
    EXPECT_EQ(opacities(s->bodyDrops), std::vector<int>(10, 3));
    EXPECT_EQ(s->sponge->tag(), 3);
    EXPECT_EQ(timesOfSound("completion.mp3", before).size(), 1u);
    ASSERT_TRUE(s->particle);
    EXPECT_EQ(s->particle->position(), s->bodyArea->position());
}

TEST_F(BabyCareTest, TheBabyCriesAndCalmsEveryThreeSecondsWhileWashing) {
    openScreen();
    playTo(kWashing);
    size_t before = h.mark();
    double pickedAt = h.director().time();
    tapOn(s->sponge);
    EXPECT_EQ(s->babyLips->imageName(), "Baby_Care_lip_2.png");
    // Changes fall at 0, 3 and 6 s after the pick, starting with crying. Stopping at 6.5 s catches
    // two cries and one calm spell.
    h.wait(6.5);
    auto cries = timesOfSound("crying-10.mp3", before);
    auto calms = timesOfSound("babycleaning.mp3", before);
    ASSERT_EQ(cries.size(), 2u);
    ASSERT_EQ(calms.size(), 1u);
    EXPECT_NEAR(cries[0] - pickedAt, 0, 2 * kFrame);
    EXPECT_NEAR(calms[0] - pickedAt, 3, 2 * kFrame);
    EXPECT_NEAR(cries[1] - pickedAt, 6, 2 * kFrame);
    // 2.5 s after each change the lips calm down.
    EXPECT_EQ(s->babyLips->imageName(), "Baby_Care_lip_2.png");
    // This reaches 8.6 s, just past 6 + 2.5 = 8.5 s when the lips calm after the second cry, and
    // before the next change at 9 s.
    h.wait(2.1);
    EXPECT_EQ(s->babyLips->imageName(), "Baby_Care_lip_1.png");
}

// The finger square stayed where the sponge left it, and every move counted while it met
// the face, whether or not the towel was picked: the face could be wiped without it.
TEST_F(BabyCareTest, TheFaceIsWipedOnlyWithTheTowelPicked) {
    openScreen();
    playTo(kWashing);
    tapOn(s->sponge);
    // The washing ends high on the body, where the square also meets the face.
    Vec2 highOnTheBody = centreOf(s->bodyArea) + Vec2(0, 70 * s->minFactor);
    // The full number of rubs is made at a spot where the finger square touches the body and the
    // face at once. This is the hardest starting point for the next step, which must not inherit
    // that contact.
    rubAt(highOnTheBody, care_layout::kRubsToClean);
    ASSERT_EQ(Tool_Index, kWashed);
    waitForTurn(kFace);
    EXPECT_TRUE(isParked(s->fingerProxy));
    rubAt(centreOf(s->bodyArea) - Vec2(0, 300 * s->minFactor), 100);
    // A hundred moves are more than the 84 that finish a wipe, so if moves without the towel
    // counted at all, the drops would have faded and the step would have ended.
    rubOver(s->faceArea, 100);
    EXPECT_EQ(Tool_Index, kFace);
    EXPECT_EQ(opacities(s->faceDrops), std::vector<int>(4, 255));
    EXPECT_FALSE(s->towel->isVisible());

    // The towel is still hidden, so the tap is aimed at its coordinates. Picking it makes it
    // visible, and from then on the same rubbing counts.
    tapAt(centreOf(s->towel));
    EXPECT_TRUE(s->towel->isVisible());
    rubOver(s->faceArea, care_layout::kRubsToClean);
    EXPECT_EQ(Tool_Index, kFaceWiped);
}

TEST_F(BabyCareTest, EachStepStartRemovesThePreviousToolsAndParksTheSquares) {
    openScreen();
    playTo(kFace);
    // This copy of the reference keeps the sprite alive after the screen lets go of it, so its
    // parent and visibility can still be examined.
    Ref<Sprite> sponge = s->sponge;
    EXPECT_EQ(sponge->parent(), nullptr);
    EXPECT_FALSE(sponge->isVisible());
    // Removing a tool also drops its picture from the texture cache. The napkin kit belongs to the
    // step now waiting, so it must still be in the scene.
    EXPECT_FALSE(TextureCache::instance().contains("Baby_Care_spunch_towl.png"));
    EXPECT_NE(s->napkinKit->parent(), nullptr);
    playTo(kDirtyDiaper);
    EXPECT_EQ(s->towel->parent(), nullptr);
    EXPECT_TRUE(s->removableSprites.empty());
}

// --- the diaper ----------------------------------------------------------------------------

TEST_F(BabyCareTest, ASecondDiaperIconReplacesTheFirstCopyAndTheLastChoiceIsPutOn) {
    openScreen();
    playTo(kChooseDiaper);
    tapOn(s->choiceIcons[0]);
    // The first copy has to be kept here, because the next tap puts a new sprite into `dragCopy`.
    Ref<Sprite> firstCopy = s->dragCopy;
    tapOn(s->choiceIcons[3]);
    EXPECT_EQ(firstCopy->parent(), nullptr);
    ASSERT_EQ(s->dragCopies.size(), 1u);
    EXPECT_EQ(s->dragCopies[0]->imageName(), "Baby_Care_diper_04_1.png");
    EXPECT_EQ(s->choiceIcons[0]->tag(), 2);
    EXPECT_EQ(s->choiceIcons[3]->tag(), 2);
    // The counter holds the chosen design, counted from 1: icon index 3 gives 4, which matches the
    // `04` in the picture names. Had the repeated tap on icon 0 been accepted, it would have
    // become 1.
    EXPECT_EQ(s->careCounter, 4);
    // A tapped icon cannot be tapped again in this step.
    tapOn(s->choiceIcons[0]);
    EXPECT_EQ(s->careCounter, 4);

    dragTo(s->choiceIcons[3], centreOf(s->diaperMark));
    EXPECT_EQ(Tool_Index, kTabs);
    EXPECT_FALSE(s->dragCopy->isVisible());
    EXPECT_FALSE(s->diaperMark->isVisible());
    EXPECT_EQ(s->diaperFront->imageName(), "Baby_Care_diper_04_1.png");
    EXPECT_EQ(s->diaperLeftTab->imageName(), "Baby_Care_diper_04_2.png");
    EXPECT_EQ(s->diaperRightTab->imageName(), "Baby_Care_diper_04_3.png");
    EXPECT_TRUE(s->diaperLeftTab->isVisible());
    EXPECT_TRUE(s->hand->isFlippedX());
}

struct TabCase {
    const char* name;
    bool leftFirst;
    friend void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }
};

class BabyCareTabTest : public BabyCareTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(BabyCareTabTest, BothTabsInEitherOrderPutTheDiaperOnAndTheNextButtonFollows) {
    openScreen();
    playTo(kTabs);
    Ref<Sprite> first = GetParam().leftFirst ? s->tabTargetLeft : s->tabTargetRight;
    Ref<Sprite> second = GetParam().leftFirst ? s->tabTargetRight : s->tabTargetLeft;
    tapOn(first);
    EXPECT_EQ(Tool_Index, kTabs);
    // The piece on the tapped side appears while the other stays hidden, so the tabs are tracked
    // separately and the step ends once both are fastened.
    EXPECT_EQ(s->leftPiece->isVisible(), GetParam().leftFirst);
    EXPECT_EQ(s->rightPiece->isVisible(), !GetParam().leftFirst);
    // The hint points at the tab still open.
    EXPECT_EQ(s->hand->isFlippedX(), !GetParam().leftFirst);
    // A second tap on the fastened tab does nothing.
    size_t before = h.mark();
    tapAt(centreOf(first));
    // An ignored tap makes no sound. Without this check a double tap on one tab could pass for the
    // second fastening and end the step with the other tab still open.
    EXPECT_TRUE(h.sounds(before).empty());

    tapOn(second);
    EXPECT_EQ(Tool_Index, kDiaperOn);
    EXPECT_TRUE(s->leftPiece->isVisible());
    EXPECT_TRUE(s->rightPiece->isVisible());
    EXPECT_FALSE(s->hand->isVisible());
    // The checks at 1.9 and 2.05 s enclose the 2 s delay of the next button. No icon may be tapped
    // before them, since that would show the button at once.
    h.wait(1.9);
    EXPECT_FALSE(s->nextButton->isVisible());
    h.wait(0.15);
    EXPECT_TRUE(s->nextButton->isVisible());

    // Changing the design changes the front only; the fastened pieces stay.
    tapOn(s->choiceIcons[2]);
    EXPECT_EQ(s->diaperFront->imageName(), "Baby_Care_diper_03_1.png");
    EXPECT_TRUE(s->leftPiece->isVisible());
    EXPECT_EQ(Tool_Index, kDiaperOn);
}

INSTANTIATE_TEST_SUITE_P(Orders, BabyCareTabTest,
                         ::testing::Values(TabCase{"LeftFirst", true}, TabCase{"RightFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the next button -----------------------------------------------------------------------

// A quick next used to leave the step's "wait 2 s, show" pending: the button came back in
// the next step, where a tap on it opened the bath and skipped the rest of the care.
class BabyCareQuickNextTest : public BabyCareTest, public ::testing::WithParamInterface<int> {};

TEST_P(BabyCareQuickNextTest, AQuickNextLeavesNoButtonBehindAndOnlyTheLastStepOpensTheBath) {
    openScreen();
    const int step = GetParam();
    playTo(step);
    // An icon shows the button at once, before the step's own show is due.
    tapOn(s->choiceIcons[4]);
    ASSERT_TRUE(s->nextButton->isVisible());
    h.wait(0.5);
    tapOn(s->nextButton);
    const int next = step == kDiaperOn ? kChooseToy : kPowder;
    EXPECT_EQ(Tool_Index, next);
    // The next button was tapped about 0.5 s into the step, so a show still pending from it would
    // come about 1.5 s into the new one. Three seconds pass that moment with room to spare.
    h.wait(3.0);
    EXPECT_FALSE(s->nextButton->isVisible());
    tapAt(centreOf(s->nextButton));
    h.frame();
    EXPECT_EQ(h.sceneName(), "BabyCare_Screen");

    // Even a button showing in a middle step does not leave for the bath.
    s->nextButton->setVisible(true);
    // The button is forced visible to show that its handler also looks at the running step:
    // visibility alone must neither leave the screen nor move the chain on.
    tapOn(s->nextButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "BabyCare_Screen");
    EXPECT_EQ(Tool_Index, next);
}

INSTANTIATE_TEST_SUITE_P(Steps, BabyCareQuickNextTest, ::testing::Values(kDiaperOn, kToyGiven));

// --- the toy -------------------------------------------------------------------------------

TEST_F(BabyCareTest, TheLastTappedToyGoesToTheMouthAndCanBeChangedThere) {
    openScreen();
    playTo(kChooseToy);
    tapOn(s->choiceIcons[4]);
    tapOn(s->choiceIcons[1]);
    // Toy 5 was tapped first and toy 2 last, and the drag starts from the second icon. The mouth
    // must show `toy2`, the last choice, and not the first one made.
    dragTo(s->choiceIcons[1], centreOf(s->toyInMouth));
    EXPECT_EQ(Tool_Index, kToyGiven);
    EXPECT_TRUE(s->toyInMouth->isVisible());
    EXPECT_EQ(s->toyInMouth->imageName(), "Baby_Care_toy2.png");
    EXPECT_EQ(s->babyLips->imageName(), "Baby_Care_lip_3.png");
    h.wait(2.05);
    EXPECT_TRUE(s->nextButton->isVisible());
    tapOn(s->choiceIcons[3]);
    EXPECT_EQ(s->toyInMouth->imageName(), "Baby_Care_toy4.png");
}

// --- powder --------------------------------------------------------------------------------

TEST_F(BabyCareTest, PowderHeldStillOverTheBabyTicksOncePerSecondAndTheFourthTickEndsIt) {
    openScreen();
    playTo(kPowder);
    // Picked, then held off the baby for a while: those ticks neither count nor reset.
    Vec2 away = s->GetPositionMin({560, 400});
    dragTo(s->powderBox, away);
    h.wait(2.0);
    // Ticks keep coming while the box is away from the baby, but they leave the counter at zero.
    // Counting starts with the first tick that finds the box over the body.
    EXPECT_EQ(s->careCounter, 0);
    dragBetween(away, centreOf(s->bodyArea), 0.2);
    double overAt = h.director().time();
    size_t before = h.mark();
    ASSERT_TRUE(waitFor([&] { return Tool_Index == kPowdered; }, 6));
    double endedAt = h.director().time();
    // Three ticks add to the counter and play the powder sound. The fourth finds the counter at 3
    // and ends the step without adding or sounding.
    EXPECT_EQ(s->careCounter, 3);
    EXPECT_EQ(timesOfSound("powder.mp3", before).size(), 3u);
    // The box can arrive at any point between two ticks, so the first counted tick comes up to 1 s
    // later and the fourth between 3 and 4 s after arrival. An exact time would depend on how the
    // drag falls against the timer.
    EXPECT_GT(endedAt - overAt, 3.0);
    EXPECT_LT(endedAt - overAt, 4.0 + kFrame);
    EXPECT_FLOAT_EQ(s->powderBox->rotation(), 0);
}

// --- listening ---------------------------------------------------------------------------------

TEST_F(BabyCareTest, ListeningKeepsTouchOffUntilTheMonitorHasGoneAndCountsTheHeartbeat) {
    openScreen();
    playTo(kStethoscope);
    size_t before = h.mark();
    tapOn(s->stethoscope);
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_EQ(s->stethoscope->imageName(), "Hospitalmachine_2.png");
    // The wait looks once per frame, so it does not notice touch going on and off again within one
    // instant when the monitor leaves. It stops at the final switch-on, about 5.5 + 2.65 + 0.9 =
    // 9.05 s after the tap.
    ASSERT_TRUE(waitFor([&] { return s->touchListener->isEnabled(); }, 15));
    // Off at the tap; on again only when the monitor has gone (5.5 s of listening, 2.65 s
    // for the tools to leave), and off at once for the check-up tool's entrance (0.9 s).
    auto touches = h.eventsOf("touch", before);
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].number("enabled"), 0);
    EXPECT_EQ(touches[1].number("enabled"), 1);
    EXPECT_NEAR(touches[1].time - touches[0].time, 5.5 + 2.65, 2 * kFrame);
    EXPECT_EQ(touches[2].number("enabled"), 0);
    EXPECT_EQ(touches[2].time, touches[1].time);
    EXPECT_NEAR(touches[3].time - touches[2].time, 0.9, 2 * kFrame);
    EXPECT_EQ(timesOfSound("heartbeatsound.mp3", before).size(), 6u);
    EXPECT_EQ(Tool_Index, kEyeCheckTool);
}

// --- the praise after the celebration ----------------------------------------------------------

// The praise used to start and be silenced in the same instant by "stop all sound
// effects"; the effects now stop first.
class BabyCarePraiseTest : public BabyCareTest, public ::testing::WithParamInterface<int> {};

TEST_P(BabyCarePraiseTest, ThePraiseIsStartedAfterTheEffectsStop) {
    openScreen();
    const int ending = GetParam();
    // Each ending is reached from the waiting step before it: weighing from the wrapped baby, the
    // eye check from its tool, the syrup from the spoon and, as the remaining case, the milk from
    // its bottle.
    playTo(ending == kWeighing ? kWrapped : ending == kEyeCheck ? kEyeCheckTool
                                        : ending == kSyrupFeeding ? kSpoon : kMilkBottle);
    size_t before = h.mark();
    playStep();
    if (ending == kWeighing) {
        // For the other endings `playStep` waits until the next turn, so the celebration is
        // already recorded. Here it returns right after the tap that starts the weighing, and the
        // ending has to be waited for.
        ASSERT_TRUE(waitFor([&] { return s->nextButton->isVisible(); }, 12));
    }
    // From the completion sound: the effects were stopped just before it, and nothing
    // stops them again until the praise has been heard.
    std::vector<std::string> said;
    // The event log is reduced to three words in order of time, dropping the other sounds and
    // events. The neighbours of "completion" then show directly whether a stop came between it and
    // the praise.
    for (size_t i = before; i < h.events().size(); ++i) {
        const trace::Event& event = h.events()[i];
        if (event.ev == "stop_effects") said.push_back("stop");
        if (event.ev == "sound" && event.text("file") == "completion.mp3") said.push_back("completion");
        if (event.ev == "sound" && isPraise(event.text("file"))) said.push_back("praise");
    }
    auto at = std::find(said.begin(), said.end(), "completion");
    ASSERT_NE(at, said.end());
    // Something must precede the completion sound before the entry in front of it may be read; the
    // same care is taken with the entry after it.
    ASSERT_NE(at, said.begin());
    EXPECT_EQ(*(at - 1), "stop");
    ASSERT_NE(at + 1, said.end());
    EXPECT_EQ(*(at + 1), "praise");
}

INSTANTIATE_TEST_SUITE_P(Endings, BabyCarePraiseTest,
                         ::testing::Values(kEyeCheck, kSyrupFeeding, kMilkDrinking, kWeighing));

// --- wrapping ----------------------------------------------------------------------------------

struct WrapCase {
    const char* name;
    bool girl;
    bool leftFirst;
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class BabyCareWrapTest : public BabyCareTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(BabyCareWrapTest, EachSideWrapsWithTheChildsPiecesAndBothMakeTheWholeWrap) {
    const WrapCase& wrap = GetParam();
    const std::string child = wrap.girl ? "girl" : "boy";
    openScreen();
    playTo(kWrapping, wrap.girl);
    EXPECT_EQ(s->coverHead->imageName(), "Baby_Care_" + child + "_head_part.png");
    EXPECT_EQ(s->coverLeft->imageName(), "Baby_Care_" + child + "_left_back.png");
    // The tap targets and the pieces are paired by side: `fingerProxy` goes with `coverLeft`, and
    // `faceArea` with `coverRight`. Both orders then run through the same checks below.
    const Ref<Sprite>& firstTarget = wrap.leftFirst ? s->fingerProxy : s->faceArea;
    const Ref<Sprite>& secondTarget = wrap.leftFirst ? s->faceArea : s->fingerProxy;
    const Ref<Sprite>& firstPiece = wrap.leftFirst ? s->coverLeft : s->coverRight;
    const Ref<Sprite>& secondPiece = wrap.leftFirst ? s->coverRight : s->coverLeft;

    tapOn(firstTarget);
    EXPECT_EQ(firstPiece->imageName(),
              "Baby_Care_" + child + (wrap.leftFirst ? "_left_cover.png" : "_right_cover.png"));
    EXPECT_EQ(firstPiece->localZOrder(), 15);
    // The arm on the wrapped side disappears under its cover while the other stays in view. Once
    // both sides are done, the arms and legs are hidden together.
    EXPECT_FALSE((wrap.leftFirst ? s->leftHand : s->rightHand)->isVisible());
    EXPECT_TRUE((wrap.leftFirst ? s->rightHand : s->leftHand)->isVisible());
    EXPECT_EQ(Tool_Index, kWrapping);

    tapOn(secondTarget);
    EXPECT_EQ(Tool_Index, kWrapped);
    // The second side does not get its own cover picture. It shows the whole cloth instead, and
    // the first piece is hidden because that cloth already includes its side.
    EXPECT_EQ(secondPiece->imageName(), "Baby_Care_" + child + "_cloth.png");
    EXPECT_FALSE(firstPiece->isVisible());
    for (const Ref<Sprite>& limb : {s->leftHand, s->rightHand, s->leftLeg, s->rightLeg})
        EXPECT_FALSE(limb->isVisible());
    h.wait(2.05);
    EXPECT_TRUE(s->nextButton->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Sides, BabyCareWrapTest,
                         ::testing::Values(WrapCase{"BoyLeftFirst", false, true}, WrapCase{"BoyRightFirst", false, false},
                                           WrapCase{"GirlLeftFirst", true, true}, WrapCase{"GirlRightFirst", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- weighing ----------------------------------------------------------------------------------

struct WeightCase {
    int queuedRand;
    const char* lastReading;
    friend void PrintTo(const WeightCase& c, std::ostream* os) { *os << "Rand" << c.queuedRand; }
};

class BabyCareWeightTest : public BabyCareTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(BabyCareWeightTest, TheReadOutCountsFromOnePointOneToItsRandomTargetEveryFifthOfASecond) {
    openScreen();
    playTo(kWrapped);
    // The value is queued just before weighing, so it is there when the target is drawn. The
    // target is the value modulo 5 plus 16: 7 gives 2 + 16 = 18, shown as "2.8", and the range
    // runs from 16 to 20.
    random::queueCrand(GetParam().queuedRand);
    ASSERT_TRUE(waitFor([&] { return s->nextButton->isVisible(); }, 3));
    tapOn(s->nextButton);
    ASSERT_EQ(Tool_Index, kWeighing);
    EXPECT_EQ(s->targetWeightCount, GetParam().queuedRand % 5 + 16);
    EXPECT_EQ(s->babyTrolley->imageName(), "Baby_Care_measureMachine.png");
    EXPECT_FALSE(s->pillow->isVisible());
    double weighedFrom = h.director().time();

    std::vector<std::string> readings;
    std::vector<double> times;
    while (!s->nextButton->isVisible() && h.director().time() - weighedFrom < 12) {
        h.frame();
        // A reading is stored when the text differs from the last one, beginning from the label's
        // initial "0.0", so a skipped or repeated value would show up in the comparison below.
        if (s->weightLabel->string() != (readings.empty() ? "0.0" : readings.back())) {
            readings.push_back(s->weightLabel->string());
            times.push_back(h.director().time() - weighedFrom);
        }
    }
    std::vector<std::string> expected;
    for (int count = 1; count <= s->targetWeightCount; ++count) {
        char text[16];
        // The tens of the count are added to 1 and its units become the decimal: 1 gives "1.1", 10
        // gives "2.0" and 20 gives "3.0".
        std::snprintf(text, sizeof text, "%d.%d", 1 + count / 10, count % 10);
        expected.push_back(text);
    }
    EXPECT_EQ(readings, expected);
    EXPECT_EQ(readings.back(), GetParam().lastReading);
    ASSERT_FALSE(times.empty());
    EXPECT_NEAR(times.front(), 3.0, 2 * kFrame);
    // The first reading is itself one of the counts, so 16 readings span 15 gaps, or 3.0 s, and 20
    // readings span 19, or 3.8 s.
    EXPECT_NEAR(times.back() - times.front(), 0.2 * (s->targetWeightCount - 1), 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Targets, BabyCareWeightTest,
                         ::testing::Values(WeightCase{0, "2.6"}, WeightCase{7, "2.8"}, WeightCase{4, "3.0"}),
                         printedName<WeightCase>);

// Lowered onto the scale, the baby and its cover lie where they lie on the design's
// window, seen from the scale in design points, on every shape.
TEST_F(BabyCareTest, TheBabyLiesInTheScalesBowlOnEveryWindowShape) {
    auto babyOnScale = [&](Size window) {
        openScreen(window);
        playTo(kWrapped);
        EXPECT_TRUE(waitFor([&] { return s->nextButton->isVisible(); }, 3));
        tapOn(s->nextButton);
        EXPECT_EQ(Tool_Index, kWeighing);
        // The trolley sprite now shows the scale, so its position is the origin. Subtracting it
        // and dividing by `minFactor` gives offsets in design points that can be compared between
        // windows.
        return std::pair{(s->babyBody->position() - s->babyTrolley->position()) * (1 / s->minFactor),
                         (s->coverLeft->position() - s->babyTrolley->position()) * (1 / s->minFactor)};
    };
    const auto design = babyOnScale({640, 1136});
    for (Size shape : {Size{720, 1600}, Size{1080, 2340}, Size{768, 1024}, Size{1536, 2048}}) {
        const auto [baby, cover] = babyOnScale(shape);
        // The lambda has to return a pair, so a fatal failure inside `playTo` does not stop it. It
        // is checked here, before offsets from a half-played screen are compared.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NEAR(baby.x, design.first.x, 0.5f) << shape.width << "x" << shape.height;
        EXPECT_NEAR(baby.y, design.first.y, 0.5f) << shape.width << "x" << shape.height;
        EXPECT_NEAR(cover.y, design.second.y, 0.5f) << shape.width << "x" << shape.height;
    }
}

// --- leaving -----------------------------------------------------------------------------------

TEST_F(BabyCareTest, TheBackButtonWorksInAMiddleStep) {
    openScreen();
    playTo(kChooseDiaper);
    size_t before = h.mark();
    tapOn(s->backButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    // Leaving in the middle of the care follows the same order as leaving from the choice: effects
    // are silenced before the button's own sound, which would otherwise be cut off.
    EXPECT_EQ(leavingOrder(before), (std::vector<std::string>{"stop_effects", "sound PlayButton.mp3", "IntertialCall"}));
}

TEST_F(BabyCareTest, TheBackKeyEndsTheRun) {
    openScreen();
    playTo(kWashing);
    // Unlike the back button on the screen, which returns to the level screen, the device's back
    // key ends the whole run, even with a step in progress.
    h.backKey();
    h.frame();
    h.frame();
    EXPECT_TRUE(h.director().hasEnded());
}

}  // namespace
}  // namespace cradle::testing
