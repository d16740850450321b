// The bath: the baby sits in an empty tub. The player opens the tap to fill it, drops four
// toys on their outlines in the water, pours bubble bath, washes the hair with shampoo,
// rinses with the shower, soaps the body, rinses again and turns the shower off; the baby
// then plays ball while the floating toys can be tapped, and the next button leads to the
// baby dress-up screen. A pointing hand shows each step.
//
// The step number is the shared `Tool_Index`: 1 -> 2 -> 3 -> 4 -> 6 -> 8 -> 9 -> 10 -> 11
// -> 12 -> 13 -> 14 -> 15 (5 and 7 are never used), as the step table
// (baby_bath_screen.cpp) lists them with each step's touch operations and hand hint. Only
// the table's `steps.enter` writes `Tool_Index`.
//
// State in sprite attributes: tags 1 ready, 2 picked or running, 3 done, 4 (the shower
// control) turned off; the hair and body foams count their rubs in their opacity (+5 a
// rub, done at 245). `dragToyIndex` is the dragged toy (1 to 4, -1 none) in the toy step
// and the phase of the crying toggle (1 or 2, -1 done) in the two rub steps.
//
// Files: baby_bath_layout.cpp (the sprites; constants in baby_bath_layout.hpp),
// baby_bath_screen.cpp (steps, touch, hints, the baby's reactions), baby_bath_fill.cpp (tap
// and toys), baby_bath_wash.cpp (bubble bath, foam, hair wash), baby_bath_rinse.cpp
// (shower, soap, ball game, toy play).
#pragma once

#include <array>
#include <optional>

#include "shell/globals.hpp"
#include "shell/screen_base.hpp"
#include "shell/toolkit/drag.hpp"
#include "shell/toolkit/rub.hpp"
#include "shell/toolkit/step_table.hpp"

namespace cradle {

class GridNode;

namespace bath_step {
inline constexpr int kTap = 1;
inline constexpr int kFilling = 2;
inline constexpr int kFilled = 3;
inline constexpr int kToys = 4;
inline constexpr int kBubbleBath = 6;
inline constexpr int kHairWash = 8;
inline constexpr int kRinseHair = 9;
inline constexpr int kHairRinsing = 10;
inline constexpr int kSoap = 11;
inline constexpr int kRinseBody = 12;
inline constexpr int kBodyRinsing = 13;
inline constexpr int kBallGame = 14;
inline constexpr int kLeaving = 15;
}  // namespace bath_step

namespace bath_tag {
inline constexpr int kReady = drag_tag::kWaiting;
inline constexpr int kPicked = drag_tag::kPicked;  // also: a shower that runs, an open tap
inline constexpr int kDone = drag_tag::kDone;      // a placed toy, a pouring bottle, used soap
inline constexpr int kShowerOff = 4;
}  // namespace bath_tag

class BabyBath_Screen : public ScreenBase {
public:
    static constexpr const char* kClassName = "BabyBath_Screen";
    static ScreenTraits classTraits();
    static Ref<BabyBath_Screen> create() { return createScreen<BabyBath_Screen>(); }

    static constexpr int kToyCount = 4;
    static constexpr int kBubbleCount = 10;
    // Rubs add this much to a foam's opacity; the foam is full at `kFoamFull` (49 rubs).
    static constexpr int kFoamPerRub = 5;
    static constexpr int kFoamFull = 245;

    // --- operations the steps call by name ------------------------------------------
    void Call_Toy();
    void Call_LiquidFor_Fin();
    void Call_BubbleAnimation();
    void Call_BubbleContinue_Create();
    void Call_Toy_Move();
    // Toy `number` (1 to 4) is back from its drift and may drift again.
    void Call_Toy_Tag(int number);
    void Call_HeadShampoo();
    void Call_Fuvaro_On();
    void Call_Fuvaro_Stop();
    void Call_Soap();
    void Ball_Animation_Call();
    void Ball_UpGo();
    void Ball_DownGo();
    void Move_MethodCall();
    void Completed_Call();
    void HandMove_Call();
    // The baby's reactions.
    void EyeCloseAnimation();
    void Call_HandUp_Animation();
    void Call_HandOnFace_Animation();
    void Call_HandPlayToy_Animation();
    void Call_HandClapping_Animation();

    // The readable name of a step of the table ("" for a number it does not have).
    static const char* stepName(int step);

    // --- state -------------------------------------------------------------------------
    int dragToyIndex = -1;
    Vec2 dragHomePoint;

