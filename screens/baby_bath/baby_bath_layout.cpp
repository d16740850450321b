// The bath screen's layout: the sprites in drawing order, the baby's parts inside its
// container, the two water grids, and the table of the four toys.
#include "screens/baby_bath/baby_bath_layout.hpp"

#include "engine/grid/grid_node.hpp"
#include "screens/baby_bath/baby_bath_screen.hpp"
#include "shell/globals.hpp"
#include "shell/toolkit/layout.hpp"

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

void S::buildLayout() {
    using enum Mapping;
    using By = Placement::ScaleBy;
    // Drawing order; compress, times minFactor, z-order 0 unless a row says otherwise. The
    // invisible squares are tinted black so that a debugging opacity change shows them.
    // The water sits in two grids between these rows (below).
    // clang-format off
    static const LayoutRow<S> kBehindTheWater[] = {
        {.field = &S::bathMat, .image = "Baby_Bath_mat.png", .position = {320, 241}},
        {.field = &S::showerHead, .image = "Baby_Bath_fuvaro.png", .position = {500, 731}},
        // The shower's spray is attached to this invisible copy of the shower, over everything.
        {.field = &S::showerNozzle, .image = "Baby_Bath_fuvaro.png", .position = {500, 731}, .zOrder = 15000, .opacity = 0},
        {.field = &S::showerControl, .image = "Baby_Bath_round_handle.png", .position = {590, 640}, .tag = bath_tag::kReady},
        {.field = &S::bathtub, .image = "Baby_Bath_bathtub.png", .position = {343, 399}},
    };
    static const LayoutRow<S> kBaby[] = {
        {.field = &S::babyBody, .image = "Baby_Bath_body.png", .position = {318, 610}, .opacity = 0, .idle = kBreathing},
    };
    // Inside the baby, unscaled, in drawing order.
    static const LayoutRow<S> kBabyParts[] = {
        {.field = &S::babyBodyPicture, .image = "Baby_Bath_body.png", .position = {160, 175}, .opacity = 0},
        {.field = &S::leftArm, .image = "Baby_Bath_l_hand.png", .position = kLeftArmAt, .anchor = kLeftArmAnchor, .visible = false},
        {.field = &S::rightArm, .image = "Baby_Bath_r_hand.png", .position = kRightArmAt, .anchor = kRightArmAnchor, .visible = false},
        {.field = &S::babyEyes, .image = "Baby_Bath_green_eye_boy.png", .position = {160, 175}},
        {.field = &S::clapLeft, .image = "Baby_Bath_l_hand_clap.png", .position = {130, 179}, .anchor = {0.4f, 0.5f}, .visible = false},
        {.field = &S::clapRight, .image = "Baby_Bath_r_hand_clap.png", .position = {127, 175}, .anchor = {0.4f, 0.5f}, .visible = false},
        {.field = &S::fistLeft, .image = "Baby_Bath_l_hand_close.png", .position = kFistLeftAt, .zOrder = 1, .anchor = {0.4f, 0.5f}, .visible = false},
        {.field = &S::fistRight, .image = "Baby_Bath_r_hand_close.png", .position = kFistRightAt, .zOrder = 1, .anchor = {0.4f, 0.5f}, .visible = false},
        {.field = &S::toyShoulderLeft, .image = "Baby_Bath_toy_hand_shoulder.png", .position = {89, 146}, .zOrder = 1, .anchor = {0.4f, 0.5f}, .visible = false},
        {.field = &S::toyShoulderRight, .image = "Baby_Bath_toy_hand_shoulder.png", .position = {235, 141}, .zOrder = 1, .flippedX = true, .visible = false},
        {.field = &S::toyHandLeft, .image = "Baby_Bath_toy_hand.png", .position = {101, 142}, .zOrder = 1, .anchor = {0.9f, 0.85f}, .visible = false},
        {.field = &S::toyHandRight, .image = "Baby_Bath_toy_hand.png", .position = {225, 137}, .zOrder = 1, .anchor = {0.1f, 0.85f}, .flippedX = true, .visible = false},
        {.field = &S::ballShoulderLeft, .image = "Baby_Bath_New_shoulder_Left.png", .position = {82, 149}, .visible = false},
        {.field = &S::ballShoulderRight, .image = "Baby_Bath_New_shoulder_1.png", .position = {244, 146}, .visible = false},
        {.field = &S::ballClapLeft, .image = "Baby_Bath_New_hand_clap.png", .position = {49, 112}, .scale = {0.9f, 1}, .anchor = {0.1f, 0.1f}, .visible = false},
        {.field = &S::ballClapRight, .image = "Baby_Bath_New_hand_clapRight.png", .position = {276, 113}, .scale = {0.9f, 1}, .anchor = {0.9f, 0.1f}, .visible = false},
        {.field = &S::ballArmLeft, .image = "Baby_Bath_New_hand_move_1.png", .position = {48, 127}, .scale = {1, 0.8f}, .anchor = {0.1f, 0.1f}, .visible = false},
        {.field = &S::ballArmRight, .image = "Baby_Bath_New_hand_move_1Right.png", .position = {279, 127}, .scale = {1, 0.8f}, .anchor = {0.9f, 0.1f}, .visible = false},
        {.field = &S::babyClosedEyes, .image = "Baby_Bath_close_eye.png", .position = {160, 175}},
        {.field = &S::babyHair, .image = "Baby_Bath_boy_hair.png", .position = {167, 332}},
        {.field = &S::babyLips, .image = kLipsSmile, .position = {160, 175}},
    };
    // The front rim goes over the water and the baby.
    static const LayoutRow<S> kInFrontOfTheWater[] = {
        {.field = &S::tubFront, .image = "Baby_Bath_bathtub_front.png", .position = {343, 399}},
        {.field = &S::tapSpout, .image = "Baby_Bath_nal.png", .position = {57, 629}},
        {.field = &S::tapHandle, .image = "Baby_Bath_nal_handle.png", .position = {55, 596}, .tag = bath_tag::kReady},
        // The stream grows down from the spout when the tap opens.
        {.field = &S::waterStream, .image = "Baby_Bath_water_animation_1.png", .position = {108, 646}, .scale = {1, 0}, .anchor = {0.5f, 1}},
        {.field = &S::bottomPanel, .image = "Baby_Bath_bottom_panel.png", .position = {320, 110}, .mapping = PerAxis, .scaleBy = By::Stretch},
        {.field = &S::nextButton, .image = "BT_Back.png", .position = {595, 1001}, .mapping = PerAxis, .zOrder = 100, .visible = false, .tag = bath_tag::kReady, .idle = Pulse{.factor = {0.9f, 0.9f}, .seconds = 0.5, .backSeconds = 0.5}},
        {.field = &S::fingerProxy, .image = "Hospitalwater.png", .position = kParkedOutside, .zOrder = 5001, .opacity = 0, .color = Color3B::black()},
        {.field = &S::washTarget, .image = "Baby_Bath_toy2.png", .position = kTargetOverTub, .scale = {kTargetScaleOverTub, kTargetScaleOverTub}, .zOrder = 5001, .opacity = 0, .color = Color3B::black()},
    };
    // clang-format on

    layOut<S>(*this, kBehindTheWater);
    // Each water sprite ripples in a grid of its own, one pass every 45 s and 50 s; both
    // start at scale 0 and the tap fills them.
    const Placement water{.image = "Baby_Bath_water.png",
                          .position = {100, 520},
                          .scale = {0, 0},
                          .anchor = {0.1f, 0.5f}};
    bathWaterGrid = makeWaveGrid(45.0);
    bathWater = place(water, bathWaterGrid);
    layOut<S>(*this, kBaby);
    layOut<S>(*this, {.parent = &S::babyBody, .mapping = Local, .scaleBy = By::Absolute},
              kBabyParts);
    ballShoulderLeft->setRotation(20);
    ballShoulderRight->setRotation(-20);
    ballArmLeft->setRotation(25);
    ballArmRight->setRotation(-25);
    if (Child_Index == 2) showGirlsPictures();
    waterSurfaceGrid = makeWaveGrid(50.0);
    Placement surface = water;
    surface.image = "Baby_Bath_water_half.png";
    waterSurface = place(surface, waterSurfaceGrid);
    layOut<S>(*this, kInFrontOfTheWater);
}

void S::startBreathing() {
    babyBody->runAction(idleAction(kBreathing, *babyBody));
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
