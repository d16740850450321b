// The bath screen as a whole: what it shows when it opens, the boy's or the girl's
// pictures, the hand of each step, the back button in any step, and the whole bath
// played to the dress-up screen in three window shapes.
#include <cmath>
#include <random>

#include "engine/particles/particle_system.hpp"
#include "shell/game_app.hpp"
#include "tests/screens/baby_bath/bath_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace bath_step;

Vec2 offsetBy(const Ref<Sprite>& sprite, Vec2 offset, float minFactor) {
    return sprite->position() + offset * minFactor;
}

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(BathTest, OpensOnAnEmptyTubWithTheHandOnTheTapAndTwoRipplingWaters) {
    openBath();
    EXPECT_EQ(Tool_Index, kTap);
    EXPECT_STREQ(BabyBath_Screen::stepName(Tool_Index), "open the tap");
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_EQ(h.sounds(), std::vector<std::string>{"babyCry1.mp3"});

    // The hand shuttles from the handle + (65, -15) to + (95, -15), 0.35 s each way.
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_FALSE(s->hand->isFlippedX());
    h.wait(0.35 - kFrame);
    expectNear(s->hand->position(), offsetBy(s->tapHandle, {95, -15}, 1), "hand at the end");
    h.wait(0.35);
    expectNear(s->hand->position(), offsetBy(s->tapHandle, {65, -15}, 1), "hand back");

    // The water waits at scale 0, each sprite alone in a grid running its waves.
    struct Water {
        Ref<Sprite> sprite;
        Ref<GridNode> grid;
        double secondsPerPass;
    };
    for (const Water& water : {Water{s->bathWater, s->bathWaterGrid, 45.0},
                               Water{s->waterSurface, s->waterSurfaceGrid, 50.0}}) {
        EXPECT_EQ(water.sprite->scaleX(), 0);
        EXPECT_EQ(water.sprite->parent(), water.grid.get());
        ASSERT_EQ(water.grid->children().size(), 1u);
        auto waves = std::dynamic_pointer_cast<Waves3D>(water.grid->activeEffect());
        ASSERT_TRUE(waves) << water.secondsPerPass;
        EXPECT_EQ(waves->duration(), water.secondsPerPass);
        EXPECT_EQ(waves->waves(), 25);
        EXPECT_EQ(waves->amplitude(), 30);
        EXPECT_EQ(waves->gridSize().columns, 15);
        EXPECT_EQ(waves->gridSize().rows, 10);
    }
    EXPECT_EQ(s->waterStream->scaleY(), 0);
    EXPECT_FALSE(s->ball->isVisible());
    EXPECT_FALSE(s->nextButton->isVisible());
    // The boy's pictures, without a choice of baby.
    EXPECT_EQ(s->babyHair->imageName(), "Baby_Bath_boy_hair.png");
    EXPECT_EQ(s->babyEyes->imageName(), "Baby_Bath_green_eye_boy.png");
}

TEST_F(BathTest, TheGirlChosenBeforeTheBathHasTheGirlsHairAndBody) {
    Child_Index = 2;
    openBath();
    EXPECT_EQ(s->babyHair->imageName(), "Baby_Bath_girl_hair.png");
    EXPECT_EQ(s->babyEyes->imageName(), "Baby_Bath_body.png");
}

// The start-up choice (what `--child girl` passes) reaches the bath opened as the first
// screen.
TEST_F(BathTest, AGirlChosenAtStartUpReachesTheBathOpenedFirst) {
    for (int child : {2, 1}) {
        ASSERT_TRUE(GameApp::instance().applicationDidFinishLaunching("BabyBath_Screen", child));
        h.frame();
        auto bath = std::dynamic_pointer_cast<BabyBath_Screen>(
            h.director().runningScene()->children().front());
        ASSERT_TRUE(bath);
        EXPECT_EQ(Child_Index, child);
        EXPECT_EQ(bath->babyHair->imageName(),
                  child == 2 ? "Baby_Bath_girl_hair.png" : "Baby_Bath_boy_hair.png");
    }
}

// The step-4 hand goes from 50 points (times `minFactor`) below a toy drawn at random (any of four, in the
// bar or not) to the water. The fourth pick shows toy 4 going to its outline, where it
// would otherwise point at the window's corner.
TEST_F(BathTest, TheToyHandStartsBelowARandomToyAndPointsAtTheWater) {
    struct Case {
        std::uint32_t pick;
        int toy;
        Vec2 target;  // compress design point
    };
    const Case cases[] = {
        {0, 1, {165, 540}}, {5, 2, {165, 540}}, {2, 3, {485, 540}}, {7, 4, {545, 550}}};
    for (const Case& c : cases) {
        random::clearQueued();
        openBath();
        random::queueStrong32(c.pick);
        fillTub();
        ASSERT_EQ(Tool_Index, kToys);
        Vec2 from = s->toys[c.toy - 1]->position() - Vec2(0, 50 * s->minFactor);
        Vec2 to = s->GetPositionMinCompress(c.target);
        // The hand left `from` 6.1 s after the tap; find it on its way between the two.
        Vec2 hand = s->hand->position();
        Vec2 path = to - from, along = hand - from;
        float cross = path.x * along.y - path.y * along.x;
        EXPECT_TRUE(s->hand->isVisible()) << c.toy;
        EXPECT_LT(std::abs(cross), 1.0f * std::hypot(path.x, path.y)) << "toy " << c.toy;
        EXPECT_GT(along.x * path.x + along.y * path.y, 0) << "toy " << c.toy;
    }
}

