// The hospital visit as a whole: the chain of steps played through touches, leaving by
// the back button and the next button, and what each step start clears away.
#include "screens/hospital/hospital_screen.hpp"

#include "tests/screens/hospital/hospital_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace hospital_step;

// --- the whole visit, at three window shapes ----------------------------------------------------

class HospitalWindowTest : public HospitalTest, public ::testing::WithParamInterface<Size> {};

// Each value that Tool_Index takes is recorded once: seen starts with the step found after
// openScreen(), and noteStep appends only when the value differs from the last entry. A step that
// lasts many frames gives one entry, while a jump back to an earlier step adds another and breaks
// the comparison.
TEST_P(HospitalWindowTest, PlaysEveryStepInOrderThroughToBabyCare) {
    openScreen(GetParam());
    std::vector<int> seen{Tool_Index};
    auto noteStep = [&] {
        if (seen.back() != Tool_Index) seen.push_back(Tool_Index);
    };
    h.setFrameHook(noteStep);
    playTo(kNext);
    // noteStep holds the local vector by reference, so the hook has to be cleared before the test
    // body returns.
    h.setFrameHook(nullptr);
    // The whole list is compared, 1 to 19 in rising order, so a step that is skipped, visited
    // twice or played out of turn fails here.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                      19}));

    // The tools were all on screen when they were used, and have gone again.
    for (const Ref<Sprite>& tool :
         {s->thermometer, s->bpMachine, s->stethoscope, s->scanProbe, s->napkin, s->syringe,
          s->firstPill, s->glassBack, s->waterBottle})
        EXPECT_FALSE(
            tool->isVisible() && tool->parent() &&
            tool->boundingBox().intersectsRect(Rect{0, 0, GetParam().width, GetParam().height}))
            << tool->imageName();

    // Reaching kNext does not show the button yet. It appears about 2 s later, so the wait comes
    // before the visibility check.
    h.wait(2.0);
    EXPECT_TRUE(s->nextButton->isVisible());
    size_t before = h.mark();
    tapOn(s->nextButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "BabyCare_Screen");
    // The mark is taken just before the tap, so earlier sounds and host calls stay out. The tap
    // sound has to come before the host call, and an extra entry fails as well.
    EXPECT_EQ(leavingOrder(before),
              (std::vector<std::string>{"sound 10 - tools selcet.mp3", "IntertialCall"}));
}

INSTANTIATE_TEST_SUITE_P(Windows, HospitalWindowTest, kWindowShapes, windowName);

// --- the first step and the back button -------------------------------------------------------

TEST_F(HospitalTest, TheThermometerSlidesInWithTouchOffAndTheBackButtonWaitsForIt) {
    openScreen();
    EXPECT_EQ(Tool_Index, kThermometer);
    // Touch is off from the first frame and comes back only when the slide has ended, which is
    // what makes the early tap on the back button go unheard.
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_EQ(s->trolley->position(), compress(-595, 220));
    // Both start left of the window, at negative x. In design points the trolley travels 790 (-595
    // to 195) and the thermometer 780 (-590 to 190) within the 1 s that the two waits add up to.
    EXPECT_EQ(s->thermometer->position(), compress(-590, 288));

    // Half way through the slide: the tap lands on the button but the scene must stay.
    h.wait(0.5);
    tapOn(s->backButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "Hospital_Screen");

    h.wait(0.5);
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_EQ(s->thermometer->position(), compress(190, 288));
    EXPECT_EQ(s->trolley->position(), compress(195, 220));
    EXPECT_TRUE(handBetween(s->thermometer->position() + Vec2(15, -60),
                            s->mouthTarget->position() + Vec2(50, 0)));

    // The same button now leaves, which shows that the earlier tap failed because of its moment
    // and not because of the button.
    expectBackButtonLeaves();
}

// One moment of the visit at which the back button is tried: step is the value handed to playTo(),
// and name labels the case.
struct BackCase {
    const char* name;
    int step;
    // GoogleTest finds this friend through argument-dependent lookup and prints the name in its
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
};

class HospitalBackTest : public HospitalTest, public ::testing::WithParamInterface<BackCase> {};

// Also while a tool is dragged, and under the theatre and the card that cover the button.
TEST_P(HospitalBackTest, TheBackButtonLeavesForTheLevelMenu) {
    openScreen();
    playTo(GetParam().step);
    // The finger goes down and moves but is not lifted, so the back button is tapped while the
    // bottle is still held. The check for tag 2 makes sure that the bottle was really picked up;
    // without it the case could pass with nothing in the hand.
    if (GetParam().step == kGlucoseBottle) {
        Vec2 bottle = centreOf(s->waterBottle);
        h.down(bottle.x, bottle.y);
        h.move(bottle.x + 40, bottle.y + 200);
        h.frame();
        ASSERT_EQ(s->waterBottle->tag(), 2);
    }
    // The card comes 9.7 s after the theatre starts and gives way to the next step 5.85 s later,
    // at about 15.55 s. Waiting 12 s therefore lands some 2.3 s into the card.
    if (GetParam().step == kTheatre) h.wait(12.0);
    expectBackButtonLeaves();
}

INSTANTIATE_TEST_SUITE_P(Steps, HospitalBackTest,
                         ::testing::Values(BackCase{"BloodPressure", kBloodPressure},
                                           BackCase{"WhileDraggingTheBottle", kGlucoseBottle},
                                           BackCase{"DuringTheCard", kTheatre}),
                         printedName<BackCase>);

