// The ending, steps 18 and 19: the bed rolled into the operation theatre, the doors and
// the blinking lamp, the congratulation card for the twins, and the mother holding them
// with the next button to the baby care screen.
#include "screens/hospital/hospital_layout.hpp"

#include "shell/toolkit/layout.hpp"

namespace cradle {

using namespace hospital_step;
using namespace hospital_tag;
using namespace hospital_layout;

namespace {
// Over everything of the room, under the overlay; later sprites over earlier ones.
constexpr int kEndingZOrder = 999;
// The blink in Call_OT_Action lasts 0.6 seconds a round, so the lamp goes through eleven full
// rounds and part of a twelfth before the card opens.
constexpr double kLampSeconds = 7.0;
constexpr const char* kBabyCry = "BabyCry.mp3";
constexpr const char* kRibbons = "ribbon_fall.plist";
}  // namespace

// --- step 18: the theatre ------------------------------------------------------------------

void S::Call_Operation_Theatre() {
    stopMotherMoving();
    // The three sprites share one point and one scale so that they still line up as a single
    // picture; moving one alone would pull the mother out of the bed.
    for (const Ref<Sprite>& part : {bed, momSprite, bedFront}) {
        part->setPosition(GetPositionMinCompress(kBedInTheatre));
        part->setScale(kBedInTheatreScale * minFactor);
    }
    steps.enter(kTheatre);
    // The scene comes out of a dark cover.
    backOverlay->setVisible(true);
    backOverlay->runAction(act::fadeOut(3.0));
    // This fills the door and lamp fields, so it has to run before the actions below use them.
    buildTheatre();
    // The doors close from 30 % of their width to the full width.
    rightDoor->runAction(act::sequence({act::delay(2.0), act::scaleTo(0.7, xFactor, yFactor)}));
    // Both doors need 2.7 seconds, but only the left one carries the callback, so the sound and
    // the lamp start once.
    leftDoor->runAction(
        act::sequence({act::delay(2.0), act::scaleTo(0.7, xFactor, yFactor), act::call([this] {
                           CallSound("fridge_Door.mp3");
                           Call_OT_Action();
                       })}));
}

// Each door is anchored at its outer edge, x 0 on the left and x 1 on the right, so widening it
// from 0.3 closes it towards the middle. The rows also set the drawing order: the back picture
// lies over the doors, and the lamp over both.
void S::buildTheatre() {
    using enum Mapping;
    constexpr auto kStretch = Placement::ScaleBy::Stretch;
    // clang-format off
    static const LayoutRow<S> kRows[] = {
        {.field = &S::leftDoor, .image = "Hospitalleft_door.png", .position = {0, 568}, .mapping = PerAxis, .scale = {0.3f, 1}, .anchor = {0, 0.5f}},
        {.field = &S::rightDoor, .image = "Hospitalright_door.png", .position = {640, 568}, .mapping = PerAxis, .scale = {0.3f, 1}, .anchor = {1, 0.5f}},
        {.field = &S::theatreBack, .image = "Hospitaloperation_theater_back.png", .mapping = WindowCentre},
        // The lamp lights when the doors have closed.
        {.field = &S::theatreLight, .image = "Hospitallight_on.png", .mapping = WindowCentre, .visible = false, .tag = kWaiting},
    };
    // clang-format on
    layOut<S>(*this, {.scaleBy = kStretch, .zOrder = kEndingZOrder}, kRows);
}

// Two actions run on the lamp side by side: a timed one that starts the clock sound and opens the
// card after kLampSeconds, and an endless blink. Stopping all the lamp's actions in this time
// would also cancel the card.
void S::Call_OT_Action() {
    // The hum repeats on the lamp until the card takes its tag away.
    theatreLight->runAction(
        act::sequence({act::call([this] { Call_clock_Sound(); }), act::delay(kLampSeconds),
                       act::call([this] { Call_CongratulationScreen(); })}));
    // The lamp is built hidden and the blink first shows it at 0.6 seconds, so without this line
    // it would light late.
    theatreLight->setVisible(true);
    // Nothing here ends the blink; it runs on behind the card until Call_BabyWithMom stops it.
    theatreLight->runAction(act::repeatForever(
        act::sequence({act::delay(0.3), act::hide(), act::delay(0.3), act::show()})));
}

// --- the card --------------------------------------------------------------------------------

void S::Call_CongratulationScreen() {
    CallSound(kBabyCry);
    // The second cry waits on the lamp, so the lamp's actions must not be stopped while the card
    // opens.
    theatreLight->runAction(
        act::sequence({act::delay(0.7), act::call([this] { CallSound(kBabyCry); })}));
    theatreLight->setTag(kPicked);
    // The bed is left out on purpose of this list, because the family picture is laid over it in
    // the last step.
    for (const Ref<Sprite>& part : {momSprite, momFace, bedFront}) {
        part->stopAllActions();
        part->setVisible(false);
    }
    // The fade at the start of the theatre has long since left the cover clear. It must be opaque
    // again, or the second fade would have nothing to show.
    backOverlay->setOpacity(255);
    backOverlay->runAction(act::fadeOut(3.0));
    buildCard();

    // The babies start outside opposite edges and come in with the same timing, in two moves. The
    // left one is anchored at its right edge and stops at 295, the right one at its left edge and
    // stops at 333, which leaves them side by side.
    congratsBabyLeft->runAction(
        act::sequence({act::delay(1.5), act::moveTo(0.7, compress(135, 260)),
                       act::moveTo(0.7, compress(295, 305))}));
    // This sequence also drives the rest of the card: the babies meet at 2.9 seconds with ribbons
    // and sound, the praise follows at 3.6, and the next step comes at 5.85. If it is stopped
    // early, the ending does not go on.
    congratsBabyRight->runAction(
        act::sequence({act::delay(1.5), act::moveTo(0.7, compress(545, 242)),
                       act::moveTo(0.7, compress(333, 297)), act::call([this] {
                           CallParticalLong(perAxis(170, 1030), kRibbons);
                           CallParticalLong(perAxis(470, 1030), kRibbons);
                           CallSound(kCompletion);
                       }),
                       act::delay(0.7), act::call([this] { RandomSound(); }), act::delay(2.25),
                       act::call([this] { Call_BabyWithMom(); })}));
}

void S::buildCard() {
    using enum Mapping;
    constexpr auto kStretch = Placement::ScaleBy::Stretch;
    // The toys are held at the top centre, so a swing turns them about the upper end of the string
    // and not about their middle.
    constexpr Vec2 kHanging{0.5f, 1};
    // The toys hang on their strings, each with its own beat.
    // clang-format off
    static const LayoutRow<S> kRows[] = {
        {.field = &S::congratsBackground, .image = "Hospital_Cong_BG.png", .mapping = WindowCentre, .scaleBy = kStretch},
        {.image = "Hospitalhospital_toy1.png", .position = {135, 1040}, .mapping = PerAxis, .anchor = kHanging, .idle = Swing{-5, 0.95, 5, 1.0}},
        {.image = "Hospitalhospital_toy2.png", .position = {230, 1040}, .mapping = PerAxis, .anchor = kHanging, .idle = Swing{5, 1.0, -5, 0.9}},
        {.image = "Hospitalhospital_toy3.png", .position = {430, 1040}, .mapping = PerAxis, .anchor = kHanging, .idle = Swing{5, 0.9, -5, 1.0}},
        {.image = "Hospitalhospital_toy4.png", .position = {540, 1040}, .mapping = PerAxis, .anchor = kHanging, .idle = Swing{5, 1.0, -5, 0.95}},
        {.field = &S::congratsTitle, .image = "Hospitalhospital_Congratulations.png", .position = {320, 725}, .mapping = PerAxis},
        {.field = &S::congratsLabel, .image = "Hospitalhospital_label_1.png", .position = {320, 540}, .mapping = PerAxis},
        {.field = &S::rainbow, .image = "Hospitalhospital_raibow.png", .position = {320, 60}, .scale = {0.93f, 1}},
        {.field = &S::congratsBabyLeft, .image = "Hospitalhospital_baby1.png", .position = {-10, 254}, .anchor = {1, 0.5f}},
        {.field = &S::congratsBabyRight, .image = "Hospitalhospital_baby2.png", .position = {660, 207}, .anchor = {0, 0.5f}},
        // The frame over the card.
        {.field = &S::congratsBorder, .image = "Hospitalhospital_pop_border.png", .mapping = WindowCentre, .scaleBy = kStretch},
    };
    // clang-format on
    std::vector<Ref<Sprite>> made = layOut<S>(*this, {.zOrder = kEndingZOrder}, kRows);
    // The result has one sprite for each row, in row order: 0 is the background, 1 to 4 are the
    // toys, and the end index 5 is left out. The toys have no field of their own, so a row added
    // before or among them means changing these numbers.
    congratsToys.assign(made.begin() + 1, made.begin() + 5);
    congratsBabyRight->setRotation(-3);
    // Different step times keep the title and the label out of phase: their rounds last 6.7 and
    // 8.2 seconds.
    congratsTitle->runAction(squashForever(2.0));
    congratsLabel->runAction(squashForever(2.5));
    congratsLabel->runAction(act::repeatForever(
        act::animate({"Hospitalhospital_label_2.png", "Hospitalhospital_label_1.png"}, 0.6)));
}

// One round flattens the sprite to 95 % of its height, then narrows it to 95 % of its width, evens
// it out and rests, which takes three steps plus 0.7 seconds. The scales are built on minFactor
// alone, so a sprite with another base scale would jump in size.
Ref<Action> S::squashForever(double secondsEachStep) {
    return act::repeatForever(
        act::sequence({act::scaleTo(secondsEachStep, minFactor, 0.95f * minFactor),
                       act::scaleTo(secondsEachStep, 0.95f * minFactor, minFactor),
                       act::scaleTo(secondsEachStep, minFactor), act::delay(0.7)}));
}

// --- step 19: the mother with the twins ----------------------------------------------------------

void S::Call_BabyWithMom() {
    steps.enter(kNext);
    // The button is not in the list below, so its delayed appearance survives the clearing of the
    // card.
    nextButton->runAction(act::sequence({act::delay(2.0), act::show(), act::call([this] {
                                             CallParticalLong(nextButton->position(), kBalloons);
                                             CallSound(kCompletion);
                                         })}));
    // The list includes congratsBabyRight, whose own action calls this method. That call is the
    // last item of its sequence, so stopping it here cuts nothing off.
    std::vector<Ref<Sprite>> ending{
        congratsBackground, congratsBorder,    congratsTitle, congratsLabel,
        congratsBabyLeft,   congratsBabyRight, rainbow,       theatreBack,
        leftDoor,           rightDoor,         theatreLight};
    ending.insert(ending.end(), congratsToys.begin(), congratsToys.end());
    for (const Ref<Sprite>& sprite : ending) {
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
    buildFamily();
}

// All four pictures share kBedAt so that the eyes fall on the right faces. They are laid out
// without kEndingZOrder, so the theatre and the card must be hidden first.
void S::buildFamily() {
    // On the rolled-in bed; each pair of eyes blinks with its own beat.
    // clang-format off
    static const LayoutRow<S> kRows[] = {
        {.field = &S::familyPicture, .image = "Hospital_OT_Mom_babies.png", .position = kBedAt},
        {.field = &S::familyMomEyes, .image = "Hospital_OT_Mom_Closeeye.png", .position = kBedAt, .idle = Blink{.hiddenSeconds = 2.0, .shownSeconds = 0.7}},
        {.field = &S::babyLeftEyes, .image = "Hospital_OT_baby_left_eye.png", .position = kBedAt, .idle = Blink{.hiddenSeconds = 1.65, .shownSeconds = 0.8}},
        {.field = &S::babyRightEyes, .image = "Hospital_OT_baby_right_eye.png", .position = kBedAt, .idle = Blink{.hiddenSeconds = 1.8, .shownSeconds = 0.9}},
    };
    // clang-format on
    layOut<S>(*this, kRows);
}

}  // namespace cradle