// Every step with a hand, and what it points from and to.
TEST_F(BathTest, EachStepsHandStartsWhereItsToolIs) {
    openBath();
    struct Stop {
        int step;
        Ref<Sprite> BabyBath_Screen::*at;
        Vec2 offset;
        bool mirrored;
    };
    const Stop stops[] = {
        {kBubbleBath, &BabyBath_Screen::shampooBottle, {35, -25}, false},
        {kHairWash, &BabyBath_Screen::shampooBottle, {65, -20}, false},
        {kRinseHair, &BabyBath_Screen::showerControl, {-65, -20}, true},
        {kHairRinsing, &BabyBath_Screen::showerControl, {-65, -20}, true},
        {kSoap, &BabyBath_Screen::soapBox, {65, -20}, false},
        {kRinseBody, &BabyBath_Screen::showerControl, {-65, -20}, true},
        {kBodyRinsing, &BabyBath_Screen::showerControl, {-65, -20}, true},
    };
    for (const Stop& stop : stops) {
        playTo(stop.step);
        // Back at the start of its shuttle: the hint of this step again, at its start.
        s->HandMove_Call();
        SCOPED_TRACE(BabyBath_Screen::stepName(stop.step));
        EXPECT_TRUE(s->hand->isVisible());
        EXPECT_EQ(s->hand->isFlippedX(), stop.mirrored);
        expectNear(s->hand->position(), offsetBy(s.get()->*stop.at, stop.offset, s->minFactor),
                   "start");
    }
    // Once the ball game runs there is no hand.
    playTo(kBallGame);
    EXPECT_FALSE(s->hand->isVisible());
}

// The back button leaves in every step, also in the middle of a rub.
TEST_F(BathTest, TheBackButtonLeavesForTheLevelMenuInAnyStep) {
    for (int step : {kTap, kToys, kHairWash, kSoap, kBallGame}) {
        SCOPED_TRACE(BabyBath_Screen::stepName(step));
        resetGlobals();
        openBath();
        playTo(step);
        if (step == kHairWash) {
            tapOn(s->shampooBottle);
            rubOver(s->washTarget, 10);
        }
        size_t from = h.mark();
        tapOn(s->backButton);
        h.frame();
        EXPECT_EQ(h.sceneName(), "LevelScreen");
        EXPECT_EQ(leavingOrder(from), kLeavingOrder);
    }
}

// Each wave starts from the arms' rest angle, so waves stopped half-way do not add up and
// twist the arms further each time.
TEST_F(BathTest, EachWaveStartsFromTheArmsRestAngle) {
    openBath();
    h.wait(1.0);
    EXPECT_NEAR(s->leftArm->rotation(), 5, 0.2f);
    s->Call_HandUp_Animation();
    EXPECT_EQ(s->leftArm->rotation(), 0);
    EXPECT_EQ(s->rightArm->rotation(), 0);
    h.wait(2.0);
    EXPECT_NEAR(s->leftArm->rotation(), 10, 0.2f);
    EXPECT_NEAR(s->rightArm->rotation(), -10, 0.2f);
}

// The bath's long sparkles (above the tub after the toys and the pour) last 3.5 s.
TEST_F(BathTest, TheBathsSparklesLastThreeAndAHalfSeconds) {
    openBath();
    s->CallParticalLong({123, 456}, "newParticles_3.plist");
    Ref<ParticleSystem> burst = s->particle;
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->parent(), s.get());
    EXPECT_EQ(burst->localZOrder(), 1001);
    h.wait(3.5 - kFrame);
    EXPECT_EQ(burst->parent(), s.get());
    h.frame();
    EXPECT_EQ(burst->parent(), nullptr);
}

