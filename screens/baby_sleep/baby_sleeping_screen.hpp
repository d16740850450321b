// Bedtime: a boy (left) and a girl (right) cry in a cot at night. The player gives each a
// milk bottle, pulls the blanket over both, winds the music box (a lullaby replaces the
// main music and notes rise) and switches off the lamp; the next button then returns to
// the level menu. A hand hint shows each step.
//
// The step number is the shared `Tool_Index`: 26 -> 27 -> 28 -> 29 -> 1 -> 2 -> 3 -> 4 ->
// 5 -> 6, as the step table (baby_sleeping_screen.cpp) lists them. The hint steps (26,
// 28, 2, 4) are passed through at once by `HandMove_Call`; the others wait for the
// player. Only the table's `steps.enter` writes `Tool_Index`.
//
// State in sprite tags: bottles 1 waiting, 2 picked (follows the finger), 3 feeding;
// targets 1 untouched, 2 touched (the blanket's two ends).
//
// Layout tables: baby_sleep_layout.cpp; its constants: baby_sleep_layout.hpp.
#pragma once

#include "shell/globals.hpp"
#include "shell/screen_base.hpp"
#include "shell/toolkit/drag.hpp"
#include "shell/toolkit/step_table.hpp"

namespace cradle {

// The steps, by the numbers the screen keeps in `Tool_Index`.
namespace sleep_step {
inline constexpr int kBoyBottleHint = 26;
inline constexpr int kBoyBottle = 27;
inline constexpr int kGirlBottleHint = 28;
inline constexpr int kGirlBottle = 29;
inline constexpr int kBlanket = 1;
inline constexpr int kMusicBoxHint = 2;
inline constexpr int kMusicBox = 3;
inline constexpr int kLampHint = 4;
inline constexpr int kLamp = 5;
inline constexpr int kNext = 6;
}  // namespace sleep_step

// Tag values.
namespace sleep_tag {
inline constexpr int kBottleWaiting = drag_tag::kWaiting;
inline constexpr int kBottlePicked = drag_tag::kPicked;
inline constexpr int kBottleFeeding = drag_tag::kDone;
inline constexpr int kTargetUntouched = 1;
inline constexpr int kTargetTouched = 2;
}  // namespace sleep_tag

class Baby_Sleeping_Screen : public ScreenBase {
public:
    static constexpr const char* kClassName = "Baby_Sleeping_Screen";
    static Ref<Baby_Sleeping_Screen> create() { return createScreen<Baby_Sleeping_Screen>(); }

    // The first task: the bottles come in, the babies cry, then the first hint.
    void Milk_For_Baby();
    // The crying: both mouths, and the girl's crying sound every 2 s.
    void Load_FirstTime();
    // Stops the hand and switches touch on; then the hint of the current step, which in
    // the hint steps also moves the targets and passes on to the step that waits.
    void HandMove_Call();

    Ref<Sprite> boyBaby;
    Ref<Sprite> girlBaby;
    Ref<Sprite> boyLips;
    Ref<Sprite> girlLips;
    Ref<Sprite> boyClosedEyes;
    Ref<Sprite> girlClosedEyes;
    Ref<Sprite> blanket;
    Ref<Sprite> musicBox;
    Ref<Sprite> lamp;
    Ref<Sprite> bottleOne;
    Ref<Sprite> bottleTwo;
    Ref<Sprite> milkOne;
    Ref<Sprite> milkTwo;
    Ref<Sprite> fingerProxy;
    Ref<Sprite> targetOne;
    Ref<Sprite> targetTwo;
    Ref<Sprite> nextButton;

    // What a bottle does for its baby (baby_sleep_layout.hpp).
    struct BottleRun;

    // The step chain; `steps.current()` is `Tool_Index`.
    StepMachine<Baby_Sleeping_Screen> steps;

protected:
    Baby_Sleeping_Screen();
    std::string backgroundImage() const override { return "Baby_Sleeping_sleeping_bg.png"; }
    void buildLayout() override;
    void startFirstTask() override { Milk_For_Baby(); }
    void onTouchDown() override;
    void onTouchMove() override { steps.touchMove(); }
    void onTouchUp() override { bottles.release(); }

private:
    static std::span<const Step<Baby_Sleeping_Screen>> stepTable();

    void buildBabies();
    void buildBottle(const BottleRun& run);
    void bringInBottle(const BottleRun& run, Ref<Action> thenDo);

    // Step operations, in the order of the chain.
    void aimTargetsAtMouths();
    void pickBoyBottle();
    void pickGirlBottle();
    void dragBottle();
    void feedBoy();
    void feedGirl();
    void drinkFromBottle(const BottleRun& run, Ref<Action> whenBack);
    void calmDown(Sprite& lips);
    void pullBlanket();
    void touchBlanketEnd(Sprite& target);
    void babiesFallAsleep();
    void aimTargetAtMusicBox();
    void windMusicBox();
    void aimTargetAtLamp();
    void switchOffLamp();
    void leaveForLevelMenu();

    DragHelper bottles{*this};
};

}  // namespace cradle