TEST_F(HospitalTest, TheBackKeyEndsTheRun) {
    openScreen();
    h.wait(1.0);
    h.backKey();
    h.frame();
    h.frame();
    EXPECT_TRUE(h.director().hasEnded());
}

// --- the step starts ------------------------------------------------------------------------

TEST_F(HospitalTest, EachStepStartTakesTheToolsOfTheStepBeforeAway) {
    openScreen();
    // The comparison covers count, identity and order, so a tool left over from an earlier step
    // fails just as a missing one does.
    ASSERT_EQ(s->removableSprites, (std::vector<Ref<Sprite>>{s->thermometer}));
    playTo(kBloodPressure);
    EXPECT_EQ(s->removableSprites, (std::vector<Ref<Sprite>>{s->bpMachine}));
    // Hidden and detached are separate states: a hidden sprite can still be a child in the scene,
    // so both are checked.
    EXPECT_FALSE(s->thermometer->isVisible());
    EXPECT_EQ(s->thermometer->parent(), nullptr);

    // Several steps are played in one go here, so the tools of two of them, the blood pressure
    // machine and the stethoscope, must have gone by now.
    playTo(kGel);
    EXPECT_EQ(s->bpMachine->parent(), nullptr);
    EXPECT_EQ(s->stethoscope->parent(), nullptr);
    // The scan and the wipe share one set, napkin and gel included. It is registered as a whole at
    // the gel step and leaves only when the syringe comes.
    EXPECT_EQ(s->removableSprites,
              (std::vector<Ref<Sprite>>{s->scanMachine, s->scanImages, s->napkin, s->napkinKit,
                                        s->scanProbe, s->gelTube, s->gelBlob, s->gelSpread}));

    playTo(kSyringe);
    EXPECT_EQ(s->removableSprites, (std::vector<Ref<Sprite>>{s->syringeBox, s->syringe}));
    for (const Ref<Sprite>& scanThing : {s->scanMachine, s->napkin, s->gelSpread}) {
        EXPECT_EQ(scanThing->parent(), nullptr);
        EXPECT_FALSE(scanThing->isVisible());
    }

    playTo(kFirstPill);
    EXPECT_EQ(s->removableSprites,
              (std::vector<Ref<Sprite>>{s->pillTray, s->secondPill, s->trayPillA, s->trayPillB,
                                        s->firstPill, s->trayPillC, s->medicineBox, s->glassBack}));
    EXPECT_EQ(s->syringe->parent(), nullptr);

    playTo(kGlucoseBottle);
    // Only the stand is listed, although the bottle is what gets dragged in this step.
    EXPECT_EQ(s->removableSprites, (std::vector<Ref<Sprite>>{s->dripStand}));
    EXPECT_EQ(s->glassBack->parent(), nullptr);
    EXPECT_EQ(s->pillTray->parent(), nullptr);
}

// --- the last step ---------------------------------------------------------------------------

TEST_F(HospitalTest, TheNextButtonWorksByItsTagBeforeItShows) {
    openScreen();
    playTo(kNext);
    // The case means something only while the button is still hidden. The tap goes to its place
    // all the same and must change the scene, so hiding the button does not switch it off; its tag
    // decides.
    ASSERT_FALSE(s->nextButton->isVisible());
    size_t before = h.mark();
    tapOn(s->nextButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "BabyCare_Screen");
    EXPECT_EQ(h.hostCalls(before).back(), "IntertialCall");
}

TEST_F(HospitalTest, TheNextButtonDoesNothingBeforeTheLastStep) {
    openScreen();
    // The theatre is the step just before kNext, so this is the last step in which a tap on the
    // button must be ignored. The tag stays 1 and the scene stays the same.
    playTo(kTheatre);
    tapOn(s->nextButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "Hospital_Screen");
    EXPECT_EQ(s->nextButton->tag(), 1);
}

// Taps in the steps that only watch change nothing.
class HospitalWatchingStepTest : public HospitalTest, public ::testing::WithParamInterface<int> {};

TEST_P(HospitalWatchingStepTest, TapsOnTheToolsAreIgnored) {
    openScreen();
    playTo(GetParam());
    std::vector<int> tags;
    // The sprites and their tags are copied first. Each tap lets the game run on, and a step start
    // rewrites removableSprites, which would upset a loop that taps while walking through it.
    std::vector<Ref<Sprite>> tools;
    for (const Ref<Sprite>& tool : s->removableSprites) {
        tools.push_back(tool);
        tags.push_back(tool->tag());
    }
    for (const Ref<Sprite>& tool : tools) tapOn(tool);
    // These steps end by themselves, kWipeDone after about 1 s, so the taps have to fit into the
    // step for this to hold.
    EXPECT_EQ(Tool_Index, GetParam());
    for (size_t i = 0; i < tools.size(); ++i)
        EXPECT_EQ(tools[i]->tag(), tags[i]) << tools[i]->imageName();
}

INSTANTIATE_TEST_SUITE_P(Steps, HospitalWatchingStepTest,
                         ::testing::Values(kThermometerDone, kBloodPressureDone, kWipeDone, kDrip));

}  // namespace
}  // namespace cradle::testing
