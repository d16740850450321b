// The baby-care screen's sprite tables: the choice step built with the screen, the care
// scene built once the baby is chosen, and the parts of the baby inside its container.
#include "screens/baby_care/baby_care_layout.hpp"

#include <cstdio>
#include <string>

#include "screens/baby_care/baby_care_screen.hpp"
#include "shell/globals.hpp"
#include "shell/swing.hpp"

namespace cradle {

using S = BabyCare_Screen;

void S::buildLayout() {
    using enum Mapping;
    struct Row {
        Ref<Sprite> S::*field;
        Placement placement;
    };
    // The invisible squares keep their visible flag on: only their opacity is 0, so their
    // boxes take part in the hit tests. They are tinted black so that a debugging opacity
    // change shows them.
    // clang-format off
    const Row rows[] = {
        {&S::boyPanel,    {.image = "Baby_Care_boy_label.png", .mapping = Compress, .position = {330, 700}, .scale = {0.9f, 0.9f}}},
        {&S::girlPanel,   {.image = "Baby_Care_girl_label.png", .mapping = Compress, .position = {330, 200}, .scale = {0.9f, 0.9f}}},
        // The container's own picture is never seen.
        {&S::babyBody,    {.image = "Baby_Care_chest-.png", .mapping = Compress, .position = {316, 573}, .zOrder = 10, .opacity = 0}},
        {&S::nextButton,  {.image = "BT_Back.png", .mapping = PerAxis, .position = {595, 290}, .zOrder = 100, .visible = false, .tag = 1}},
        {&S::fingerProxy, {.image = "Hospitalwater.png", .mapping = Compress, .position = care_layout::kParkedOutside, .zOrder = 5001, .opacity = 0, .color = Color3B::black()}},
        {&S::faceArea,    {.image = "Hospitalwater.png", .mapping = Compress, .position = {323, 763}, .scale = {1.7f, 1.7f}, .zOrder = 5001, .opacity = 0, .color = Color3B::black()}},
        {&S::bodyArea,    {.image = "Hospitalwater.png", .mapping = Compress, .position = {330, 590}, .scale = {1.7f, 1.9f}, .zOrder = 5001, .opacity = 0, .color = Color3B::black()}},
    };
    // clang-format on
    for (const Row& row : rows) this->*row.field = place(row.placement);
    nextButton->runAction(act::repeatForever(
        act::sequence({act::scaleTo(0.5, 0.9f * minFactor), act::scaleTo(0.5, minFactor)})));
    buildChoicePanels();
}

void S::buildChoicePanels() {
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    // What differs between the two panels: the pictures and the beat. The slightly
    // different durations keep the panels out of step with each other.
    struct Panel {
        Ref<Sprite> S::*panel;
        Ref<Sprite> S::*picture;
        const char* label;
        const char* child;
        const char* openEyes;
        Swing stars[4];
        Swing balloons[4];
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
    // Local points inside the panel, unscaled: balloons 2, 1, 3, 4 in drawing order, then
    // the four stars hanging from the string.
    constexpr Vec2 kBalloonPlaces[4] = {{0, 115}, {65, 100}, {370, 100}, {430, 115}};
    constexpr int kBalloonDrawingOrder[4] = {1, 0, 2, 3};
    constexpr Vec2 kStarPlaces[4] = {{50, 65}, {175, 30}, {303, 40}, {415, 85}};
    // clang-format on
    for (const Panel& panel : panels) {
        const Ref<Sprite>& parent = this->*panel.panel;
        auto part = [&](const std::string& image, Vec2 position, Vec2 anchor = {0.5f, 0.5f}) {
            return place({.image = image.c_str(), .mapping = Local, .position = position, .scaleBy = kLocal, .anchor = anchor},
                         parent);
        };
        for (int index : kBalloonDrawingOrder) {
            std::string image = "Baby_Care_ballon_" + std::to_string(index + 1) + ".png";
            part(image, kBalloonPlaces[index], {0.5f, 0})->runAction(swingForever(panel.balloons[index]));
        }
        for (int index = 0; index < 4; ++index)
            part("Baby_Care_star.png", kStarPlaces[index], {0.5f, 1})->runAction(swingForever(panel.stars[index]));
        part(panel.label, {230, 88});
        this->*panel.picture = part(panel.child, {215, 225});
        part(panel.openEyes, {215, 225})
            ->runAction(act::repeatForever(act::sequence(
                {act::show(), act::delay(0.7), act::hide(), act::delay(panel.eyesClosedSeconds)})));
    }
}

void S::buildCarePart() {
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    background->setTexture("Baby_Care_babycare_bg.png");
    struct Row {
        Ref<Sprite> S::*field;
        Placement placement;
    };
    // clang-format off
    const Row rows[] = {
        {&S::babyTrolley, {.image = "Baby_Care_baby_trolly.png", .mapping = Compress, .position = {320, 568}}},
        {&S::pillow,      {.image = "Baby_Care_pillow.png", .mapping = Compress, .position = {320, 793}}},
        {&S::coverHead,   {.image = "Baby_Care_boy_head_part.png", .mapping = Compress, .position = {320, 630}, .visible = false, .tag = care_tag::kCoverOpen}},
        {&S::coverLeft,   {.image = "Baby_Care_boy_left_back.png", .mapping = Compress, .position = {320, 630}, .visible = false, .tag = care_tag::kCoverOpen}},
        {&S::coverRight,  {.image = "Baby_Care_boy_right_back.png", .mapping = Compress, .position = {320, 630}, .visible = false, .tag = care_tag::kCoverOpen}},
        {&S::bottomPanel, {.image = "Baby_Care_bottom_panel.png", .mapping = PerAxis, .position = {320, 131}, .scale = {xFactor, xFactor}, .scaleBy = kLocal}},
    };
    // clang-format on
    for (const Row& row : rows) this->*row.field = place(row.placement);
    buildBabyParts();
}

void S::buildBabyParts() {
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    const bool girl = Child_Index == 2;
    struct Row {
        Ref<Sprite> S::*field;
        Placement placement;
    };
    // Local points inside the baby's container, unscaled, in drawing order.
    // clang-format off
    const Row rows[] = {
        {&S::diaperLeftTab,  {.image = "Baby_Care_diper_01_2.png", .mapping = Local, .position = {326, 527}, .scale = {1.065f, 1.065f}, .scaleBy = kLocal, .visible = false, .tag = 1}},
        {&S::diaperRightTab, {.image = "Baby_Care_diper_01_3.png", .mapping = Local, .position = {326, 527}, .scale = {1.065f, 1.065f}, .scaleBy = kLocal, .visible = false, .tag = 1}},
        {&S::leftHand,       {.image = "Baby_Care_left_hand.png", .mapping = Local, .position = {284, 664}, .scaleBy = kLocal, .anchor = {0.9f, 0.6f}}},
        {&S::rightHand,      {.image = "Baby_Care_right_hand.png", .mapping = Local, .position = {375, 661}, .scaleBy = kLocal, .anchor = {0.1f, 0.6f}}},
        {&S::leftLeg,        {.image = "Baby_Care_left_leg.png", .mapping = Local, .position = {303, 538}, .scaleBy = kLocal, .anchor = {0.8f, 0.8f}}},
        {&S::rightLeg,       {.image = "Baby_Care_right_leg.png", .mapping = Local, .position = {353, 538}, .scaleBy = kLocal, .anchor = {0.2f, 0.8f}}},
        {&S::babyChest,      {.image = "Baby_Care_chest.png", .mapping = Local, .position = {330, 636}, .scaleBy = kLocal}},
        {&S::babyHead,       {.image = girl ? "Baby_Care_GirlsHead.png" : "Baby_Care_BoyHead.png", .mapping = Local, .position = {330, 636}, .scaleBy = kLocal}},
        {&S::closedEyes,     {.image = "Baby_Care_close_eye.png", .mapping = Local, .position = {330, 636}, .scaleBy = kLocal}},
        {&S::babyLips,       {.image = "Baby_Care_lip_4.png", .mapping = Local, .position = {330, 636}, .scaleBy = kLocal}},
        {&S::babyHair,       {.image = girl ? "Baby_Care_Girl_hair.png" : "Baby_Care_boy_hair.png", .mapping = Local, .position = {330, 636}, .scaleBy = kLocal}},
        {&S::diaperMark,     {.image = "Baby_Care_flower.png", .mapping = Local, .position = {321, 510}, .scale = {1.25f, 1.25f}, .scaleBy = kLocal, .visible = false}},
        {&S::dirtyDiaper,    {.image = "Baby_Care_dirt_diper.png", .mapping = Local, .position = {326, 527}, .scale = {1.065f, 1.065f}, .scaleBy = kLocal, .tag = 1}},
        {&S::diaperFront,    {.image = "Baby_Care_diper_01_1.png", .mapping = Local, .position = {326, 527}, .scale = {1.065f, 1.065f}, .scaleBy = kLocal, .visible = false, .tag = 1}},
        {&S::dropProxy,      {.image = "Hospitalwater.png", .mapping = Local, .position = care_layout::kDropProxyParked, .scale = {0.5f, 0.5f}, .scaleBy = kLocal, .opacity = 0, .tag = 1}},
        {&S::leftPiece,      {.image = "Baby_Care_left_piece.png", .mapping = Local, .position = {270, 552}, .scale = {1.065f, 1.065f}, .scaleBy = kLocal, .visible = false, .tag = 1}},
        {&S::rightPiece,     {.image = "Baby_Care_right_piece.png", .mapping = Local, .position = {386, 551}, .scale = {1.065f, 1.065f}, .scaleBy = kLocal, .visible = false, .tag = 1}},
        {&S::tabTargetLeft,  {.image = "Hospitalwater.png", .mapping = Local, .position = {235, 560}, .scale = {0.65f, 0.65f}, .scaleBy = kLocal, .opacity = 0}},
        {&S::tabTargetRight, {.image = "Hospitalwater.png", .mapping = Local, .position = {420, 560}, .scale = {0.65f, 0.65f}, .scaleBy = kLocal, .opacity = 0}},
    };
    // clang-format on
    for (const Row& row : rows) this->*row.field = place(row.placement, babyBody);

    closedEyes->runAction(act::repeatForever(
        act::sequence({act::hide(), act::delay(2.0), act::show(), act::delay(0.7)})));
    babyLips->runAction(act::repeat(
        act::animate({"Baby_Care_lip_1.png", "Baby_Care_lip_3.png", "Baby_Care_lip_4.png", "Baby_Care_lip_1.png"}, 0.5),
        3));

    // The drops, over the face and then over chest and limbs; body drop 10 is the one the
    // washing checks, face drop 1 the one the towel checks.
    struct Drop {
        const char* image;
        Vec2 position;
        Ref<Sprite> S::*limb;  // null: inside the baby's container
    };
    // clang-format off
    const Drop faceDrops_[4] = {
        {"Baby_Care_water_drops.png", {371, 812}, nullptr},
        {"Baby_Care_water_drop.png",  {371, 714}, nullptr},
        {"Baby_Care_water_drop.png",  {260, 716}, nullptr},
        {"Baby_Care_nose_drop.png",   {323, 725}, nullptr},
    };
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
        return place({.image = drop.image, .mapping = Local, .position = drop.position, .zOrder = 11, .scaleBy = kLocal},
                     drop.limb ? Ref<Node>(this->*drop.limb) : Ref<Node>(babyBody));
    };
    for (size_t i = 0; i < faceDrops.size(); ++i) faceDrops[i] = placeDrop(faceDrops_[i]);
    for (size_t i = 0; i < bodyDrops.size(); ++i) bodyDrops[i] = placeDrop(bodyDrops_[i]);
    // A running nose: the drop grows slowly and falls at once.
    const Ref<Sprite>& nose = faceDrops[3];
    nose->setAnchorPoint({0.5f, 1});
    nose->setScale(0);
    nose->runAction(act::repeatForever(act::sequence({act::scaleTo(2.0, 1), act::scaleTo(0.1, 0)})));
}

Ref<Sprite> S::placeTool(const Placement& row, const Ref<Node>& parent) {
    Ref<Sprite> tool = place(row, parent);
    removableSprites.push_back(tool);
    return tool;
}

void S::buildItemIcons(const char* imageFormat) {
    using enum Mapping;
    for (int number = 1; number <= 5; ++number) {
        char image[64];
        std::snprintf(image, sizeof image, imageFormat, number);
        Ref<Sprite> icon = placeTool({.image = image,
                                      .mapping = PerAxis,
                                      .position = care_layout::kIconPlaces[number - 1],
                                      .zOrder = 2,
                                      .tag = care_tag::kWaiting});
        icon->setScale(0);
        icon->runAction(act::scaleTo(0.55, care_layout::kIconScale * minFactor));
        choiceIcons[number - 1] = icon;
    }
}

}  // namespace cradle
