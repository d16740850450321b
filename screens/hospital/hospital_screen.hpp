// The hospital: the mother lies on a bed and the player works through a fixed chain of
// nineteen steps, one tool at a time, each sliding in on a trolley from the left:
// temperature, blood pressure, stethoscope, ultrasound scan (gel, probe, napkin),
// injection, two pills and a glass of water, a glucose drip with a wall clock; then the
// operation theatre, a congratulation card and the mother with her twins. The next
// button leads to the baby care screen.
//
// The step number is the shared `Tool_Index`; the chain reads top to bottom in the step
// table of hospital_screen.cpp. Each step-start operation clears `removableSprites` (the
// tools of the step before) and fills it with its own tools; a step's leading tool
// becomes pickable (tag 1) only when its arrival call-back runs `HandMove_Call`.
//
// State in sprite tags: 1 can be picked or tapped, 2 picked (follows the finger), 3 done;
// the thermometer and the blood-pressure machine count their read-outs in their tags.
// The rub counters of the scan live in opacities (`gelSpread`, `scanImages`, `gelBlob`).
//
// Files: hospital_layout.cpp (the sprites of the build), hospital_checkup.cpp (steps 1 to
// 6), hospital_scan.cpp (7 to 12), hospital_pills.cpp (13 to 17), hospital_theatre.cpp
// (18 and 19).
#pragma once

#include <vector>

#include "shell/screen_base.hpp"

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
inline constexpr int kWaiting = 1;
inline constexpr int kPicked = 2;
inline constexpr int kDone = 3;
inline constexpr int kSentAway = 4;
}  // namespace hospital_tag

class Hospital_Screen : public ScreenBase {
public:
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
    void Call_Animation();
    void Call_Temprature_Count();
    void Call_BloodPressure_Count();
    void Call_BloodPressure_CountDown();
    void ResetPumpping();
    void Move_MethodCall();
    void Call_clock_Sound();
    void Call_OT_Action();
    void Call_CongratulationScreen();
    // Ends a step whose last animation has finished.
    void Completed_Call();
    // Shows the hand hint of the current step and switches touch on; in the pill steps
    // it also passes on to the next step.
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

protected:
    Hospital_Screen();
    std::string backgroundImage() const override { return "Hospitalcheckup_bg.png"; }
    void buildLayout() override;
    void startFirstTask() override;
    void onTouchDown() override;
    void onTouchMove() override;

private:
    using Operation = void (Hospital_Screen::*)();
    using SpriteField = Ref<Sprite> Hospital_Screen::*;
    // One row of the step table.
    struct StepRow {
        int step;
        const char* name;
        SpriteField tool;
        int toolTag;
        Operation onTouchDown;
        SpriteField dragged;
        Operation onTouchMove;
        Operation onCompleted;
    };
    // A point of the hand's path: a sprite's position plus `offset` times `minFactor`, or
    // with no sprite the compress point `offset`.
    struct HintPoint {
        SpriteField sprite;
        Vec2 offset;
    };
    struct TagRange {
        int first = 0;
        int last = 0;
    };
    struct HandHint {
        int step;
        SpriteField guard;
        TagRange guardTags;
        Operation before;
        HintPoint from;
        HintPoint to;
        double secondsEachWay;
    };
    static const StepRow kSteps[];
    static const HandHint kHints[];
    static const StepRow* stepRow(int step);

    // --- shared by the steps (hospital_screen.cpp) ----------------------------------------
    bool boxHoldsTouch(const Ref<Node>& node) const;
    bool insideBellyZone() const;
    // Moves `tool` to the finger and the proxy to the finger plus `proxyOffset`; whether
    // the proxy now meets `target`.
    bool dragTo(Sprite& tool, Vec2 proxyOffset, const Ref<Sprite>& target);
    void parkFingerProxy();
    Vec2 resolve(const HintPoint& point) const;
    void celebrate();
    void clearRemovableSprites();
    void startStep(int step, std::vector<Ref<Sprite>> tools);
    // Places `sprite` at the compress point `from` and returns the move to `to`.
    Ref<Action> slideFromTo(Sprite& sprite, Vec2 from, Vec2 to, double seconds);
    void slideIn(Sprite& sprite, Vec2 from, Vec2 to, double seconds = 1.0);
    void slideInLeadingTool(Sprite& tool, Vec2 from, Vec2 to, double secondsAfterArrival = 0);
    void toolArrived(Sprite& tool);
    Ref<Action> moveAwayAfter(double waitSeconds, Vec2 to, double seconds = 1.0);
    Ref<Action> soundsApart(const char* file, int times, double secondsApart);
    void stopMotherMoving();
    void leaveForLevelMenu();
    void openBabyCare();

    // --- the check-up (hospital_checkup.cpp) ---------------------------------------------
    void pickThermometer();
    void dragThermometer();
    void finishTemperature();
    void touchBloodPressure();
    void putCuffOnArm();
    void pump();
    void showPressure(const char* low, const char* high);
    void finishBloodPressure();
    void listenToHeart();
    void finishListening();

    // --- the scan and the injection (hospital_scan.cpp) -----------------------------------
    void squeezeGel();
    void pickProbe();
    void rubProbe();
    void sendProbeAway();
    void pickNapkin();
    void wipeGel();
    void takeSyringe();
    void fillSyringe();
    void inject();
    void finishInjection();

    // --- the pills and the drip (hospital_pills.cpp) ----------------------------------------
    void pulse(Sprite& pill);
    void offerNextPill();
    void offerGlass();
    void pickPill(Sprite& pill);
    void dragPill(Sprite& pill);
    void pickFirstPill();
    void pickSecondPill();
    void dragFirstPill();
    void dragSecondPill();
    void pickGlass();
    void dragGlass();
    void finishDrinking();
    void moveTargetToHook();
    void pickBottle();
    void dragBottle();
    void finishDrip();

    // --- the ending (hospital_theatre.cpp) ----------------------------------------------------
    void buildLabels();
    void buildCard();
    Ref<Action> squashForever(double secondsEachStep);
};

}  // namespace cradle
