// Bedtime: a boy (left) and a girl (right) cry in a cot at night. The player gives each a
// milk bottle, pulls the blanket over both, winds the music box (a lullaby replaces the
// main music and notes rise) and switches off the lamp; the next button then returns to
// the level menu. A hand hint shows each step.
//
// The step number is the shared `Tool_Index`: 26 -> 27 -> 28 -> 29 -> 1 -> 2 -> 3 -> 4 ->
// 5 -> 6. Even steps (and 26, 28) are hint steps that `HandMove_Call` passes through at
// once; the odd ones wait for the player. Touch-down and touch-move each switch on the
// step; every case calls one named operation.
//
// State in sprite tags: bottles 1 waiting, 2 picked (follows the finger), 3 feeding;
// targets 1 untouched, 2 touched (the blanket's two ends).
//
// Layout tables: baby_sleep_layout.cpp.
#pragma once

#include <optional>

#include "shell/screen_base.hpp"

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
inline constexpr int kBottleWaiting = 1;
inline constexpr int kBottlePicked = 2;
inline constexpr int kBottleFeeding = 3;
inline constexpr int kTargetUntouched = 1;
inline constexpr int kTargetTouched = 2;
}  // namespace sleep_tag

class Baby_Sleeping_Screen : public ScreenBase {
public:
    static Ref<Baby_Sleeping_Screen> create() { return createScreen<Baby_Sleeping_Screen>(); }

    // The first task: the bottles come in, the babies cry, then the first hint.
    void Milk_For_Baby();
    // The crying: both mouths, and the girl's crying sound every 2 s.
    void Load_FirstTime();
    // The hint of the current step; in the hint steps it also moves the targets and
    // passes on to the step that waits for the player.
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

protected:
    Baby_Sleeping_Screen();
    std::string backgroundImage() const override { return "Baby_Sleeping_sleeping_bg.png"; }
    void buildLayout() override;
    void startFirstTask() override { Milk_For_Baby(); }
    void onTouchDown() override;
    void onTouchMove() override;

private:
    // What a bottle does for its baby, in per-axis design points.
    struct BottleRun {
        Ref<Sprite> Baby_Sleeping_Screen::*bottle;
        Ref<Sprite> Baby_Sleeping_Screen::*milk;
        Vec2 offScreen;  // where it comes from and goes back to
        Vec2 overshoot;  // where it lands before settling
        Vec2 rest;       // where it waits, and where it returns after feeding
        Vec2 atMouth;    // where it stands while the baby drinks
    };
    // One row of the hint table (compress design points).
    struct HandHint {
        int step;
        int nextStep;
        std::optional<Vec2> targetOneAt{};
        std::optional<Vec2> targetTwoAt{};
        Vec2 from;
        Vec2 to;
        double secondsEachWay;
        bool mirrored;
    };
    static const BottleRun kBoyBottleRun;
    static const BottleRun kGirlBottleRun;
    // The row of `step`, or null for a step without a hint.
    static const HandHint* hintFor(int step);
    // Compress design points: the blanket's two ends (where the targets wait in the
    // blanket step), the blanket before and after it is pulled up, and where the squares
    // wait when nothing is dragged.
    static constexpr Vec2 kBlanketLowerEnd{325, 215};
    static constexpr Vec2 kBlanketUpperEnd{325, 380};
    static constexpr Vec2 kBlanketDown{315, 135};
    static constexpr Vec2 kBlanketUp{315, 265};
    static constexpr Vec2 kParkedOutside{2902128, 777};

    void buildBabies();
    void buildBottle(const BottleRun& run);
    void bringInBottle(const BottleRun& run, Ref<Action> thenDo);

    void pickBottle(Sprite& bottle);
    void dragBottle(const BottleRun& run, const Ref<Sprite>& target,
                    void (Baby_Sleeping_Screen::*onDrop)());
    void feedBoy();
    void feedGirl();
    void drinkFromBottle(const BottleRun& run, Ref<Action> whenBack);
    void calmDown(Sprite& lips);

    void pullBlanket();
    void touchBlanketEnd(Sprite& target);
    void babiesFallAsleep();
    void windMusicBox();
    void switchOffLamp();
    void leaveForLevelMenu();
};

}  // namespace cradle
