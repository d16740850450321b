// The end of the bath: the shower on and off, the soap's 49 rubs, the ball game, the
// floating toys and the next button.
#include <optional>

#include "tests/screens/baby_bath/bath_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace bath_step;
using namespace bath_tag;

class BathRinseTest : public BathTest {
protected:
    void openAt(int step) {
        openBath();
        playTo(step);
    }
    std::vector<std::string> particlesSince(size_t from) const {
        std::vector<std::string> files;
        for (const auto& event : h.eventsOf("particle", from)) files.push_back(event.text("file"));
        return files;
    }
};

TEST_F(BathRinseTest, TapsOnTheShowerAreIgnoredWhileItRinsesTheHair) {
    openAt(kRinseHair);
    size_t from = h.mark();
    tapOn(s->showerControl);
    ASSERT_EQ(timesOfSound("shower_new.mp3", from).size(), 1u);
    const double on = timesOfSound("shower_new.mp3", from)[0];
    EXPECT_EQ(Tool_Index, kHairRinsing);
    EXPECT_EQ(s->showerControl->tag(), kPicked);
    EXPECT_TRUE(s->showerNozzle->isVisible());
    EXPECT_FALSE(s->touchListener->isEnabled());
    EXPECT_FALSE(s->hand->isVisible());

    // A tap in the middle of the rinse does not turn it off.
    h.wait(3.0);
    tapOn(s->showerControl);
    EXPECT_EQ(Tool_Index, kHairRinsing);
    EXPECT_TRUE(h.eventsOf("stop_effects", from).empty());

    h.wait(3.4);
    EXPECT_TRUE(s->touchListener->isEnabled());
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_TRUE(s->hand->isFlippedX());
    EXPECT_EQ(s->hairFoam->opacity(), 0);
    // The three sprays, the shower sound every 1.85 s, the baby crying with its fists on
    // its eyes from 0.35 s.
    EXPECT_EQ(particlesSince(from), std::vector<std::string>(3, "PWShowerPar.plist"));
    auto sprays = h.eventsOf("particle", from);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(sprays[i].time - on, 0.25 + 0.1 * i, kTolerance);
    auto shower = timesOfSound("shower_new.mp3", from);
    ASSERT_EQ(shower.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(shower[i] - on, 1.85 * i, 2 * kFrame);
    auto cries = timesOfSound("crying-18.mp3", from);
    ASSERT_EQ(cries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(cries[i] - on, 0.35 + 2.0 * i, 2 * kFrame);

    // Now the tap turns it off, and the soap comes.
    size_t off = h.mark();
    tapOn(s->showerControl);
    EXPECT_EQ(h.eventsOf("stop_effects", off).size(), 1u);
    EXPECT_FALSE(s->showerNozzle->isVisible());
    EXPECT_EQ(Tool_Index, kSoap);
    EXPECT_EQ(s->showerControl->tag(), kReady);
    EXPECT_TRUE(s->leftArm->isVisible());
    EXPECT_FALSE(s->fistLeft->isVisible());
    h.wait(2.0);
    EXPECT_EQ(timesOfSound("shower_new.mp3", off).size(), 0u);
    EXPECT_EQ(s->soap->position(), s->GetPositionMinCompress({320, 105}));
}

TEST_F(BathRinseTest, FortyNineSoapRubsFoamTheBodyAndFaceAndTheSoapGoesHome) {
    openAt(kSoap);
    h.wait(1.0);
    const Vec2 home = s->soap->position();
    tapOn(s->soap);
    EXPECT_EQ(s->soap->tag(), kPicked);
    EXPECT_EQ(s->soapBox->tag(), kPicked);
    expectHandRubbingAt(s->washTarget);
    EXPECT_FLOAT_EQ(s->babyBody->scaleY(), s->minFactor);

    rubOver(s->washTarget, 48);
    EXPECT_EQ(s->bodyFoam->opacity(), 240);
    EXPECT_EQ(s->faceFoam->opacity(), 240);
    EXPECT_EQ(Tool_Index, kSoap);
    size_t from = h.mark();
    const double done = rubOver(s->washTarget, 1);
    EXPECT_EQ(Tool_Index, kRinseBody);
    EXPECT_EQ(s->soap->tag(), kDone);
    EXPECT_EQ(s->bodyFoam->opacity(), 255);
    EXPECT_EQ(s->faceFoam->opacity(), 255);

    // Home in 0.65 s, then off to the left in 1.25 s; the box follows.
    h.wait(done + 0.65 - now());
    EXPECT_NEAR(s->soap->position().x, home.x, 2.0f);
    h.wait(1.3);
    EXPECT_EQ(s->soap->position(), s->GetPositionMinCompress({-820, 105}));
    EXPECT_EQ(s->soapBoxFront->position(), s->GetPositionMinCompress({-820, 105}));
    EXPECT_EQ(timesOfSound("completion.mp3", from).size(), 1u);
    // Breathing again.
    EXPECT_LT(s->babyBody->scaleY(), s->minFactor);

    // The second rinse's last burst is the other spray.
    size_t on = h.mark();
    tapOn(s->showerControl);
    h.wait(0.5);
    EXPECT_EQ(particlesSince(on),
              (std::vector<std::string>{"PWShowerPar.plist", "PWShowerPar.plist",
                                        "PWShowerPar_1.plist"}));
    EXPECT_EQ(Tool_Index, kBodyRinsing);
}

TEST_F(BathRinseTest, TheBallGameStartsWhenTheShowerIsOffAndTheNextButtonShowsAfter2_8Seconds) {
    openAt(kBodyRinsing);
    size_t from = h.mark();
    tapOn(s->showerControl);
    const double off = h.eventsOf("stop_effects", from).at(0).time;
    EXPECT_EQ(Tool_Index, kBallGame);
    EXPECT_FALSE(s->floatingToys[1]->isVisible());
    EXPECT_TRUE(s->ball->isVisible());
    EXPECT_TRUE(s->ballArmLeft->isVisible());
    EXPECT_FALSE(s->leftArm->isVisible());

    // Up in 0.6 s (within a frame: it turns back down at once).
    h.wait(0.6);
    EXPECT_NEAR(s->ball->position().y, s->GetPositionMinCompress({320, 738}).y, 5.0f);
    h.wait(0.7);
    EXPECT_EQ(s->ball->position(), s->GetPositionMinCompress({320, 578}));
    EXPECT_TRUE(s->ballClapLeft->isVisible());
    EXPECT_FALSE(s->ballArmLeft->isVisible());

    h.wait(2.75 - 1.3 - kFrame);
    EXPECT_FALSE(s->nextButton->isVisible());
    h.wait(0.1);
    EXPECT_TRUE(s->nextButton->isVisible());
    // Up at 0, down at 0.6, up again at 3.2: a laugh each time.
    auto laughs = timesOfSound("laughs-50.mp3", from);
    ASSERT_EQ(laughs.size(), 2u);
    EXPECT_NEAR(laughs[0] - off, 0, kTolerance);
    EXPECT_NEAR(laughs[1] - off, 0.6, 2 * kFrame);
    h.wait(0.5);
    EXPECT_EQ(timesOfSound("laughs-50.mp3", from).size(), 3u);
}

TEST_F(BathRinseTest, ATapOnTheNextButtonsPlaceBeforeItShowsEndsToyPlayButDoesNotLeave) {
    openAt(kBallGame);
    h.wait(1.0);
    ASSERT_FALSE(s->nextButton->isVisible());
    tapOn(s->nextButton);
    EXPECT_EQ(Tool_Index, kLeaving);
    EXPECT_EQ(h.sceneName(), "BabyBath_Screen");

    // Toys are not played with any more.
    size_t from = h.mark();
    tapOn(s->floatingToys[0]);
    EXPECT_TRUE(h.sounds(from).empty());

    h.wait(2.0);
    ASSERT_TRUE(s->nextButton->isVisible());
    from = h.mark();
    tapOn(s->nextButton);
    h.frame();
    EXPECT_EQ(h.sceneName(), "Baby_DressUp_Screen");
    EXPECT_EQ(leavingOrder(from), kLeavingOrder);
}

TEST_F(BathRinseTest, TappingAFloatingToyPlaysItsSoundAndTheBabysPlay) {
    openAt(kBallGame);
    h.wait(0.3);
    size_t from = h.mark();
    tapOn(s->floatingToys[0]);
    EXPECT_EQ(leavingOrder(from), (std::vector<std::string>{"stop_effects", "sound Toy_1.wav"}));
    EXPECT_TRUE(s->toyHandLeft->isVisible());
    EXPECT_FALSE(s->leftArm->isVisible());
    // The bounce ends at its placed size.
    h.wait(0.3);
    EXPECT_FLOAT_EQ(s->floatingToys[0]->scaleX(), 1.15f * s->minFactor);
    // Claps after 2 s, plays again after 4 s, waves after 6 s.
    h.wait(1.8);
    EXPECT_TRUE(s->clapLeft->isVisible());
    h.wait(4.0);
    EXPECT_TRUE(s->leftArm->isVisible());
    EXPECT_FALSE(s->toyHandLeft->isVisible());

    // The hidden toy 2 under the ball still answers at its place (a point of its box that
    // no other toy covers).
    auto uncoveredPointOfToy2 = [&]() -> std::optional<Vec2> {
        const Rect box = s->floatingToys[1]->boundingBox();
        for (float fx = 0.1f; fx < 1; fx += 0.1f)
            for (float fy = 0.1f; fy < 1; fy += 0.1f) {
                Vec2 p{box.origin.x + fx * box.size.width, box.origin.y + fy * box.size.height};
                bool covered = false;
                for (int other : {0, 2, 3})
                    covered = covered || s->floatingToys[other]->boundingBox().containsPoint(p);
                if (!covered) return p;
            }
        return std::nullopt;
    };
    // The toys drift over each other now and then; wait for a moment when they do not.
    std::optional<Vec2> place;
    for (int frame = 0; frame < 20 * 60 && !(place = uncoveredPointOfToy2()); ++frame) h.frame();
    ASSERT_TRUE(place);
    from = h.mark();
    tapAt(*place);
    EXPECT_EQ(leavingOrder(from), (std::vector<std::string>{"stop_effects", "sound Toy_2.wav"}));
}

}  // namespace
}  // namespace cradle::testing