    // --- sprites -----------------------------------------------------------------------
    Ref<Sprite> nextButton;
    Ref<Sprite> washTarget;
    Ref<Sprite> fingerProxy;
    Ref<Sprite> bathMat;
    Ref<Sprite> showerHead;
    Ref<Sprite> showerNozzle;
    Ref<Sprite> showerControl;
    Ref<Sprite> bathtub;
    Ref<Sprite> tubFront;
    Ref<Sprite> bathWater;
    Ref<Sprite> waterSurface;
    Ref<GridNode> bathWaterGrid;
    Ref<GridNode> waterSurfaceGrid;
    Ref<Sprite> babyBody;
    Ref<Sprite> babyBodyPicture;
    Ref<Sprite> leftArm;
    Ref<Sprite> rightArm;
    Ref<Sprite> babyEyes;
    Ref<Sprite> clapLeft;
    Ref<Sprite> clapRight;
    Ref<Sprite> fistLeft;
    Ref<Sprite> fistRight;
    Ref<Sprite> toyShoulderLeft;
    Ref<Sprite> toyShoulderRight;
    Ref<Sprite> toyHandLeft;
    Ref<Sprite> toyHandRight;
    Ref<Sprite> ballShoulderLeft;
    Ref<Sprite> ballShoulderRight;
    Ref<Sprite> ballClapLeft;
    Ref<Sprite> ballClapRight;
    Ref<Sprite> ballArmLeft;
    Ref<Sprite> ballArmRight;
    Ref<Sprite> babyClosedEyes;
    Ref<Sprite> babyHair;
    Ref<Sprite> babyLips;
    Ref<Sprite> tapSpout;
    Ref<Sprite> tapHandle;
    Ref<Sprite> waterStream;
    Ref<Sprite> bottomPanel;
    Ref<Sprite> ball;
    // Made by the steps. Toy and outline N at index N - 1.
    std::array<Ref<Sprite>, kToyCount> toys;
    std::array<Ref<Sprite>, kToyCount> floatingToys;
    std::array<Ref<Sprite>, kBubbleCount> bubbles;
    // The toy the step-4 hand starts from (drawn when the hint is shown).
    Ref<Sprite> hintToy;
    Ref<Sprite> shampooBottle;
    Ref<Sprite> hairFoam;
    Ref<Sprite> bodyFoam;
    Ref<Sprite> faceFoam;
    Ref<Sprite> soap;
    Ref<Sprite> soapBox;
    Ref<Sprite> soapBoxFront;

    // The step chain; `steps.current()` is `Tool_Index`.
    StepMachine<BabyBath_Screen> steps;

protected:
    BabyBath_Screen();
    std::string backgroundImage() const override { return "Baby_Bath_baby_bath_bg.png"; }
    void buildLayout() override;
    void startFirstTask() override;
    void onTouchDown() override;
    void onTouchMove() override;
    void onTouchUp() override;

private:
    static std::span<const Step<BabyBath_Screen>> stepTable();
    // The hand of the current step, if it shows one now.
    std::optional<HandHint> currentHint();
    void chooseHintToy();

    // The layout: a grid on the screen running its waves forever, for one water sprite.
    Ref<GridNode> makeWaveGrid(double secondsPerPass);
    void showGirlsPictures();
    void startBreathing();

    // Steps 1 to 4: the tap and the toys.
    void openTap();
    void pickToy();
    void dragToy();
    void releaseToy();
    void placeToy(int number);
    // Steps 6 and 8: the bubble bath and the hair wash.
    void pickBubbleBottle();
    void dragBubbleBottle();
    void releaseBubbleBottle();
    void pourBubbleBath();
    void pickShampoo();
    void rubShampoo();
    void finishHairWash();
    // Steps 9 to 14: the shower, the soap, the ball game and the toys.
    void turnShowerOn();
    void turnShowerOff();
    void turnShowerOffForBall();
    void pickSoap();
    void rubSoap();
    void finishSoap();
    // The baby's pose for a throw (arms up) or a catch.
    void ballPose(const char* lips, bool armsUp);
    void tapNextPlaceOrToy();
    void playWithToy(int number);
    void leaveForDressUp();
    void leaveForLevelMenu();

    // Shared by the two rubs: a picked tool and the proxy follow the finger and the move
    // is counted; the foam shows the count. True on the move that finishes the rub.
    bool rubMove(Sprite& tool, Sprite& foam);
    void startRub(Ref<Sprite> tool);
    // The end of a rub: the hint of the step entered now, unless the player has already
    // moved on from it when the call comes.
    Ref<Action> hintUnlessMovedOn();
    // The crying toggle, every 2.25 s from now while a rub runs.
    void startFussing();
    void stopFussing();
    // A bottle, soap or box sliding in from the left: overshoot, sound, settle.
    Ref<Action> slideIn(Vec2 overshoot, Vec2 rest, bool withSound, Ref<Action> thenDo);
    // Where the sparkles burst: 100 design points (times minFactor) above the tub.
    Vec2 aboveTheTub() const;
    // The compress design point the step-4 hand heads for from `toy`.
    Vec2 toyHintTarget(const Ref<Sprite>& toy) const;
    // Whether `node`'s box holds the touch, shown or not.
    bool boxHoldsTouch(const Ref<Node>& node) const {
        return node->boundingBox().containsPoint(touchInParentOf(node));
    }

    // The four toys (no proxy: a toy's own box meets its outline) and the bubble bath
    // (the proxy meets `washTarget`); the hair and body rubs.
    DragHelper toyDrags{*this};
    DragHelper bottleDrag{*this};
    RubHelper rub{*this};
};

}  // namespace cradle
