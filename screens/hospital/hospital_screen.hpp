// The hospital: the mother lies on a bed and the player works through a fixed chain of
// nineteen steps, one tool at a time, each sliding in on a trolley from the left:
// temperature, blood pressure, stethoscope, ultrasound scan (gel, probe, napkin),
// injection, two pills and a glass of water, a glucose drip with a wall clock; then the
// operation theatre, a congratulation card and the mother with her twins. The next
// button leads to the baby care screen.
//
// The step number is the shared `Tool_Index`, 1 to 19 in order, as the step table
// (hospital_screen.cpp) lists them; only the table's `steps.enter` writes it. Each
// step-start operation clears `removableSprites` (the tools of the step before) and fills
// it with its own tools. A step's leading tool becomes pickable (tag 1) only when its
// arrival call-back runs `HandMove_Call`, so nothing is picked while it slides in.
//
// State in sprite tags: 1 can be picked or tapped, 2 picked (follows the finger), 3 done,
// 4 sent away; the thermometer and the blood-pressure machine count their read-outs in
// their tags. The scan's rub counters live in opacities (`gelSpread`, `scanImages`,
// `gelBlob`).
//
// Files: hospital_layout.cpp (the sprites of the build), hospital_checkup.cpp (steps 1 to
// 6), hospital_scan.cpp (7 to 12), hospital_pills.cpp (13 to 17), hospital_theatre.cpp
// (18 and 19); their constants: hospital_layout.hpp.
#pragma once

#include <vector>

#include "shell/globals.hpp"
#include "shell/screen_base.hpp"
#include "shell/toolkit/drag.hpp"
#include "shell/toolkit/rub.hpp"
#include "shell/toolkit/step_table.hpp"

namespace cradle {

// The steps, by the numbers the screen keeps in `Tool_Index`.
namespace hospital_step {
inline constexpr int kThermometer = 1;
inline constexpr int kThermometerDone = 2;
inline constexpr int kBloodPressure = 3;
inline constexpr int kBloodPressureDone = 4;
inline constexpr int kStethoscope = 5;
inline constexpr int kStethoscopeDone = 6;
inline constexpr int kGel = 7;
inline constexpr int kScan = 8;
inline constexpr int kWipe = 9;
inline constexpr int kWipeDone = 10;
inline constexpr int kSyringe = 11;
inline constexpr int kInjection = 12;
inline constexpr int kFirstPill = 13;
inline constexpr int kSecondPill = 14;
inline constexpr int kGlass = 15;
inline constexpr int kGlucoseBottle = 16;
inline constexpr int kDrip = 17;
inline constexpr int kTheatre = 18;
inline constexpr int kNext = 19;
}  // namespace hospital_step

// Tag values shared by the tools.
namespace hospital_tag {
// A tool still sliding in: nothing picks it until its arrival call-back.
inline constexpr int kArriving = 0;
inline constexpr int kWaiting = drag_tag::kWaiting;
inline constexpr int kPicked = drag_tag::kPicked;
inline constexpr int kDone = drag_tag::kDone;
inline constexpr int kSentAway = 4;
}  // namespace hospital_tag

class Hospital_Screen : public ScreenBase {
public:
    static constexpr const char* kClassName = "Hospital_Screen";
    static ScreenTraits classTraits();
    static Ref<Hospital_Screen> create() { return createScreen<Hospital_Screen>(); }

    // --- step starts ---------------------------------------------------------------
    void Load_FirstTime();
    void Call_BloodPressure();
    void Call_Stethoscope();
    void Call_Sonogrphy_machine();
    void Call_Injection();
    void Call_Tablet();
    void Call_Glucose_Bottle();
    void Call_Operation_Theatre();
    void Call_BabyWithMom();

    // --- read-outs, repeats and the ending -------------------------------------------
    // The mother breathing, and her head turning a little once.
    void Call_Animation();
    void Call_Temprature_Count();
    void Call_BloodPressure_Count();
    void Call_BloodPressure_CountDown();
    void ResetPumpping();
    // The effects repeated every 2.5 s while the probe is rubbed.
    void Move_MethodCall();
    // The clock's tick while the drip runs, and the theatre's hum.
    void Call_clock_Sound();
    void Call_OT_Action();
    void Call_CongratulationScreen();
    // Ends a step whose last animation has finished.
    void Completed_Call();
    // Stops the hand and switches touch on; then the hint of the current step, which in
    // the pill steps also passes on to the next step.
    void HandMove_Call();

    // --- state -----------------------------------------------------------------------
    int bpCountdownStep = 0;
    int scanEffectPhase = 0;
    // The tools of the step in progress.
    std::vector<Ref<Sprite>> removableSprites;

    // --- the layout --------------------------------------------------------------------
    Ref<Sprite> nextButton;
    Ref<Sprite> momSprite;
    Ref<Sprite> momFace;
    Ref<Sprite> momLips;
    Ref<Sprite> momClosedEyes;
    Ref<Sprite> bed;
    Ref<Sprite> bedFront;
    Ref<Sprite> trolley;
    Ref<Sprite> scanMachine;
    Ref<Sprite> dripStand;
    Ref<Sprite> dripBottle;
    Ref<Sprite> dripWater;
    Ref<Sprite> ecgMachine;
    Ref<Sprite> ecgBeat;
    Ref<Sprite> stethoscope;
    Ref<Sprite> thermometer;
    Ref<Label> temperatureLabel;
    Ref<Sprite> syringeBox;
    Ref<Sprite> syringe;
    Ref<Sprite> syringeLiquid;
    Ref<Sprite> syringePlunger;
    Ref<Sprite> syringeFront;
    Ref<Sprite> bpMachine;
    Ref<Sprite> bpPump;
    Ref<Sprite> pumpArea;
    Ref<Label> bpHighLabel;
    Ref<Label> bpLowLabel;
    Ref<Sprite> mouthTarget;
    Ref<Sprite> fingerProxy;

