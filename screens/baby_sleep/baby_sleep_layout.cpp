// The bedtime screen's layout tables: the sprites in drawing order, the parts of each
// baby and the bottles.
#include "screens/baby_sleep/baby_sleep_layout.hpp"

#include "shell/toolkit/layout.hpp"

namespace cradle {

using namespace sleep_layout;

void S::buildLayout() {
    using enum Mapping;
    // Drawing order. The invisible squares are tinted black so that a debugging
    // opacity change shows them.
    // clang-format off
    static const LayoutRow<S> kRows[] = {
        {.image = "Baby_Sleeping_cupboard.png", .position = {510, 730}},
        {.field = &S::lamp, .image = "Baby_Sleeping_onbulb.png", .position = {562, 884}},
        {.field = &S::musicBox, .image = "Baby_Sleeping_musicbox.png", .position = {471, 889}},
        {.image = "Baby_Sleeping_sleeping_cot.png", .position = {320, 395}},
        // The pillows and the babies lie in the cot, so they are mapped the way the cot is
        // (on a window of another shape, per-axis points would lift them out of it).
        {.image = "Baby_Sleeping_takiyupink.png", .position = {197, 513}},
        {.field = &S::boyBaby, .image = "Baby_Sleeping_body.png", .position = {205, 393}},
        {.image = "Baby_Sleeping_takiyu.png", .position = {427, 500}},
        // This picture is the girl's body, whatever its name says.
        {.field = &S::girlBaby, .image = "Baby_Sleeping_boyeye.png", .position = {435, 380}},
        {.field = &S::blanket, .image = "Baby_Sleeping_Blancket_SP.png", .position = kBlanketDown, .scale = {1, 1.2f}},
        // The front rail goes over the babies and the blanket.
        {.image = "Baby_Sleeping_sleeping_cot_front.png", .position = {312, 389}},
        {.field = &S::nextButton, .image = "BT_Back.png", .position = {595, 1001}, .mapping = PerAxis, .zOrder = 100, .visible = false, .tag = 1, .idle = Pulse{.factor = {0.9f, 0.9f}, .seconds = 0.5, .backSeconds = 0.5}},
        {.field = &S::fingerProxy, .image = "Hospitalwater.png", .position = kParkedOutside, .zOrder = 5001, .opacity = 0, .color = Color3B::black()},
        {.field = &S::targetTwo, .image = "Baby_Bath_toy2.png", .position = kBlanketUpperEnd, .scale = {0.8f, 0.8f}, .zOrder = 5001, .opacity = 0, .tag = sleep_tag::kTargetUntouched, .color = Color3B::black()},
        {.field = &S::targetOne, .image = "Baby_Bath_toy2.png", .position = kBlanketLowerEnd, .scale = {0.8f, 0.8f}, .zOrder = 5001, .opacity = 0, .tag = sleep_tag::kTargetUntouched, .color = Color3B::black()},
    };
    // clang-format on
    layOut<S>(*this, kRows);
    buildBabies();
}

void S::buildBabies() {
    // What differs between the two babies: their fields, clothes and beat. The girl's
    // limbs and eyes keep a slightly different beat so the two do not move as one.
    struct Baby {
        Ref<Sprite> S::*body;
        Ref<Sprite> S::*lips;
        Ref<Sprite> S::*closedEyes;
        const char* nightSuit;
        const char* nightCap;
        Swing leftHand;
        Swing rightHand;
        Blink eyes;
    };
    // clang-format off
    const Baby babies[] = {
        {&S::boyBaby, &S::boyLips, &S::boyClosedEyes, "Baby_Sleeping_boysuit.png", "Baby_Sleeping_nightcap.png", Swing{-5, 1.0, 5, 1.0}, Swing{5, 1.0, -5, 1.0}, Blink{2.6, 0.6}},
        {&S::girlBaby, &S::girlLips, &S::girlClosedEyes, "Baby_Sleeping_girlnighshoot.png", "Baby_Sleeping_nightcapgirl.png", Swing{-5, 1.11, 5, 1.11}, Swing{5, 1.1, -5, 1.1}, Blink{2.7, 0.75}},
    };
    // clang-format on
    for (const Baby& baby : babies) {
        // Positions inside the baby's picture, unscaled, in drawing order. The closed eyes
        // blink until the baby sleeps.
        const LayoutGroup<S> inBaby{.parent = baby.body,
                                    .mapping = Mapping::Local,
                                    .scaleBy = Placement::ScaleBy::Absolute};
        // clang-format off
        const LayoutRow<S> parts[] = {
            {.image = "Baby_Sleeping_lefthand.png", .position = {141, 200}, .anchor = {1, 0.5f}, .idle = baby.leftHand},
            {.image = "Baby_Sleeping_righthand.png", .position = {167, 200}, .anchor = {0, 0.5f}, .idle = baby.rightHand},
            {.field = baby.lips, .image = "Baby_Sleeping_lip.png", .position = {152, 241}},
            {.image = baby.nightSuit, .position = {153, 150}},
            {.image = baby.nightCap, .position = {165, 335}},
            {.field = baby.closedEyes, .image = "Baby_Sleeping_closeeye.png", .position = {158, 203}, .idle = baby.eyes},
        };
        // clang-format on
        layOut<S>(*this, inBaby, parts);
    }
}

void S::buildBottle(const BottleRun& run) {
    // clang-format off
    const LayoutRow<S> bottle[] = {
        {.field = run.bottle, .image = "Baby_Care_milk_bottle.png", .position = run.offScreen, .mapping = Mapping::PerAxis, .scale = {0.8f, 0.8f}, .zOrder = 50, .tag = sleep_tag::kBottleWaiting},
    };
    // The milk stands on the bottle's bottom so that it can drain downwards; a second
    // bottle picture over it makes the milk look inside the glass.
    const LayoutRow<S> inBottle[] = {
        {.field = run.milk, .image = "Baby_Care_milk.png", .position = {46, 0}, .anchor = {0.5f, 0}, .tag = 1},
        {.image = "Baby_Care_milk_bottle.png", .position = {46, 97}, .zOrder = 50},
    };
    // clang-format on
    layOut<S>(*this, bottle);
    layOut<S>(*this, {.parent = run.bottle, .mapping = Mapping::Local, .scaleBy = Placement::ScaleBy::Absolute},
              inBottle);
}

}  // namespace cradle