// Random taps, drags, rubs, cancels and second fingers, mostly on the bath's things (but
// never on the back or next button): the bath stays in a step of its table, never leaves
// touch off for longer than its longest animation (the 6.35 s rinse), and plays on.
TEST_F(BathTest, RandomTouchesNeverStrandTheBath) {
    random::seed(11);
    openBath();
    std::mt19937 rng(5);
    auto uniform = [&](float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(rng);
    };
    auto somePoint = [&]() {
        std::vector<Ref<Node>> things{s->tapHandle, s->washTarget, s->showerControl};
        for (const auto& list : {s->toys, s->floatingToys})
            for (const auto& sprite : list)
                if (sprite) things.push_back(sprite);
        for (const auto& tool : {s->shampooBottle, s->soap})
            if (tool) things.push_back(tool);
        Vec2 p = uniform(0, 1) < 0.7f ? centreOf(things[rng() % things.size()]) +
                                            Vec2(uniform(-30, 30), uniform(-30, 30))
                                      : Vec2(uniform(0, 640), uniform(0, 1136));
        for (const auto& button : {s->backButton, s->nextButton})
            if (button->boundingBox().containsPoint(p)) p.y -= 200;
        return p;
    };
    for (int gesture = 0; gesture < 700; ++gesture) {
        Vec2 a = somePoint(), b = somePoint();
        switch (rng() % 5) {
            case 0:
                tapAt(a);
                break;
            case 1:
                dragBetween(a, b, uniform(0.05f, 0.6f));
                break;
            case 2:
                h.rub(a, a + Vec2(40, 0), 1 + rng() % 10, 0.1);
                h.frame();
                break;
            case 3:
                h.down(a.x, a.y);
                h.move(b.x, b.y);
                h.cancel(b.x, b.y);
                h.frame();
                break;
            default:
                h.down(a.x, a.y, 0);
                h.down(b.x, b.y, 1);
                h.move(b.x + 10, b.y, 1);
                h.up(b.x + 10, b.y, 1);
                h.move(a.x + 5, a.y, 0);
                h.up(a.x + 5, a.y, 0);
                h.frame();
                break;
        }
        ASSERT_STRNE(BabyBath_Screen::stepName(Tool_Index), "") << "gesture " << gesture;
        for (int frame = 0; frame < 7 * 60 && !s->touchListener->isEnabled(); ++frame) h.frame();
        ASSERT_TRUE(s->touchListener->isEnabled())
            << "gesture " << gesture << " in step " << BabyBath_Screen::stepName(Tool_Index);
    }
    EXPECT_EQ(h.sceneName(), "BabyBath_Screen");
    // The gestures play the bath on as far as the ball game.
    EXPECT_EQ(Tool_Index, kBallGame);
}

// --- the whole bath in three window shapes -----------------------------------------------

class BathWindowTest : public BathTest, public ::testing::WithParamInterface<Size> {};

TEST_P(BathWindowTest, PlaysTheWholeBathToTheDressUpScreen) {
    std::vector<int> entered;
    // Restored however the test ends, so no later test calls into this one's locals.
    struct ObserverGuard {
        StepObserver previous;
        ~ObserverGuard() { setStepObserver(std::move(previous)); }
    } guard{setStepObserver([&](const StepEntered& step) {
        if (step.screen == "BabyBath_Screen") entered.push_back(step.to);
    })};
    openBath(GetParam());
    expectNear(s->bathtub->position(), s->GetPositionMinCompress({343, 399}), "tub");
    expectNear(s->bottomPanel->position(), s->GetPositionMin({320, 110}), "bar");

    fillTub();
    EXPECT_EQ(Tool_Index, kToys);
    EXPECT_EQ(s->waterSurface->scaleX(), s->minFactor);
    dropToy(3);
    dropToy(1);
    dropToy(4);
    dropToy(2);
    for (const auto& outline : s->floatingToys) EXPECT_EQ(outline->opacity(), 255);
    waitForBubbleBath();
    EXPECT_EQ(Tool_Index, kBubbleBath);
    pourBubbleBath();
    EXPECT_EQ(s->shampooBottle->tag(), bath_tag::kDone);
    waitForShampoo();
    EXPECT_EQ(Tool_Index, kHairWash);
    washHair();
    EXPECT_EQ(Tool_Index, kRinseHair);
    EXPECT_EQ(s->hairFoam->opacity(), 255);
    showerOnAndRinse();
    EXPECT_EQ(s->hairFoam->opacity(), 0);
    tapOn(s->showerControl);
    EXPECT_EQ(Tool_Index, kSoap);
    soapBody();
    EXPECT_EQ(Tool_Index, kRinseBody);
    showerOnAndRinse();
    EXPECT_EQ(s->bodyFoam->opacity(), 0);
    tapOn(s->showerControl);
    EXPECT_EQ(Tool_Index, kBallGame);
    h.wait(3.0);
    ASSERT_TRUE(s->nextButton->isVisible());

    size_t from = h.mark();
    tapOn(s->nextButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "Baby_DressUp_Screen");
    EXPECT_EQ(leavingOrder(from), kLeavingOrder);
    // Every step of the table was entered once, in its order; 5 and 7 never.
    EXPECT_EQ(entered, s->steps.chain());
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15}));
}

INSTANTIATE_TEST_SUITE_P(Windows, BathWindowTest,
                         ::testing::Values(Size{640, 1136}, Size{720, 1600}, Size{768, 1024}),
                         [](const auto& info) {
                             return "At" + std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

}  // namespace
}  // namespace cradle::testing
