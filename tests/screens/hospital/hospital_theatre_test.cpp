// The ending: the operation theatre's doors and lamp, the congratulation card and the
// mother with the twins, timed from the start of the theatre.
#include "engine/particles/particle_system.hpp"
#include "tests/screens/hospital/hospital_fixture.hpp"

namespace cradle::testing {
namespace {

using namespace hospital_step;

// Takes the start time and the event mark together, right after the theatre is reached. The times
// in the tests are offsets from that moment, and sounds or particles of earlier steps are not
// counted.
class HospitalTheatreTest : public HospitalTest {
protected:
    // Plays to the theatre; `started` is the game time its step began.
    void openTheatre(Size window = {640, 1136}) {
        openScreen(window);
        playTo(kTheatre);
        started = h.director().time();
        mark = h.mark();
    }
    // Returns the times in the order the events were logged, so front and back are the first and
    // the last burst. An effect that has not played gives an empty list.
    std::vector<double> particlesOf(const std::string& file) const {
        std::vector<double> times;
        for (const auto& event : h.eventsOf("particle", mark))
            if (event.text("file") == file) times.push_back(event.time);
        return times;
    }
    double started = 0;
    size_t mark = 0;
};

TEST_F(HospitalTheatreTest, TheBedRollsInTheDoorsCloseAndTheLampBlinksWhileTheMachinesHum) {
    openTheatre({720, 1600});
    // Bed, mother and bed front are three layers of one picture. They need the same position and
    // scale, or the mother would come apart from the bed.
    for (const Ref<Sprite>& part : {s->bed, s->momSprite, s->bedFront}) {
        EXPECT_EQ(part->position(), compress(417, 395));
        EXPECT_FLOAT_EQ(part->scale(), 0.85f * s->minFactor);
    }
    // The dark cover, fading out over 3 s.
    EXPECT_TRUE(s->backOverlay->isVisible());
    EXPECT_EQ(s->backOverlay->opacity(), 255);
    // The doors start at 0.3 of their full width and close by growing in x to the full factor.
    EXPECT_FLOAT_EQ(s->leftDoor->scaleX(), 0.3f * s->xFactor);
    EXPECT_FLOAT_EQ(s->rightDoor->scaleY(), s->yFactor);
    EXPECT_FALSE(s->theatreLight->isVisible());

    // 2.8 s lies between the door sound at 2.7 s and the end of the fade at 3 s, so the doors are
    // shut while the cover still shows a little.
    h.wait(2.8);
    EXPECT_FLOAT_EQ(s->leftDoor->scaleX(), s->xFactor);
    EXPECT_FLOAT_EQ(s->rightDoor->scaleX(), s->xFactor);
    EXPECT_GT(s->backOverlay->opacity(), 0);
    auto doors = timesOfSound("fridge_Door.mp3", mark);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_NEAR(doors[0], started + 2.7, kFrame);

    h.wait(0.25);
    EXPECT_EQ(s->backOverlay->opacity(), 0);

    // The waits add up to 11.8 s. The seven hums fall at 2.7 to 8.7 s and the cries at 9.7 and
    // 10.4 s, so more than a second is left in which an eighth hum or a third cry would show up
    // and break the counts.
    h.wait(8.75);
    auto hums = timesOfSound("ultrasound sound.mp3", mark);
    ASSERT_EQ(hums.size(), 7u);
    for (size_t i = 0; i < hums.size(); ++i) EXPECT_NEAR(hums[i], doors[0] + i, kFrame);
    auto cries = timesOfSound("BabyCry.mp3", mark);
    ASSERT_EQ(cries.size(), 2u);
    EXPECT_NEAR(cries[0], doors[0] + 7.0, kFrame);
    EXPECT_NEAR(cries[1], cries[0] + 0.7, kFrame);
    EXPECT_GT(cries[0], hums.back());
    EXPECT_EQ(s->theatreLight->tag(), 2);
}

TEST_F(HospitalTheatreTest, TheCardCelebratesTheTwinsThenTheFamilyAndTheNextButtonShow) {
    openTheatre();
    // The right baby starts as null and is set when the card is built, so it serves as the signal.
    // The expected 9.7 s is the door sound at 2.7 s plus the 7 s to the first cry.
    waitUntil([&] { return s->congratsBabyRight != nullptr; });
    double card = h.director().time();
    EXPECT_NEAR(card, started + 9.7, kFrame);
    EXPECT_FALSE(s->momSprite->isVisible());
    EXPECT_FALSE(s->bedFront->isVisible());
    // The bed alone stays visible behind the card, because the family picture is later shown with
    // it.
    EXPECT_TRUE(s->bed->isVisible());
    EXPECT_EQ(s->congratsToys.size(), 4u);
    EXPECT_EQ(s->congratsBabyLeft->position(), compress(-10, 254));

    // The babies have arrived by 3 s and the ribbons start at 2.9 s, so one wait covers both.
    h.wait(3.0);
    EXPECT_EQ(s->congratsBabyLeft->position(), compress(295, 305));
    EXPECT_EQ(s->congratsBabyRight->position(), compress(333, 297));
    auto ribbons = particlesOf("ribbon_fall.plist");
    ASSERT_EQ(ribbons.size(), 2u);
    EXPECT_NEAR(ribbons[0], card + 2.9, kFrame);

    waitUntil([&] { return Tool_Index == kNext; });
    EXPECT_NEAR(h.director().time(), card + 5.85, kFrame);
    EXPECT_FALSE(s->nextButton->isVisible());
    for (const Ref<Sprite>& gone :
         {s->congratsBackground, s->congratsBorder, s->congratsTitle, s->rainbow, s->theatreBack,
          s->leftDoor, s->theatreLight, s->congratsToys[2]}) {
        EXPECT_FALSE(gone->isVisible());
        // Hiding a sprite does not stop its actions, so a blinking or swinging part could run on
        // unseen. Both states are checked.
        EXPECT_EQ(gone->numberOfRunningActions(), 0);
    }
    EXPECT_TRUE(s->familyPicture->isVisible());
    EXPECT_EQ(s->familyPicture->position(), compress(417, 455));
    // The bed stays rolled in under the picture.
    EXPECT_EQ(s->bed->position(), compress(417, 395));

    double family = h.director().time();
    h.wait(2.05);
    EXPECT_TRUE(s->nextButton->isVisible());
    auto balloons = particlesOf("Balloon1.plist");
    ASSERT_FALSE(balloons.empty());
    // The list counts from the start of the theatre, so the last balloon is the one compared: it
    // bursts 2 s after the family appears, at the place of the next button.
    EXPECT_NEAR(balloons.back(), family + 2.0, kFrame);
    EXPECT_EQ(s->particle->position(), s->nextButton->position());
}

}  // namespace
}  // namespace cradle::testing
