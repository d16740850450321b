// The bath screen's layout: the sprites in drawing order, the baby's parts inside its
// container, the two water grids, and the table of the four toys.
#include "screens/baby_bath/baby_bath_layout.hpp"

#include "engine/grid/grid_node.hpp"
#include "screens/baby_bath/baby_bath_screen.hpp"
#include "shell/globals.hpp"

namespace cradle {

namespace bath {

// clang-format off
const std::array<ToyRow, 4> kToyRows{{
    // toy, bar, outline, water, rocking, foamy, drift wait, far point, back point, mirrored, sound
    {"Baby_Bath_toy1.png", {80, 115}, "Baby_Bath_toy1_water.png", {95, 525}, {-5, 1.2, 5, 1.25}, "Baby_Bath_toy1_water_Feen.png", 1, 3, {240, 505}, 3.0, {95, 525}, 3.5, false, "Toy_1.wav"},
    {"Baby_Bath_toy2.png", {230, 115}, "Baby_Bath_toy2_water.png", {195, 520}, {-5, 1.3, 5, 1.1}, "Baby_Bath_toy2_water_Feen.png", 3, 3, {455, 545}, 4.0, {195, 520}, 3.0, false, "Toy_2.wav"},
    {"Baby_Bath_toy3.png", {400, 115}, "Baby_Bath_toy3_use.png", {425, 515}, {-5, 1.0, 5, 1.125}, "Baby_Bath_toy3_use_Feen.png", 5, 3, {100, 525}, 3.5, {425, 515}, 4.0, false, "Toy_3.mp3"},
    {"Baby_Bath_toy4.png", {560, 115}, "Baby_Bath_toy4_water.png", {545, 550}, {-5, 1.125, 5, 1.0}, "Baby_Bath_toy4_water_Feen.png", 1, 7, {240, 515}, 5.0, {545, 550}, 4.0, true, "Toy_4.mp3"},
}};
// clang-format on

}  // namespace bath

using S = BabyBath_Screen;
using namespace bath;

// One sprite of the layout: the screen field that keeps it, the sprite it sits in (the
// screen when null), where and how it is drawn, and its rotation in degrees.
struct S::LayoutRow {
    Ref<Sprite> S::*field;
    Ref<Sprite> S::*parent;
    Placement placement;
    float rotation = 0;
};

void S::buildLayout() {
    using enum Mapping;
    using By = Placement::ScaleBy;
    using Row = LayoutRow;
    // The invisible squares are tinted black so that a debugging opacity change shows
    // them. The water starts at scale 0: the tap fills it.
    // clang-format off
    const Row frontRows[] = {
        {&S::bathMat,       nullptr, {.image = "Baby_Bath_mat.png", .mapping = Compress, .position = {320, 241}}},
        {&S::showerHead,    nullptr, {.image = "Baby_Bath_fuvaro.png", .mapping = Compress, .position = {500, 731}}},
        {&S::showerNozzle,  nullptr, {.image = "Baby_Bath_fuvaro.png", .mapping = Compress, .position = {500, 731}, .zOrder = 15000, .opacity = 0}},
        {&S::showerControl, nullptr, {.image = "Baby_Bath_round_handle.png", .mapping = Compress, .position = {590, 640}, .tag = bath_tag::kReady}},
        {&S::bathtub,       nullptr, {.image = "Baby_Bath_bathtub.png", .mapping = Compress, .position = {343, 399}}},
    };
    const Row waterRow =
        {&S::bathWater,     nullptr, {.image = "Baby_Bath_water.png", .mapping = Compress, .position = {100, 520}, .scale = {0, 0}, .anchor = {0.1f, 0.5f}}};
    const Row babyRows[] = {
        {&S::babyBody,         nullptr,      {.image = "Baby_Bath_body.png", .mapping = Compress, .position = {318, 610}, .opacity = 0}},
        {&S::babyBodyPicture,  &S::babyBody, {.image = "Baby_Bath_body.png", .mapping = Local, .position = {160, 175}, .scaleBy = By::Absolute, .opacity = 0}},
        {&S::leftArm,          &S::babyBody, {.image = "Baby_Bath_l_hand.png", .mapping = Local, .position = {129, 176}, .scaleBy = By::Absolute, .anchor = {0.4f, 0.5f}, .visible = false}},
        {&S::rightArm,         &S::babyBody, {.image = "Baby_Bath_r_hand.png", .mapping = Local, .position = {199, 176}, .scaleBy = By::Absolute, .anchor = {0.6f, 0.5f}, .visible = false}},
        {&S::babyEyes,         &S::babyBody, {.image = "Baby_Bath_green_eye_boy.png", .mapping = Local, .position = {160, 175}, .scaleBy = By::Absolute}},
        {&S::clapLeft,         &S::babyBody, {.image = "Baby_Bath_l_hand_clap.png", .mapping = Local, .position = {130, 179}, .scaleBy = By::Absolute, .anchor = {0.4f, 0.5f}, .visible = false}},
        {&S::clapRight,        &S::babyBody, {.image = "Baby_Bath_r_hand_clap.png", .mapping = Local, .position = {127, 175}, .scaleBy = By::Absolute, .anchor = {0.4f, 0.5f}, .visible = false}},
        {&S::fistLeft,         &S::babyBody, {.image = "Baby_Bath_l_hand_close.png", .mapping = Local, .position = kFistLeftAt, .zOrder = 1, .scaleBy = By::Absolute, .anchor = {0.4f, 0.5f}, .visible = false}},
        {&S::fistRight,        &S::babyBody, {.image = "Baby_Bath_r_hand_close.png", .mapping = Local, .position = kFistRightAt, .zOrder = 1, .scaleBy = By::Absolute, .anchor = {0.4f, 0.5f}, .visible = false}},
        {&S::toyShoulderLeft,  &S::babyBody, {.image = "Baby_Bath_toy_hand_shoulder.png", .mapping = Local, .position = {89, 146}, .zOrder = 1, .scaleBy = By::Absolute, .anchor = {0.4f, 0.5f}, .visible = false}},
        {&S::toyShoulderRight, &S::babyBody, {.image = "Baby_Bath_toy_hand_shoulder.png", .mapping = Local, .position = {235, 141}, .zOrder = 1, .scaleBy = By::Absolute, .flippedX = true, .visible = false}},
        {&S::toyHandLeft,      &S::babyBody, {.image = "Baby_Bath_toy_hand.png", .mapping = Local, .position = {101, 142}, .zOrder = 1, .scaleBy = By::Absolute, .anchor = {0.9f, 0.85f}, .visible = false}},
        {&S::toyHandRight,     &S::babyBody, {.image = "Baby_Bath_toy_hand.png", .mapping = Local, .position = {225, 137}, .zOrder = 1, .scaleBy = By::Absolute, .anchor = {0.1f, 0.85f}, .flippedX = true, .visible = false}},
        {&S::ballShoulderLeft, &S::babyBody, {.image = "Baby_Bath_New_shoulder_Left.png", .mapping = Local, .position = {82, 149}, .scaleBy = By::Absolute, .visible = false}, 20},
        {&S::ballShoulderRight,&S::babyBody, {.image = "Baby_Bath_New_shoulder_1.png", .mapping = Local, .position = {244, 146}, .scaleBy = By::Absolute, .visible = false}, -20},
        {&S::ballClapLeft,     &S::babyBody, {.image = "Baby_Bath_New_hand_clap.png", .mapping = Local, .position = {49, 112}, .scale = {0.9f, 1}, .scaleBy = By::Absolute, .anchor = {0.1f, 0.1f}, .visible = false}},
        {&S::ballClapRight,    &S::babyBody, {.image = "Baby_Bath_New_hand_clapRight.png", .mapping = Local, .position = {276, 113}, .scale = {0.9f, 1}, .scaleBy = By::Absolute, .anchor = {0.9f, 0.1f}, .visible = false}},
        {&S::ballArmLeft,      &S::babyBody, {.image = "Baby_Bath_New_hand_move_1.png", .mapping = Local, .position = {48, 127}, .scale = {1, 0.8f}, .scaleBy = By::Absolute, .anchor = {0.1f, 0.1f}, .visible = false}, 25},
        {&S::ballArmRight,     &S::babyBody, {.image = "Baby_Bath_New_hand_move_1Right.png", .mapping = Local, .position = {279, 127}, .scale = {1, 0.8f}, .scaleBy = By::Absolute, .anchor = {0.9f, 0.1f}, .visible = false}, -25},
        {&S::babyClosedEyes,   &S::babyBody, {.image = "Baby_Bath_close_eye.png", .mapping = Local, .position = {160, 175}, .scaleBy = By::Absolute}},
        {&S::babyHair,         &S::babyBody, {.image = "Baby_Bath_boy_hair.png", .mapping = Local, .position = {167, 332}, .scaleBy = By::Absolute}},
        {&S::babyLips,         &S::babyBody, {.image = kLipsSmile, .mapping = Local, .position = {160, 175}, .scaleBy = By::Absolute}},
    };
    const Row surfaceRow =
        {&S::waterSurface,  nullptr, {.image = "Baby_Bath_water_half.png", .mapping = Compress, .position = {100, 520}, .scale = {0, 0}, .anchor = {0.1f, 0.5f}}};
    const Row backRows[] = {
        {&S::tubFront,      nullptr, {.image = "Baby_Bath_bathtub_front.png", .mapping = Compress, .position = {343, 399}}},
        {&S::tapSpout,      nullptr, {.image = "Baby_Bath_nal.png", .mapping = Compress, .position = {57, 629}}},
        {&S::tapHandle,     nullptr, {.image = "Baby_Bath_nal_handle.png", .mapping = Compress, .position = {55, 596}, .tag = bath_tag::kReady}},
        {&S::waterStream,   nullptr, {.image = "Baby_Bath_water_animation_1.png", .mapping = Compress, .position = {108, 646}, .scale = {1, 0}, .anchor = {0.5f, 1}}},
        {&S::bottomPanel,   nullptr, {.image = "Baby_Bath_bottom_panel.png", .mapping = PerAxis, .position = {320, 110}, .scaleBy = By::Stretch}},
        {&S::nextButton,    nullptr, {.image = "BT_Back.png", .mapping = PerAxis, .position = {595, 1001}, .zOrder = 100, .visible = false, .tag = bath_tag::kReady}},
        {&S::fingerProxy,   nullptr, {.image = "Hospitalwater.png", .mapping = Compress, .position = kParkedOutside, .zOrder = 5001, .opacity = 0, .color = Color3B::black()}},
        {&S::washTarget,    nullptr, {.image = "Baby_Bath_toy2.png", .mapping = Compress, .position = kTargetOverTub, .scale = {kTargetScaleOverTub, kTargetScaleOverTub}, .zOrder = 5001, .opacity = 0, .color = Color3B::black()}},
    };
    // clang-format on

    auto build = [this](const Row& row, Ref<Node> parent = nullptr) {
        if (row.parent) parent = this->*row.parent;
        Ref<Sprite> sprite = place(row.placement, parent);
        sprite->setRotation(row.rotation);
        this->*row.field = sprite;
    };
    for (const Row& row : frontRows) build(row);
    // Each water sprite ripples in a grid of its own, one pass every 45 s and 50 s.
    bathWaterGrid = makeWaveGrid(45.0);
    build(waterRow, bathWaterGrid);
    for (const Row& row : babyRows) build(row);
    if (Child_Index == 2) showGirlsPictures();
    waterSurfaceGrid = makeWaveGrid(50.0);
    build(surfaceRow, waterSurfaceGrid);
    for (const Row& row : backRows) build(row);

    // The baby breathes; the next button, once shown, pulses.
    startBreathing();
    nextButton->runAction(act::repeatForever(
        act::sequence({act::scaleTo(0.5, 0.9f * minFactor), act::scaleTo(0.5, minFactor)})));
}

void S::startBreathing() {
    babyBody->runAction(act::repeatForever(act::sequence(
        {act::scaleTo(2.0, minFactor, 0.98f * minFactor), act::scaleTo(2.0, minFactor)})));
}

Ref<GridNode> S::makeWaveGrid(double secondsPerPass) {
    // The grid has no position of its own: its water sprite is placed in screen points.
    Ref<GridNode> grid = GridNode::create();
    addChild(grid, 0);
    grid->runAction(act::repeatForever(Waves3D::create(secondsPerPass, {15, 10}, 25, 30)));
    return grid;
}

void S::showGirlsPictures() {
    babyHair->setTexture("Baby_Bath_girl_hair.png");
    // The girl's head and body are the body picture, drawn without the boy's green eyes.
    babyEyes->setTexture("Baby_Bath_body.png");
}

}  // namespace cradle
