// Baby care: the player chooses a boy or a girl from two swinging balloon panels (the
// choice goes to the bath through `Child_Index`), then cares for the new-born on a trolley
// one tool at a time: washing with a sponge, wiping the face, changing the diaper (one of
// five, two tabs), a toy for the mouth, powder, the stethoscope with a heart monitor, an
// eye and mouth check, syrup from a spoon, the milk bottle, wrapping in a cover and
// weighing on a scale that counts up. The next button then opens the baby bath.
//
// The step number is the shared `Tool_Index`; the step table (baby_care_screen.cpp) lists
// every step once, top to bottom, with its touch-down and touch-move operations, its hand
// hint and the step that follows; `Completed_Call` names, by step, the end of each
// automatic sequence. `steps.enter` is the only writer of the step.
//
// Files: baby_care_layout.cpp (sprite tables), baby_care_choice.cpp (the boy-or-girl
// choice and the baby's idle motions), baby_care_washing.cpp (washing, face, diaper, toy),
// baby_care_treatment.cpp (powder, check-up, syrup, milk, wrapping, weighing).
//
// State in sprite attributes: tools and icons carry tag 1 (can be picked), 2 (picked) and 3
// (done); cover pieces 1 (open) and 2 (wrapped); the drops' opacity falls by 3 per rub.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "shell/globals.hpp"
#include "shell/screen_base.hpp"
#include "shell/toolkit/drag.hpp"
#include "shell/toolkit/rub.hpp"
#include "shell/toolkit/step_table.hpp"

namespace cradle {

class BabyCare_Screen : public ScreenBase {
public:
    static constexpr const char* kClassName = "BabyCare_Screen";
    static Ref<BabyCare_Screen> create() { return createScreen<BabyCare_Screen>(); }
    // Its long sparkle bursts last 3.5 s.
    static ScreenTraits classTraits();

    // --- operations (the step-start ones begin the step they name) ----------------------
    void Load_FirstTime();
    void Call_WaterPanching();
    void Call_FaceClean();
    void Call_ChangeDyper();
    void Call_Icon_Dyper();
    void Call_Icon_MouthToy();
    void Call_Powder();
    void Call_Stethoscope();
    void Call_Eye_Mouth_CheckUp();
    void Call_Medicine();
    void Call_Milk();
    void Call_Cover();
    void Call_Weight();
    // Ends the current step once its last animation is over (the step table says how).
    void Completed_Call();
    // The hand hint of the current step; in steps 8, 22 and 28 it also moves the step on
    // when the player has done everything the step asks.
    void HandMove_Call();
    // The baby's breathing and kicking.
    void Call_Animation();
    // The crying toggle of washing and face wiping, every 3 s.
    void Move_MethodCall();
    // One powder tick, every 1 s while the powder is held.
    void Call_Powder_Particle();
    // One count of the weight read-out.
    void Call_WeightCount();
    // Removes the tools and icons of the previous steps.
    void Call_Remove_Texture();

    // The step chain; `steps.current()` is `Tool_Index`.
    StepMachine<BabyCare_Screen> steps;

    // --- state ---------------------------------------------------------------------------
    // Diaper and toy choice: the item last tapped (1 to 5), -1 while none; washing: the
    // crying toggle (1 or 2); powder: the ticks over the baby; weighing: the count shown.
    int careCounter = 0;
    // The count at which the weighing stops, 16 to 20.
    int targetWeightCount = 0;

    Ref<Sprite> boyPanel;
    Ref<Sprite> girlPanel;
    Ref<Sprite> boyPicture;
    Ref<Sprite> girlPicture;

    // The baby: an invisible container whose children are the parts.
    Ref<Sprite> babyBody;
    Ref<Sprite> babyHead;
    Ref<Sprite> closedEyes;
    Ref<Sprite> babyLips;
    Ref<Sprite> babyHair;
    Ref<Sprite> babyChest;
    Ref<Sprite> leftHand;
    Ref<Sprite> rightHand;
    Ref<Sprite> leftLeg;
    Ref<Sprite> rightLeg;
    std::array<Ref<Sprite>, 4> faceDrops;
    std::array<Ref<Sprite>, 10> bodyDrops;
    Ref<Sprite> dirtyDiaper;
    Ref<Sprite> diaperFront;
    Ref<Sprite> diaperLeftTab;
    Ref<Sprite> diaperRightTab;
    Ref<Sprite> leftPiece;
    Ref<Sprite> rightPiece;
    Ref<Sprite> diaperMark;
    Ref<Sprite> tabTargetLeft;
    Ref<Sprite> tabTargetRight;
    Ref<Sprite> toyInMouth;

    // Invisible squares: the finger's, the two drag targets and the one inside the baby.
    Ref<Sprite> fingerProxy;
    Ref<Sprite> faceArea;
    Ref<Sprite> bodyArea;
    Ref<Sprite> dropProxy;

    std::array<Ref<Sprite>, 5> choiceIcons;
    Ref<Sprite> dragCopy;
    std::vector<Ref<Sprite>> dragCopies;
    std::vector<Ref<Sprite>> removableSprites;

    Ref<Sprite> babyTrolley;
    Ref<Sprite> pillow;
    Ref<Sprite> bottomPanel;
    Ref<Sprite> coverHead;
    Ref<Sprite> coverLeft;
    Ref<Sprite> coverRight;
    Ref<Sprite> nextButton;