    // --- the scan (step 7) ---------------------------------------------------------------
    Ref<Sprite> scanImages;
    Ref<Sprite> napkin;
    Ref<Sprite> napkinKit;
    Ref<Sprite> scanProbe;
    Ref<Sprite> gelTube;
    Ref<Sprite> gelBlob;
    Ref<Sprite> gelSpread;

    // --- the tray and the drip (steps 13 and 16) -------------------------------------------
    Ref<Sprite> pillTray;
    Ref<Sprite> secondPill;
    Ref<Sprite> trayPillA;
    Ref<Sprite> trayPillB;
    Ref<Sprite> firstPill;
    Ref<Sprite> trayPillC;
    Ref<Sprite> medicineBox;
    Ref<Sprite> glassBack;
    Ref<Sprite> glassWater;
    Ref<Sprite> glassFront;
    Ref<Sprite> waterBottle;
    Ref<Sprite> wallClock;
    Ref<Sprite> clockHand;

    // --- the theatre, the card and the family (steps 18 and 19) ------------------------------
    Ref<Sprite> leftDoor;
    Ref<Sprite> rightDoor;
    Ref<Sprite> theatreBack;
    Ref<Sprite> theatreLight;
    Ref<Sprite> congratsBackground;
    std::vector<Ref<Sprite>> congratsToys;
    Ref<Sprite> congratsTitle;
    Ref<Sprite> congratsLabel;
    Ref<Sprite> rainbow;
    Ref<Sprite> congratsBabyLeft;
    Ref<Sprite> congratsBabyRight;
    Ref<Sprite> congratsBorder;
    Ref<Sprite> familyPicture;
    Ref<Sprite> familyMomEyes;
    Ref<Sprite> babyLeftEyes;
    Ref<Sprite> babyRightEyes;

    // The step chain; `steps.current()` is `Tool_Index`.
    StepMachine<Hospital_Screen> steps;

protected:
    Hospital_Screen();
    std::string backgroundImage() const override { return "Hospitalcheckup_bg.png"; }
    void buildLayout() override;
    void startFirstTask() override;
    void onTouchDown() override;
    void onTouchMove() override { steps.touchMove(); }
    void onTouchUp() override { drags.release(); }

private:
    static std::span<const Step<Hospital_Screen>> stepTable();

    // --- shared by the steps (hospital_screen.cpp) ----------------------------------------
    // Whether the touch is in `node`'s box, shown or not (the napkin waits hidden in its
    // box, and the next button answers before it shows).
    bool boxHoldsTouch(const Ref<Node>& node) const;
    // Whether the current step's hint shows now (some wait for a tool's state).
    bool hintShowsNow() const;
    void celebrate();
    void clearRemovableSprites();
    void startStep(int step, std::vector<Ref<Sprite>> tools);
    // Places `sprite` at the compress point `from` and returns its move to `to`.
    Ref<Action> slideFromTo(Sprite& sprite, Vec2 from, Vec2 to, double seconds = 1.0);
    void slideIn(Sprite& sprite, Vec2 from, Vec2 to, double seconds = 1.0);
    // The step's tool slides in unpickable; on arrival it waits (tag 1) and the hint
    // shows.
    void slideInLeadingTool(Sprite& tool, Vec2 from, Vec2 to);
    void toolArrived(Sprite& tool);
    // Waits, then moves to the compress point `to`.
    Ref<Action> moveAwayAfter(double waitSeconds, Vec2 to, double seconds = 1.0);
    // `times` plays of `file`, `secondsApart`, the first at once.
    Ref<Action> soundsApart(const char* file, int times, double secondsApart);
    void parkFingerProxy();
    void stopMotherMoving();
    void leaveForLevelMenu();
    void openBabyCare();
    void dragTool() { drags.move(); }

    // --- the check-up (hospital_checkup.cpp) ---------------------------------------------
    void pickThermometer();
    void thermometerAtMouth();
    void finishTemperature();
    void touchBloodPressure();
    void putCuffOnArm();
    void pump();
    void showPressure(const char* low, const char* high);
    void finishBloodPressure();
    void listenToHeart();
    void finishListening();

    // --- the scan and the injection (hospital_scan.cpp) -----------------------------------
    void buildScanThings();
    // The belly zone in screen points.
    Rect bellyZone() const;
    void squeezeGel();
    void pickProbe();
    void rubProbe();
    void scanDone();
    void sendProbeAway();
    void pickNapkin();
    void wipeGel();
    void wipingDone();
    void takeSyringe();
    void fillSyringe();
    void inject();
    void finishInjection();

    // --- the pills and the drip (hospital_pills.cpp) ----------------------------------------
    void buildTray();
    void pulse(Sprite& pill);
    void offerNextPill();
    void pickPill(const Ref<Sprite>& pill);
    void pickFirstPill() { pickPill(firstPill); }
    void pickSecondPill() { pickPill(secondPill); }
    void swallowPill(Sprite& pill);
    void pickGlass();
    void drinkGlass();
    void finishDrinking();
    void moveTargetToHook();
    void pickBottle();
    void hangBottle();
    void finishDrip();

    // --- the ending (hospital_theatre.cpp) ----------------------------------------------------
    void buildLabels();
    void buildTheatre();
    void buildCard();
    void buildFamily();
    Ref<Action> squashForever(double secondsEachStep);

    DragHelper drags{*this};
    RubHelper rub{*this};
};

}  // namespace cradle
