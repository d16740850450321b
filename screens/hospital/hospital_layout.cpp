// The hospital screen's layout: the sprites built with the screen, in drawing order. The
// tools wait far to the right outside the window until their step places them.
#include "screens/hospital/hospital_layout.hpp"

#include "shell/toolkit/layout.hpp"

namespace cradle {

using namespace hospital_layout;

void S::buildLayout() {
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    // Drawing order; children after their parents, in the parent's space and unscaled. The
    // invisible squares are tinted black so that a debugging opacity change shows them.
    // clang-format off
    static const LayoutRow<S> kRows[] = {
        {.field = &S::scanMachine, .image = "Hospitalsonogrphy_machine.png", .position = {568000, 645}},
        {.field = &S::bed, .image = "Hospitalhospital_bed.png", .position = kBedAt},
        {.field = &S::momSprite, .image = "Hospital_mom.png", .position = kBedAt},
        // The front edge of the bed, over the mother.
        {.field = &S::bedFront, .image = "Hospital_front_sideBed.png", .position = kBedAt},
        {.field = &S::momFace, .image = "Hospitalface.png", .position = {224, 702}, .mapping = Local, .scaleBy = kLocal, .parent = &S::momSprite, .anchor = {0.3f, 0.65f}},
        {.field = &S::momLips, .image = kLipsClosed, .position = {375, 542}, .mapping = Local, .scaleBy = kLocal, .parent = &S::momFace},
        {.field = &S::momClosedEyes, .image = "Hospitalcloseeye.png", .position = {375, 542}, .mapping = Local, .scaleBy = kLocal, .parent = &S::momFace, .visible = false, .idle = Blink{.hiddenSeconds = 2, .shownSeconds = 1}},
        {.field = &S::trolley, .image = "Hospitalfinal_trolly.png", .position = {195000, 220}},
        {.field = &S::dripStand, .image = "Hospitalstand.png", .position = {159000, 748}},
        {.field = &S::dripBottle, .image = "Hospitalbottle.png", .position = {197, 288}, .mapping = Local, .scaleBy = kLocal, .parent = &S::dripStand},
        {.field = &S::dripWater, .image = "Hospitalwater.png", .position = {130, 457}, .mapping = Local, .scaleBy = kLocal, .parent = &S::dripStand, .anchor = {0, 0}},
        {.field = &S::ecgMachine, .image = "Hospitalecgmachine.png", .position = {154000, 271}},
        {.field = &S::ecgBeat, .image = "Hospitalbeat_1.png", .position = {135, 400}, .mapping = Local, .scaleBy = kLocal, .parent = &S::ecgMachine, .visible = false},
        {.field = &S::stethoscope, .image = "Hospitalmachine_1.png", .position = {154000, 271}},
        {.field = &S::thermometer, .image = "HospitalmeterFull.png", .position = {190000, 288}},
        {.field = &S::syringeBox, .image = "Hospitalinjection_box.png", .position = {21500, 305}},
        // The syringe itself is transparent: its children draw it, the barrel over the
        // liquid so that the medicine looks inside.
        {.field = &S::syringe, .image = "Hospitalinjection_bottom.png", .position = {275000, 305}, .scale = {0.85f, 0.85f}, .opacity = 0, .tag = hospital_tag::kWaiting},
        {.field = &S::syringeLiquid, .image = "Hospitalliquid_injection.png", .position = {0, 57}, .mapping = Local, .scale = {1, 0}, .scaleBy = kLocal, .parent = &S::syringe, .anchor = {0, 0}},
        {.field = &S::syringePlunger, .image = "Hospitalinjection_top.png", .position = {0, 56}, .mapping = Local, .scaleBy = kLocal, .parent = &S::syringe, .anchor = {0, 0}},
        {.field = &S::syringeFront, .image = "Hospitalinjection_bottom.png", .position = {0, 0}, .mapping = Local, .scaleBy = kLocal, .parent = &S::syringe, .anchor = {0, 0}},
        {.field = &S::bpMachine, .image = "Hospitalsmall_bloodpressure_machine.png", .position = {21500, 305}},
        {.field = &S::bpPump, .image = "Hospital_Pumping_Relese.png", .position = {195, 198}, .mapping = Local, .scaleBy = kLocal, .parent = &S::bpMachine, .visible = false},
        // The invisible tap area of the pump.
        {.field = &S::pumpArea, .image = "Hospitalmedicine_box.png", .position = {260, 100}, .mapping = Local, .scaleBy = kLocal, .parent = &S::bpMachine, .opacity = 0, .tag = hospital_tag::kWaiting},
        {.field = &S::nextButton, .image = "BT_Back.png", .position = {595, 1001}, .mapping = PerAxis, .zOrder = 100, .visible = false, .tag = hospital_tag::kWaiting, .idle = Pulse{.factor = {0.85f, 0.85f}, .seconds = 0.35, .backSeconds = 0.35}},
        {.field = &S::mouthTarget, .image = "Hospitalwater.png", .position = kMouthTargetAt, .scale = {0.75f, 0.75f}, .zOrder = 5001, .opacity = 0, .color = Color3B::black()},
        {.field = &S::fingerProxy, .image = "Hospitalwater.png", .position = kProxyParked, .scale = {0.5f, 0.5f}, .zOrder = 5001, .opacity = 0, .color = Color3B::black()},
    };
    // clang-format on
    layOut<S>(*this, kRows);
    syringe->setRotation(90);
    pumpArea->setRotation(-15);
    mouthTarget->setRotation(90);
    buildLabels();
    // The heart trace runs hidden from the start; the stethoscope step shows it.
    ecgBeat->runAction(act::repeatForever(act::animate(
        {"Hospitalbeat_2.png", "Hospitalbeat_3.png", "Hospitalbeat_4.png", "Hospitalbeat_1.png"},
        0.4)));
    drags.setProxy(fingerProxy);
    rub.setProxy(fingerProxy);
}

void S::buildLabels() {
    struct LabelRow {
        Ref<Label> S::*field;
        Ref<Sprite> S::*parent;
        const char* text;
        const char* font;
        float size;
        Vec2 position;
        float rotation;
        bool visible;
    };
    // Inside their tools, unscaled: the thermometer's read-out and the two numbers of
    // the blood-pressure dial (the upper one is the larger).
    // clang-format off
    const LabelRow rows[] = {
        {&S::temperatureLabel, &S::thermometer, "00.0°F", "ARLRDBD_0.TTF", 15, {135, 15}, 0, true},
        {&S::bpHighLabel, &S::bpMachine, "00", "DIGITALDREAM.ttf", 23, {87, 122}, -20, false},
        {&S::bpLowLabel, &S::bpMachine, "00", "DIGITALDREAM.ttf", 23, {107, 92}, -22.5f, false},
    };
    // clang-format on
    for (const LabelRow& row : rows) {
        Ref<Label> label = Label::create(row.text, row.font, row.size);
        label->setTextColor(Color3B::black());
        label->setPosition(row.position);
        label->setRotation(row.rotation);
        label->setVisible(row.visible);
        (this->*row.parent)->addChild(label);
        this->*row.field = label;
    }
}

}  // namespace cradle
