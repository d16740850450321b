// The baby-care screen's sprite tables: the choice step built with the screen, the care
// scene built once the baby is chosen, and the parts of the baby inside its container.
#include "screens/baby_care/baby_care_layout.hpp"

#include <cstdio>
#include <string>

#include "screens/baby_care/baby_care_screen.hpp"
#include "shell/globals.hpp"
#include "shell/swing.hpp"
#include "shell/toolkit/layout.hpp"

namespace cradle {

using S = BabyCare_Screen;

// Builds what exists before a child is chosen. The table can be static because its rows hold only
// constants and pointers to members, so nothing in it belongs to one screen object; the tables
// further down read panel data, xFactor or Child_Index and are therefore made anew on each call.
// The baby's container is created here already, but stays empty until buildBabyParts fills it
// after the choice.
void S::buildLayout() {
    using enum Mapping;
    // The invisible squares keep their visible flag on: only their opacity is 0, so their
    // boxes take part in the hit tests. They are tinted black so that a debugging opacity
    // change shows them.
    // clang-format off
    static const LayoutRow<S> kRows[] = {
        {.field = &S::boyPanel, .image = "Baby_Care_boy_label.png", .position = {330, 700}, .scale = {0.9f, 0.9f}},
        {.field = &S::girlPanel, .image = "Baby_Care_girl_label.png", .position = {330, 200}, .scale = {0.9f, 0.9f}},
        // The container's own picture is never seen.
        {.field = &S::babyBody, .image = "Baby_Care_chest-.png", .position = {316, 573}, .zOrder = 10, .opacity = 0},
        {.field = &S::nextButton, .image = "BT_Back.png", .position = {595, 290}, .mapping = PerAxis, .zOrder = 100, .visible = false, .tag = 1, .idle = Pulse{.factor = {0.9f, 0.9f}, .seconds = 0.5, .backSeconds = 0.5}},
        {.field = &S::fingerProxy, .image = "Hospitalwater.png", .position = care_layout::kParkedOutside, .zOrder = 5001, .opacity = 0, .color = Color3B::black()},
        {.field = &S::faceArea, .image = "Hospitalwater.png", .position = {323, 763}, .scale = {1.7f, 1.7f}, .zOrder = 5001, .opacity = 0, .color = Color3B::black()},
        {.field = &S::bodyArea, .image = "Hospitalwater.png", .position = {330, 590}, .scale = {1.7f, 1.9f}, .zOrder = 5001, .opacity = 0, .color = Color3B::black()},
    };
    // clang-format on
    layOut<S>(*this, kRows);
    // Has to follow layOut, which fills boyPanel and girlPanel: the panels are the parents of
    // everything placed next.
    buildChoicePanels();
}

// Dresses both panels from one table, so a change to the parts reaches boy and girl alike.
// Everything is placed as a child of its panel: chooseChild scales only the panel and
// Load_FirstTime hides only the panel, so a part placed outside it would neither move with the
// choice nor go away after it.
void S::buildChoicePanels() {
    using enum Mapping;
    // The panel already carries the screen factor in its own scale; applying it again to the
    // children would shrink or enlarge them twice.
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    // What differs between the two panels: the pictures and the beat. The slightly
    // different durations keep the panels out of step with each other.
    struct Panel {
        // A pointer to the field rather than the sprite itself, so the same entry serves
        // LayoutGroup as parent and the direct place call for the eyes.
        Ref<Sprite> S::*panel;
        // Filled by layOut with the child's sprite; chooseChild tests it as a second touch area of
        // the panel.
        Ref<Sprite> S::*picture;
        // The same picture as the panel's own. It is laid a second time after the balloons and
        // stars, so that it covers them where they overlap, and before the child, who stands in
        // front of it.
        const char* label;
        const char* child;
        // Placed at the child's own point, {215, 225}, and after the child, so the two pictures
        // line up and the eyes lie on top. Move one and the other must move too.
        const char* openEyes;
        // Each swing is an angle and its seconds, given twice. The boy's first star takes 1.3 +
        // 1.31 = 2.61 s for a full swing, the girl's 1.28 + 1.31 = 2.59 s, so they drift apart
        // slowly.
        Swing stars[4];
        // Indexed by the number in the balloon's picture, not by drawing order: the rows below
        // place balloon 2 before balloon 1. Neighbouring entries start with opposite angles, so
        // the balloons lean against each other's direction.
        Swing balloons[4];
        // Added to the fixed 0.7 s of open eyes this gives the blink period: 0.7 + 1.7 = 2.4 s for
        // the boy, 0.7 + 1.6 = 2.3 s for the girl.
        double eyesClosedSeconds;
    };
    // clang-format off
    const Panel panels[] = {
        {&S::boyPanel, &S::boyPicture, "Baby_Care_boy_label.png", "Baby_Care_boy.png", "Baby_Care_boy_eye.png",
         {{-3, 1.3, 3, 1.31}, {3, 1.34, -3, 1.32}, {-3, 1.39, 3, 1.38}, {3, 1.31, -3, 1.33}},
         {{-3, 2.0, 3, 2.0}, {3, 2.0, -3, 2.0}, {-3, 2.0, 3, 2.0}, {3, 2.0, -3, 2.0}}, 1.7},
        {&S::girlPanel, &S::girlPicture, "Baby_Care_girl_label.png", "Baby_Care_girl.png", "Baby_Care_girl_eye.png",
         {{-3, 1.28, 3, 1.31}, {3, 1.33, -3, 1.32}, {-3, 1.37, 3, 1.38}, {3, 1.3, -3, 1.33}},
         {{-3, 1.98, 3, 2.0}, {3, 1.96, -3, 2.0}, {-3, 1.97, 3, 2.0}, {3, 1.99, -3, 2.0}}, 1.6},
    };
    // clang-format on
    for (const Panel& panel : panels) {
        // Local points inside the panel, unscaled.
        const LayoutGroup<S> inPanel{.parent = panel.panel, .mapping = Local, .scaleBy = kLocal};
        // clang-format off
        const LayoutRow<S> parts[] = {
            {.image = "Baby_Care_ballon_2.png", .position = {65, 100}, .anchor = {0.5f, 0}, .idle = panel.balloons[1]},
            {.image = "Baby_Care_ballon_1.png", .position = {0, 115}, .anchor = {0.5f, 0}, .idle = panel.balloons[0]},
            {.image = "Baby_Care_ballon_3.png", .position = {370, 100}, .anchor = {0.5f, 0}, .idle = panel.balloons[2]},
            {.image = "Baby_Care_ballon_4.png", .position = {430, 115}, .anchor = {0.5f, 0}, .idle = panel.balloons[3]},
            {.image = "Baby_Care_star.png", .position = {50, 65}, .anchor = {0.5f, 1}, .idle = panel.stars[0]},
            {.image = "Baby_Care_star.png", .position = {175, 30}, .anchor = {0.5f, 1}, .idle = panel.stars[1]},
            {.image = "Baby_Care_star.png", .position = {303, 40}, .anchor = {0.5f, 1}, .idle = panel.stars[2]},
            {.image = "Baby_Care_star.png", .position = {415, 85}, .anchor = {0.5f, 1}, .idle = panel.stars[3]},
            {.image = panel.label, .position = {230, 88}},
            {.field = panel.picture, .image = panel.child, .position = {215, 225}},
        };
        // clang-format on
        layOut<S>(*this, inPanel, parts);
        // The open eyes are shown first, then closed for a moment.
        place({.image = panel.openEyes, .mapping = Local, .position = {215, 225}, .scaleBy = kLocal},
              this->*panel.panel)
            ->runAction(act::repeatForever(act::sequence(
                {act::show(), act::delay(0.7), act::hide(), act::delay(panel.eyesClosedSeconds)})));
    }
}

// Runs from Load_FirstTime, once Child_Index is set. It places new sprites and overwrites the
// fields on each call without removing earlier ones. The trolley and pillow are added later than
// babyBody, yet the baby stays in front because its container was given z-order 10 in buildLayout.
void S::buildCarePart() {
    using enum Mapping;
    // Needed by the bottom bar alone: its row gives xFactor for both axes as the final scale, and
    // a further screen factor would spoil the fit to the window's width.
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    background->setTexture("Baby_Care_babycare_bg.png");
    // clang-format off
    const LayoutRow<S> rows[] = {
        {.field = &S::babyTrolley, .image = "Baby_Care_baby_trolly.png", .position = {320, 568}},
        {.field = &S::pillow, .image = "Baby_Care_pillow.png", .position = {320, 793}},
        {.field = &S::coverHead, .image = "Baby_Care_boy_head_part.png", .position = {320, 630}, .visible = false, .tag = care_tag::kCoverOpen},
        {.field = &S::coverLeft, .image = "Baby_Care_boy_left_back.png", .position = {320, 630}, .visible = false, .tag = care_tag::kCoverOpen},
        {.field = &S::coverRight, .image = "Baby_Care_boy_right_back.png", .position = {320, 630}, .visible = false, .tag = care_tag::kCoverOpen},
        // The bar behind the icons keeps its proportions across the window's width.
        {.field = &S::bottomPanel, .image = "Baby_Care_bottom_panel.png", .position = {320, 131}, .mapping = PerAxis, .scale = {xFactor, xFactor}, .scaleBy = kLocal},
    };
    // clang-format on
    layOut<S>(*this, rows);
    buildBabyParts();
}

// Fills babyBody, which buildLayout must have created. As children, the parts follow the breathing
// scale that Call_Animation runs on the container. The hands and legs have anchors near the body
// end, such as {0.9, 0.6} for the left hand, so the swings turn them about the joint instead of
// the picture's middle. Call_Animation needs these limbs, so it may run only after this.
void S::buildBabyParts() {
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    // Any value other than 2 gives the boy's head and hair.
    const bool girl = Child_Index == 2;
    // Local points inside the baby's container, unscaled, in drawing order.
    const LayoutGroup<S> inBaby{.parent = &S::babyBody, .mapping = Local, .scaleBy = kLocal};
    // Shared by the diaper pieces, the dirty diaper and the torn-off sides, so that they still fit
    // together when one replaces another. The tabs come first in the table and so lie behind the
    // body, while the front comes after the chest and covers it.
    constexpr Vec2 kDiaper{1.065f, 1.065f};
    // clang-format off
    const LayoutRow<S> rows[] = {
        {.field = &S::diaperLeftTab, .image = "Baby_Care_diper_01_2.png", .position = {326, 527}, .scale = kDiaper, .visible = false, .tag = 1},
        {.field = &S::diaperRightTab, .image = "Baby_Care_diper_01_3.png", .position = {326, 527}, .scale = kDiaper, .visible = false, .tag = 1},
        {.field = &S::leftHand, .image = "Baby_Care_left_hand.png", .position = {284, 664}, .anchor = {0.9f, 0.6f}},
        {.field = &S::rightHand, .image = "Baby_Care_right_hand.png", .position = {375, 661}, .anchor = {0.1f, 0.6f}},
        {.field = &S::leftLeg, .image = "Baby_Care_left_leg.png", .position = {303, 538}, .anchor = {0.8f, 0.8f}},
        {.field = &S::rightLeg, .image = "Baby_Care_right_leg.png", .position = {353, 538}, .anchor = {0.2f, 0.8f}},
        {.field = &S::babyChest, .image = "Baby_Care_chest.png", .position = {330, 636}},
        {.field = &S::babyHead, .image = girl ? "Baby_Care_GirlsHead.png" : "Baby_Care_BoyHead.png", .position = {330, 636}},
        {.field = &S::closedEyes, .image = "Baby_Care_close_eye.png", .position = {330, 636}, .idle = Blink{.hiddenSeconds = 2.0, .shownSeconds = 0.7}},
        {.field = &S::babyLips, .image = "Baby_Care_lip_4.png", .position = {330, 636}},
        {.field = &S::babyHair, .image = girl ? "Baby_Care_Girl_hair.png" : "Baby_Care_boy_hair.png", .position = {330, 636}},
        {.field = &S::diaperMark, .image = "Baby_Care_flower.png", .position = {321, 510}, .scale = {1.25f, 1.25f}, .visible = false},
        {.field = &S::dirtyDiaper, .image = "Baby_Care_dirt_diper.png", .position = {326, 527}, .scale = kDiaper, .tag = 1},
        {.field = &S::diaperFront, .image = "Baby_Care_diper_01_1.png", .position = {326, 527}, .scale = kDiaper, .visible = false, .tag = 1},
        {.field = &S::dropProxy, .image = "Hospitalwater.png", .position = care_layout::kDropProxyParked, .scale = {0.5f, 0.5f}, .opacity = 0, .tag = 1},
        {.field = &S::leftPiece, .image = "Baby_Care_left_piece.png", .position = {270, 552}, .scale = kDiaper, .visible = false, .tag = 1},
        {.field = &S::rightPiece, .image = "Baby_Care_right_piece.png", .position = {386, 551}, .scale = kDiaper, .visible = false, .tag = 1},
        {.field = &S::tabTargetLeft, .image = "Hospitalwater.png", .position = {235, 560}, .scale = {0.65f, 0.65f}, .opacity = 0},
        {.field = &S::tabTargetRight, .image = "Hospitalwater.png", .position = {420, 560}, .scale = {0.65f, 0.65f}, .opacity = 0},
    };
    // clang-format on
    layOut<S>(*this, inBaby, rows);

    // Limited to three rounds, unlike the blink and the nose drop, which run on without end.
    babyLips->runAction(act::repeat(
        act::animate({"Baby_Care_lip_1.png", "Baby_Care_lip_3.png", "Baby_Care_lip_4.png", "Baby_Care_lip_1.png"}, 0.5),
        3));

    // The drops, over the face and then over chest and limbs; body drop 10 is the one the
    // washing checks, face drop 1 the one the towel checks.
    struct Drop {
        const char* image;
        Vec2 position;
        // With a limb set, the position counts from that limb's own corner, hence small values
        // such as {115, 60}, and the drop swings along with the limb. The limb fields must be
        // filled by layOut before a drop is placed.
        Ref<Sprite> S::*limb;  // null: inside the baby's container
    };
    // clang-format off
    const Drop faceDrops_[4] = {
        {"Baby_Care_water_drops.png", {371, 812}, nullptr},
        {"Baby_Care_water_drop.png",  {371, 714}, nullptr},
        {"Baby_Care_water_drop.png",  {260, 716}, nullptr},
        {"Baby_Care_nose_drop.png",   {323, 725}, nullptr},
    };
    // Order matters, since other steps pick drops by number: drop 10 is index 9, the last row, on
    // the right leg. Add new drops with care for that index.
    const Drop bodyDrops_[10] = {
        {"Baby_Care_water_drop2.png", {320, 628}, nullptr},
        {"Baby_Care_water_drop2.png", {281, 588}, nullptr},
        {"Baby_Care_water_drop.png",  {345, 623}, nullptr},
        {"Baby_Care_water_drop1.png", {375, 574}, nullptr},
        {"Baby_Care_nose_drop.png",   {115, 60},  &S::leftHand},
        {"Baby_Care_water_drop1.png", {100, 55},  &S::rightHand},
        {"Baby_Care_water_drop2.png", {60, 40},   &S::leftLeg},
        {"Baby_Care_water_drop1.png", {55, 90},   &S::leftLeg},
        {"Baby_Care_water_drop1.png", {75, 52},   &S::rightLeg},
        {"Baby_Care_water_drop2.png", {52, 118},  &S::rightLeg},
    };
    // clang-format on
    auto placeDrop = [&](const Drop& drop) {
        // Z-order 11 lifts the drops over the body parts, whose rows set none.
        return place({.image = drop.image, .mapping = Local, .position = drop.position, .zOrder = 11, .scaleBy = kLocal},
                     drop.limb ? Ref<Node>(this->*drop.limb) : Ref<Node>(babyBody));
    };
    // The member array sets the bound here and in the next loop, so each table must have at least
    // as many rows as its array has slots.
    for (size_t i = 0; i < faceDrops.size(); ++i) faceDrops[i] = placeDrop(faceDrops_[i]);
    for (size_t i = 0; i < bodyDrops.size(); ++i) bodyDrops[i] = placeDrop(bodyDrops_[i]);
    // A running nose: the drop grows slowly and falls at once.
    const Ref<Sprite>& nose = faceDrops[3];
    // Anchored at its top middle, the drop hangs from a fixed point and grows downward only.
    nose->setAnchorPoint({0.5f, 1});
    // Without this the first round would start at full size and show no growth.
    nose->setScale(0);
    // The fall is really a shrink to nothing in 0.1 s; the sprite never changes its position. One
    // round lasts 2.1 s.
    nose->runAction(act::repeatForever(act::sequence({act::scaleTo(2.0, 1), act::scaleTo(0.1, 0)})));
}

// Places a sprite and also enters it in removableSprites. The list keeps its own reference, so the
// sprite lives on until its entry is dropped, even if the caller lets go of the returned one.
// Sprites made with plain place or layOut are not entered.
Ref<Sprite> S::placeTool(const Placement& row, const Ref<Node>& parent) {
    Ref<Sprite> tool = place(row, parent);
    removableSprites.push_back(tool);
    return tool;
}

// Takes a printf format with exactly one integer in it: a format like "icon_%d.png" gives
// icon_1.png to icon_5.png. A second call overwrites the five choiceIcons slots but leaves the
// earlier sprites on the screen; they are then reachable through removableSprites.
void S::buildItemIcons(const char* imageFormat) {
    using enum Mapping;
    for (int number = 1; number <= 5; ++number) {
        // Room for 63 characters and the closing zero; snprintf cuts a longer name, which would
        // then point to a different file.
        char image[64];
        std::snprintf(image, sizeof image, imageFormat, number);
        Ref<Sprite> icon = placeTool({.image = image,
                                      .mapping = PerAxis,
                                      .position = care_layout::kIconPlaces[number - 1],
                                      .zOrder = 2,
                                      .tag = care_tag::kWaiting});
        // Set after placing, because placing gives the icon a scale of its own. All five start at
        // zero and grow together.
        icon->setScale(0);
        // scaleTo sets the raw scale, so minFactor has to be multiplied in by hand.
        icon->runAction(act::scaleTo(0.55, care_layout::kIconScale * minFactor));
        // Numbers run from 1, slots from 0. The slot is filled at once, while the icon still needs
        // 0.55 s to reach its full size.
        choiceIcons[number - 1] = icon;
    }
}

}  // namespace cradle