    // Tools.
    Ref<Sprite> waterBowl;
    Ref<Sprite> sponge;
    Ref<Sprite> napkinKit;
    Ref<Sprite> towel;
    Ref<Sprite> powderBox;
    Ref<Sprite> ecgMachine;
    Ref<Sprite> ecgBeat;
    Ref<Sprite> stethoscope;
    Ref<Sprite> eyeCheckTool;
    Ref<Sprite> syrupBottle;
    Ref<Sprite> spoon;
    Ref<Sprite> syrupLiquid;
    Ref<Sprite> milkBottle;
    Ref<Sprite> milkLevel;
    Ref<Label> weightLabel;
    Ref<Label> weightTitle;

protected:
    BabyCare_Screen();
    std::string backgroundImage() const override { return "Baby_Care_bg.png"; }
    void buildLayout() override;
    void startFirstTask() override;
    void onTouchDown() override;
    void onTouchMove() override { steps.touchMove(); }
    // A picked tool stays where the finger left it and follows the next move.
    void onTouchUp() override { tools.release(); }

private:
    static std::span<const Step<BabyCare_Screen>> stepTable();

    // --- layout (baby_care_layout.cpp) ------------------------------------------------
    void buildChoicePanels();
    void buildCarePart();
    void buildBabyParts();
    // A tool of the current step: placed, and removed when the next step starts.
    Ref<Sprite> placeTool(const Placement& row, const Ref<Node>& parent = nullptr);
    void buildItemIcons(const char* imageFormat);

    // --- shared by the steps (baby_care_screen.cpp) -------------------------------------
    // The hint from a randomly chosen icon (plus 50 right and 50 down, window points) to
    // `to`: the diaper and toy choices.
    void hintFromRandomIcon(const ScreenPoint& to, double secondsEachWay);
    static bool boxesMeet(const Ref<Node>& a, const Ref<Node>& b);
    // The finger square leaves the window, so no earlier drag can count in a new step.
    void parkSquares();
    // A tool slides in from the left (per-axis points): to `overshoot` in 0.75 s, then to
    // `rest` in 0.15 s, with the jump sound between the two if `jumpSound`, then `then`.
    void slideIn(const Ref<Sprite>& tool, Vec2 overshoot, Vec2 rest, double leadingWait, bool jumpSound,
                 Ref<Action> then);
    Ref<Action> callHandMove();
    // The lips show `image`, then after `seconds` go back to the calm picture.
    void lipsFor(const char* image, double seconds);
    // The lips stop what they play and show `image`.
    void stopLips(const char* image);
    void pulseIcon(const Ref<Sprite>& icon, Ref<Action> then = nullptr);
    void showNextButtonAfter(double seconds);
    void hideNextButton();
    // "completion.mp3" and the sparkle burst, after stopping the effects so that the praise
    // that follows is heard.
    void celebrate(bool praise);
    void leaveForLevelMenu();
    void leaveForBath();

    // --- step operations -------------------------------------------------------------------
    // Choice (baby_care_choice.cpp).
    void chooseChild();
    void afterChoice();
    // Washing, face, diaper and toy (baby_care_washing.cpp).
    void pickSponge();
    void pickTowel();
    void pickWipingTool(const Ref<Sprite>& tool);
    void rubBody();
    void rubFace();
    void rub(const Ref<Sprite>& tool, std::span<const Ref<Sprite>> drops, void (BabyCare_Screen::*onClean)());
    void finishWashing();
    void finishFace();
    void finishWiping(const Ref<Sprite>& tool, const char* particleFile, const Ref<Sprite>& area);
    void toolsLeaveAfterWashing();
    void toolsLeaveAfterFace();
    void takeOffDirtyDiaper();
    void hintDiaper();
    void hintToy();
    void chooseDiaper();
    void chooseToy();
    void chooseItem(const char* copyFormat, float copyScale);
    void dragDiaper();
    void dragToy();
    bool dragCopyOnto(const Ref<Sprite>& target);
    void fastenTab();
    void hintTabs();
    void changeDiaper();
    void changeToy();
    void changeItem(bool isDiaper);
    // Treatment (baby_care_treatment.cpp).
    void pickPowder();
    void movePowder();
    void finishPowder();
    void tapStethoscope();
    void finishListening();
    void pickEyeTool();
    void checkEyesAndMouth();
    void finishEyeCheck();
    void tapSyrupBottle();
    void syrupPoured();
    // The spoon or the bottle has reached the mouth: the mouth opens, the step moves on
    // with its sound, touch is off and the tool is set at the mouth.
    void atTheMouth(int step, const char* sound, const Ref<Sprite>& tool, Vec2 compressPoint);
    void pickSpoon();
    void feedSyrup();
    void finishSyrup();
    void pickMilk();
    void drinkMilk();
    void finishMilk();
    void wrapSide();
    void hintCover();
    void leaveWrapping();
    void finishWeighing();
    bool pickTool(const Ref<Sprite>& tool);
    void moveTool();
    bool fingerOver(const Ref<Sprite>& area) const;
    void entrance(const Ref<Sprite>& tool, float y);

    // Picked tools follow the finger (sponge, towel, powder, check-up tool, spoon, bottle);
    // the wiping steps count rubs over the baby.
    DragHelper tools{*this};
    RubHelper rubbing{*this};
};

}  // namespace cradle
