// The ending, steps 18 and 19: the bed rolled into the operation theatre, the doors and
// the blinking lamp, the congratulation card for the twins, and the mother holding them
// with the next button to the baby care screen.
#include "screens/hospital/hospital_layout.hpp"
#include "screens/hospital/hospital_screen.hpp"
#include "shell/globals.hpp"
#include "shell/swing.hpp"

namespace cradle {

using S = Hospital_Screen;
using namespace hospital_step;
using namespace hospital_tag;
using namespace hospital_layout;

namespace {
constexpr int kEndingZOrder = 999;
constexpr double kLampSeconds = 7.0;
constexpr const char* kBabyCry = "BabyCry.mp3";
constexpr const char* kRibbons = "ribbon_fall.plist";
}  // namespace

// --- step 18: the theatre ------------------------------------------------------------------

void S::Call_Operation_Theatre() {
    stopMotherMoving();
    for (const Ref<Sprite>& part : {bed, momSprite, bedFront}) {
        part->setPosition(compress(kBedInTheatre.x, kBedInTheatre.y));
        part->setScale(kBedInTheatreScale * minFactor);
    }
    Tool_Index = kTheatre;
    // The scene comes out of a dark cover.
    backOverlay->setVisible(true);
    backOverlay->runAction(act::fadeOut(3.0));

    using enum Mapping;
    constexpr auto kStretch = Placement::ScaleBy::Stretch;
    // clang-format off
    leftDoor = place({.image = "Hospitalleft_door.png", .mapping = PerAxis, .position = {0, 568}, .scale = {0.3f, 1}, .zOrder = kEndingZOrder, .scaleBy = kStretch, .anchor = {0, 0.5f}});
    rightDoor = place({.image = "Hospitalright_door.png", .mapping = PerAxis, .position = {640, 568}, .scale = {0.3f, 1}, .zOrder = kEndingZOrder, .scaleBy = kStretch, .anchor = {1, 0.5f}});
    theatreBack = place({.image = "Hospitaloperation_theater_back.png", .mapping = WindowCentre, .position = {}, .zOrder = kEndingZOrder, .scaleBy = kStretch});
    // The lamp lights when the doors have closed.
    theatreLight = place({.image = "Hospitallight_on.png", .mapping = WindowCentre, .position = {}, .zOrder = kEndingZOrder, .scaleBy = kStretch, .visible = false, .tag = kWaiting});
    // clang-format on
    // The doors close from 30 % of their width to the full width.
    rightDoor->runAction(act::sequence({act::delay(2.0), act::scaleTo(0.7, xFactor, yFactor)}));
    leftDoor->runAction(
        act::sequence({act::delay(2.0), act::scaleTo(0.7, xFactor, yFactor), act::call([this] {
                           CallSound("fridge_Door.mp3");
                           Call_OT_Action();
                       })}));
}

void S::Call_OT_Action() {
    // The hum repeats on the lamp until the card takes its tag away.
    theatreLight->runAction(
        act::sequence({act::call([this] { Call_clock_Sound(); }), act::delay(kLampSeconds),
                       act::call([this] { Call_CongratulationScreen(); })}));
    theatreLight->setVisible(true);
    theatreLight->runAction(act::repeatForever(
        act::sequence({act::delay(0.3), act::hide(), act::delay(0.3), act::show()})));
}

// --- the card --------------------------------------------------------------------------------

void S::Call_CongratulationScreen() {
    CallSound(kBabyCry);
    theatreLight->runAction(
        act::sequence({act::delay(0.7), act::call([this] { CallSound(kBabyCry); })}));
    theatreLight->setTag(kPicked);
    for (const Ref<Sprite>& part : {momSprite, momFace, bedFront}) {
        part->stopAllActions();
        part->setVisible(false);
    }
    backOverlay->setOpacity(255);
    backOverlay->runAction(act::fadeOut(3.0));
    buildCard();

    congratsBabyLeft->runAction(
        act::sequence({act::delay(1.5), act::moveTo(0.7, compress(135, 260)),
                       act::moveTo(0.7, compress(295, 305))}));
    congratsBabyRight->runAction(
        act::sequence({act::delay(1.5), act::moveTo(0.7, compress(545, 242)),
                       act::moveTo(0.7, compress(333, 297)), act::call([this] {
                           CallParticalLong(GetPositionMin({170, 1030}), kRibbons);
                           CallParticalLong(GetPositionMin({470, 1030}), kRibbons);
                           CallSound(kCompletion);
                       }),
                       act::delay(0.7), act::call([this] { RandomSound(); }), act::delay(2.25),
                       act::call([this] { Call_BabyWithMom(); })}));
}

void S::buildCard() {
    using enum Mapping;
    constexpr auto kStretch = Placement::ScaleBy::Stretch;
    constexpr Vec2 kHanging{0.5f, 1};
    constexpr int z = kEndingZOrder;
    // The four toys on their strings, each with its own beat.
    struct Toy {
        const char* image;
        float x;
        Swing swing;
    };
    const Toy toys[] = {
        {"Hospitalhospital_toy1.png", 135, {-5, 0.95, 5, 1.0}},
        {"Hospitalhospital_toy2.png", 230, {5, 1.0, -5, 0.9}},
        {"Hospitalhospital_toy3.png", 430, {5, 0.9, -5, 1.0}},
        {"Hospitalhospital_toy4.png", 540, {5, 1.0, -5, 0.95}},
    };
    // clang-format off
    congratsBackground = place({.image = "Hospital_Cong_BG.png", .mapping = WindowCentre, .position = {}, .zOrder = z, .scaleBy = kStretch});
    congratsToys.clear();
    for (const Toy& toy : toys) {
        congratsToys.push_back(place({.image = toy.image, .mapping = PerAxis, .position = {toy.x, 1040}, .zOrder = z, .anchor = kHanging}));
        congratsToys.back()->runAction(swingForever(toy.swing));
    }
    congratsTitle = place({.image = "Hospitalhospital_Congratulations.png", .mapping = PerAxis, .position = {320, 725}, .zOrder = z});
    congratsLabel = place({.image = "Hospitalhospital_label_1.png", .mapping = PerAxis, .position = {320, 540}, .zOrder = z});
    rainbow = place({.image = "Hospitalhospital_raibow.png", .mapping = Compress, .position = {320, 60}, .scale = {0.93f, 1}, .zOrder = z});
    congratsBabyLeft = place({.image = "Hospitalhospital_baby1.png", .mapping = Compress, .position = {-10, 254}, .zOrder = z, .anchor = {1, 0.5f}});
    congratsBabyRight = place({.image = "Hospitalhospital_baby2.png", .mapping = Compress, .position = {660, 207}, .zOrder = z, .anchor = {0, 0.5f}});
    congratsBorder = place({.image = "Hospitalhospital_pop_border.png", .mapping = WindowCentre, .position = {}, .zOrder = z, .scaleBy = kStretch});
    // clang-format on
    congratsBabyRight->setRotation(-3);
    congratsTitle->runAction(squashForever(2.0));
    congratsLabel->runAction(squashForever(2.5));
    congratsLabel->runAction(act::repeatForever(
        act::animate({"Hospitalhospital_label_2.png", "Hospitalhospital_label_1.png"}, 0.6)));
}

Ref<Action> S::squashForever(double secondsEachStep) {
    return act::repeatForever(
        act::sequence({act::scaleTo(secondsEachStep, minFactor, 0.95f * minFactor),
                       act::scaleTo(secondsEachStep, 0.95f * minFactor, minFactor),
                       act::scaleTo(secondsEachStep, minFactor), act::delay(0.7)}));
}

// --- step 19: the mother with the twins ----------------------------------------------------------

void S::Call_BabyWithMom() {
    Tool_Index = kNext;
    nextButton->runAction(act::sequence({act::delay(2.0), act::show(), act::call([this] {
                                             CallParticalLong(nextButton->position(), kBalloons);
                                             CallSound(kCompletion);
                                         })}));
    std::vector<Ref<Sprite>> ending{
        congratsBackground, congratsBorder,    congratsTitle, congratsLabel,
        congratsBabyLeft,   congratsBabyRight, rainbow,       theatreBack,
        leftDoor,           rightDoor,         theatreLight};
    ending.insert(ending.end(), congratsToys.begin(), congratsToys.end());
    for (const Ref<Sprite>& sprite : ending) {
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
    struct Eyes {
        Ref<Sprite> S::*field;
        const char* image;
        double openSeconds;
        double closedSeconds;
    };
    const Eyes eyes[] = {
        {&S::familyMomEyes, "Hospital_OT_Mom_Closeeye.png", 2.0, 0.7},
        {&S::babyLeftEyes, "Hospital_OT_baby_left_eye.png", 1.65, 0.8},
        {&S::babyRightEyes, "Hospital_OT_baby_right_eye.png", 1.8, 0.9},
    };
    familyPicture = place(
        {.image = "Hospital_OT_Mom_babies.png", .mapping = Mapping::Compress, .position = kBedAt});
    for (const Eyes& eye : eyes) {
        Ref<Sprite> sprite =
            place({.image = eye.image, .mapping = Mapping::Compress, .position = kBedAt});
        sprite->runAction(
            act::repeatForever(act::sequence({act::hide(), act::delay(eye.openSeconds), act::show(),
                                              act::delay(eye.closedSeconds)})));
        this->*eye.field = sprite;
    }
}

}  // namespace cradle
