// The hospital screen's layout: the sprites built with the screen, in drawing order. The
// tools wait far to the right outside the window until their step places them.
#include "screens/hospital/hospital_layout.hpp"
#include "screens/hospital/hospital_screen.hpp"

namespace cradle {

using S = Hospital_Screen;
using namespace hospital_layout;

void S::buildLayout() {
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    struct Row {
        Ref<Sprite> S::*field;
        Ref<Sprite> S::*parent;  // null: the screen
        Placement placement;
        float rotation = 0;
    };
    // The invisible squares are tinted black so that a debugging opacity change shows them.
    // clang-format off
    const Row rows[] = {
        {&S::scanMachine, nullptr, {.image = "Hospitalsonogrphy_machine.png", .mapping = Compress, .position = {568000, 645}}},
        {&S::bed, nullptr, {.image = "Hospitalhospital_bed.png", .mapping = Compress, .position = kBedAt}},
        {&S::momSprite, nullptr, {.image = "Hospital_mom.png", .mapping = Compress, .position = kBedAt}},
        {&S::bedFront, nullptr, {.image = "Hospital_front_sideBed.png", .mapping = Compress, .position = kBedAt}},
        {&S::momFace, &S::momSprite, {.image = "Hospitalface.png", .mapping = Local, .position = {224, 702}, .scaleBy = kLocal, .anchor = {0.3f, 0.65f}}},
        {&S::momLips, &S::momFace, {.image = kLipsClosed, .mapping = Local, .position = {375, 542}, .scaleBy = kLocal}},
        {&S::momClosedEyes, &S::momFace, {.image = "Hospitalcloseeye.png", .mapping = Local, .position = {375, 542}, .scaleBy = kLocal, .visible = false}},
        {&S::trolley, nullptr, {.image = "Hospitalfinal_trolly.png", .mapping = Compress, .position = {195000, 220}}},
        {&S::dripStand, nullptr, {.image = "Hospitalstand.png", .mapping = Compress, .position = {159000, 748}}},
        {&S::dripBottle, &S::dripStand, {.image = "Hospitalbottle.png", .mapping = Local, .position = {197, 288}, .scaleBy = kLocal}},
        {&S::dripWater, &S::dripStand, {.image = "Hospitalwater.png", .mapping = Local, .position = {130, 457}, .scaleBy = kLocal, .anchor = {0, 0}}},
        {&S::ecgMachine, nullptr, {.image = "Hospitalecgmachine.png", .mapping = Compress, .position = {154000, 271}}},
        {&S::ecgBeat, &S::ecgMachine, {.image = "Hospitalbeat_1.png", .mapping = Local, .position = {135, 400}, .scaleBy = kLocal, .visible = false}},
        {&S::stethoscope, nullptr, {.image = "Hospitalmachine_1.png", .mapping = Compress, .position = {154000, 271}}},
        {&S::thermometer, nullptr, {.image = "HospitalmeterFull.png", .mapping = Compress, .position = {190000, 288}}},
        {&S::syringeBox, nullptr, {.image = "Hospitalinjection_box.png", .mapping = Compress, .position = {21500, 305}}},
        // The syringe itself is transparent: its children draw it, the barrel over the
        // liquid so that the medicine looks inside.
        {&S::syringe, nullptr, {.image = "Hospitalinjection_bottom.png", .mapping = Compress, .position = {275000, 305}, .scale = {0.85f, 0.85f}, .opacity = 0, .tag = hospital_tag::kWaiting}, 90},
        {&S::syringeLiquid, &S::syringe, {.image = "Hospitalliquid_injection.png", .mapping = Local, .position = {0, 57}, .scale = {1, 0}, .scaleBy = kLocal, .anchor = {0, 0}}},
        {&S::syringePlunger, &S::syringe, {.image = "Hospitalinjection_top.png", .mapping = Local, .position = {0, 56}, .scaleBy = kLocal, .anchor = {0, 0}}},
        {&S::syringeFront, &S::syringe, {.image = "Hospitalinjection_bottom.png", .mapping = Local, .position = {0, 0}, .scaleBy = kLocal, .anchor = {0, 0}}},
        {&S::bpMachine, nullptr, {.image = "Hospitalsmall_bloodpressure_machine.png", .mapping = Compress, .position = {21500, 305}}},
        {&S::bpPump, &S::bpMachine, {.image = "Hospital_Pumping_Relese.png", .mapping = Local, .position = {195, 198}, .scaleBy = kLocal, .visible = false}},
        // The invisible tap area of the pump.
        {&S::pumpArea, &S::bpMachine, {.image = "Hospitalmedicine_box.png", .mapping = Local, .position = {260, 100}, .scaleBy = kLocal, .opacity = 0, .tag = hospital_tag::kWaiting}, -15},
        {&S::nextButton, nullptr, {.image = "BT_Back.png", .mapping = PerAxis, .position = {595, 1001}, .zOrder = 100, .visible = false, .tag = hospital_tag::kWaiting}},
        {&S::mouthTarget, nullptr, {.image = "Hospitalwater.png", .mapping = Compress, .position = {298, 777}, .scale = {0.75f, 0.75f}, .zOrder = 5001, .opacity = 0, .color = Color3B::black()}, 90},
        {&S::fingerProxy, nullptr, {.image = "Hospitalwater.png", .mapping = Compress, .position = {2902128, 777}, .scale = {0.5f, 0.5f}, .zOrder = 5001, .opacity = 0, .color = Color3B::black()}},
    };
    // clang-format on
    for (const Row& row : rows) {
        Ref<Sprite> sprite = place(row.placement, row.parent ? this->*row.parent : nullptr);
        sprite->setRotation(row.rotation);
        this->*row.field = sprite;
    }
    buildLabels();

    // The mother blinks now and then for the whole visit.
    momClosedEyes->runAction(act::repeatForever(
        act::sequence({act::delay(2.0), act::show(), act::delay(1.0), act::hide()})));
    // The heart trace runs hidden from the start; the stethoscope step shows it.
    ecgBeat->runAction(act::repeatForever(act::animate(
        {"Hospitalbeat_2.png", "Hospitalbeat_3.png", "Hospitalbeat_4.png", "Hospitalbeat_1.png"},
        0.4)));
    nextButton->runAction(act::repeatForever(
        act::sequence({act::scaleTo(0.35, 0.85f * minFactor), act::scaleTo(0.35, minFactor)})));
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
