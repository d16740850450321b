// The meal: the mother sits at a table and the player feeds her a whole meal in courses.
//
// A side panel on the right offers four icon slots that serve three menus in turn:
// fruits, then dishes (sandwich, egg, pizza or burger), then drinks (orange and
// strawberry juice, coconut water, milk). A course arrives on a dish from the left; the
// player drags its pieces into the mother's mouth, where she eats them bite by bite, or
// works a small kitchen machine. A used icon is dimmed (opacity 180) and ticked. After
// the first drink the next button leaves for the shopping screen; after all four the
// screen leaves by itself.
//
// The step number is the screen's own `mealStep`; the chain of steps is one table
// (`stepTable`, meal_steps.cpp), read top to bottom, and `enterStep` is the only place
// that writes `mealStep`. Each row names what touch-down, touch-move and touch-up do in
// its step, its hand hint and where it leads; beside it, `casesFor` gives each step's
// cases of the two completion checks (`Fruit_Check_Available`, `Comptele_Call`) and the
// hints that depend on a sprite's tag. A check with no case in a step switches touch on,
// so no sequence of taps leaves the screen deaf.
//
// State in sprite attributes: icons' opacity (255 available, 180 used, 254 selected);
// halves' tags (1 can be picked, 2 picked); the next button's tag says what it offers.
//
// Files: the layout (meal_layout.cpp), the step table (meal_steps.cpp), menus, buttons
// and the checks (mom_eating_screen.cpp), feeding and eating (meal_feeding.cpp), fruit,
// salad and egg (meal_courses.cpp), milk and coconut water (meal_drinks.cpp), sandwich,
// pizza, burger and blender juice (meal_sandwich.cpp, meal_pizza.cpp, meal_burger.cpp,
// meal_blender.cpp, and what they share in meal_dishes.cpp).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "shell/screen_base.hpp"
#include "shell/toolkit/drag.hpp"
#include "shell/toolkit/step_table.hpp"

namespace cradle {

// The steps, by the numbers the screen keeps in `mealStep`.
namespace meal_step {
inline constexpr int kNone = 0;
inline constexpr int kFruit = 1;
inline constexpr int kSalad = 2;
inline constexpr int kDishMenu = 3;  // also while the sandwich is stacked
inline constexpr int kSandwichCut = 4;
inline constexpr int kSandwichHalves = 5;
inline constexpr int kEgg = 6;
inline constexpr int kEggDone = 7;
inline constexpr int kPizzaToppings = 8;
inline constexpr int kPizzaOven = 9;
inline constexpr int kPizzaBaking = 10;
inline constexpr int kPizzaHalves = 11;
inline constexpr int kPizzaDone = 12;
inline constexpr int kBurgerStack = 20;
inline constexpr int kBurgerHalves = 21;
inline constexpr int kBurgerDone = 22;
inline constexpr int kDrinkMenu = 30;
inline constexpr int kMilkPour = 51;
inline constexpr int kMilkGlass = 52;
inline constexpr int kMilkDone = 53;
inline constexpr int kJuiceBlender = 60;
inline constexpr int kJuiceBlending = 61;
inline constexpr int kJuicePour = 62;
inline constexpr int kJuiceStraw = 63;
inline constexpr int kJuiceDrinking = 64;
inline constexpr int kJuiceDone = 65;
inline constexpr int kCoconut = 100;
inline constexpr int kCoconutDrinking = 101;
}  // namespace meal_step

// Opacity values that carry an icon's state.
namespace meal_icon {
inline constexpr std::uint8_t kAvailable = 255;
inline constexpr std::uint8_t kSelected = 254;
inline constexpr std::uint8_t kUsed = 180;
}  // namespace meal_icon

// What the next button offers, by its tag.
namespace meal_next {
inline constexpr int kOpenSalad = 1;
inline constexpr int kSandwichEarlyFinish = 2;  // also: the salad has been opened
inline constexpr int kSandwichFinishing = 3;
inline constexpr int kPizzaToppings = 5;
inline constexpr int kPizzaToOven = 6;
inline constexpr int kBurgerEarlyFinish = 11;
inline constexpr int kBurgerFinishing = 12;
}  // namespace meal_next

// Tags of the pieces, halves and drinks.
namespace meal_tag {
inline constexpr int kCanPick = 1;
inline constexpr int kPicked = 2;
inline constexpr int kDone = 3;
}  // namespace meal_tag

class MomEating_Screen : public ScreenBase {
public:
    static constexpr const char* kClassName = "MomEating_Screen";
    static ScreenTraits classTraits();
    static Ref<MomEating_Screen> create() { return createScreen<MomEating_Screen>(); }
    // The step chain, top to bottom (meal_steps.cpp).
    static std::span<const Step<MomEating_Screen>> stepTable();

    // --- the flow --------------------------------------------------------------------
    // The first task: the side panel slides in with the fruit menu.
    void LoadFitstTime();
    // The hand hint of the current step; in some steps it also moves the step on.
    void Hand_Indicator_Call();
    // Completion checks: each is a dispatch on `mealStep` through `casesFor`.
    void Fruit_Check_Available();
    void Comptele_Call();
    // The second stage of touch-down: skip, menu slots, next, ingredients, ketchup.
    void TouchOnSprite();
    // Switches the side panel to the drinks menu.
    void Call_Juice();
    // Leaves for the shopping screen.
    void CallNext_Screen();
    // Writes `mealStep`; the only place that does.
    void enterStep(int step);

    // --- courses (fruit, salad, egg; milk and coconut water) -------------------------
    void Call_Fruit();
    void Call_Salad();
    void Call_Egg();
    void Milk_Call();
    void CoconetWater_Call();
    // One bite of the piece being eaten (by `mealStep`, `pickIndex`, `dragState`).
    void Call_Eat_Animation();

    // --- helpers the courses share ---------------------------------------------------
    // One piece of a course: its picture, where it starts and the first point of its
    // arrival (compress design points).
    struct Serving {
        const char* image;
        Vec2 start;
        Vec2 arrival;
    };
    // A sprite coming in from the left: to `first` (compress) in 0.4 s, then 30 to the
    // left of it in 0.1 s; then `thenDo`.
    void arrive(const Ref<Sprite>& sprite, Vec2 first, Ref<Action> thenDo = nullptr);
    // Creates the pieces of `servings` (scale, z-order), appends them to `pieceList`,
    // adds them to the screen (in `drawOrder` when given) and brings them in; the last
    // one then calls `Hand_Indicator_Call`.
    void servePieces(std::span<const Serving> servings, float scale, int zOrder,
                     std::span<const size_t> drawOrder = {});
    // Makes the pieces of `pieceList` the ones fed to the mouth: picked from the list,
    // and what a touch-up away from the mouth does.
    void feedPieces(AwayBehaviour away);
    // Makes two halves the ones fed to the mouth, for the current step: the sandwich's
    // (steps 4, 5; children of the bread), the pizza's (11) or the burger's (21).
    void feedHalves(const Ref<Sprite>& left, const Ref<Sprite>& right);
    // Forgets the piece being dragged: a course that starts or a cleared `pieceList`
    // must not leave an index into the old list.
    void resetDrag();
    // Clears `pieceList` (releasing its sprites) and the drag with it.
    void clearPieces();
    // Whether a piece of `pieceList` is still shown; if so, touch comes back on.
    bool switchOnIfPiecesLeft();
    // A mouth point: compress (x, y) moved by `mouthOffset`.
    Vec2 mouthPoint(float x, float y) const;
    // The dish menu's or drinks menu's slot `slot` (1 to 4): dimmed and ticked.
    void markUsed(int slot);
    bool isUsed(int slot) const;
    // How many of the first `slots` menu icons are used.
    int usedSlots(int slots) const;
    // The end of a dish: the drinks menu after three, else next pulses and the panel
    // comes back.
    void dishFinished();
    void slideInSidePanel();
    // The next button: stopped, at scale `minFactor`, hidden; or sparkling and pulsing.
    void hideNextButton();
    void pulseNextButton();

    // === sandwich, pizza, burger, blender juice: meal_sandwich.cpp, meal_pizza.cpp,
    // meal_burger.cpp, meal_blender.cpp ===================================================
    void Call_Sandwich();
    void Ready_Sandwish();
    void Call_Pizza();
    void Call_Final_Pizza();
    void Call_Burger();
    void OrangeJuice_Call();
    void Fill_Juice_Call();
    // One slot of the ingredient panel as a dish sets it (meal_dishes_layout.hpp).
    struct IngredientSlot;
    // === end of sandwich, pizza, burger, blender juice ====================================

    // --- state ---------------------------------------------------------------------------
    int mealStep = meal_step::kNone;
    // Step 1: the chosen fruit (1 apple, 2 banana, 3 kiwi, 4 watermelon); steps 4, 5,
    // 11, 21: the half being dragged (1 left, 2 right); -1 for none.
    int pickIndex = 0;
    // Index in `pieceList` of the piece being dragged (steps 1, 2, 6), or the half
    // (steps 4, 5, 11, 21); -1 for none.
    int dragPieceIndex = 0;
    // 0 idle, 1 dragged, 2 at the mouth, then one more for each bite.
    int dragState = 0;
    Vec2 dragHomePoint;
    Vec2 halfHomePoint;
    Vec2 touchInSidePanel;
    Vec2 touchInVegPanel;
    Vec2 touchInBlender;
    Vec2 touchInOven;
    Vec2 touchInFirstPiece;
    int layerCounter = 0;
    Vec2 mouthOffset;
    int dishMenuOn = 0;
    int drinkMenuOn = 0;
    int dishInProgress = 0;
    int juiceKind = 0;
    int leaveOnNext = 0;
    // Whether the skip button's pulse has started in this salad course.
    bool skipButtonPulsing = false;

    std::vector<Ref<Sprite>> pieceList;
    std::vector<Ref<Sprite>> stackList;
    std::vector<Ref<Sprite>> toppingList;
    std::vector<Ref<Sprite>> blenderParts;
    std::vector<Ref<Sprite>> bakedList;

    // The step machine over `mealStep`.
    StepMachine<MomEating_Screen> steps;
    // The drag of the current course's pieces or halves, and of the milk glass; made
    // afresh for each course, so nothing of an earlier course can be picked or moved.
    std::optional<DragHelper> feedDrag;
    std::optional<DragHelper> glassDrag;

    // --- the layout ----------------------------------------------------------------------
    Ref<Sprite> momBody;
    Ref<Sprite> momFace;
    Ref<Sprite> momMouth;
    Ref<Sprite> momEyesClosed;
    Ref<Sprite> momHand;
    Ref<Sprite> table;
    Ref<Sprite> sidePanel;
    Ref<Sprite> menuIcon1, menuIcon2, menuIcon3, menuIcon4;
    Ref<Sprite> menuTick1, menuTick2, menuTick3, menuTick4;
    Ref<Sprite> vegPanel;
    Ref<Sprite> vegIcon1, vegIcon2, vegIcon3, vegIcon4, vegIcon5, vegIcon6;
    Ref<Sprite> fruitDish;
    Ref<Sprite> saladDish;
    Ref<Sprite> mealDish;
    Ref<Sprite> nextButton;
    Ref<Sprite> skipButton;
    Ref<Sprite> mouthTarget;
    Ref<Sprite> biteProbe;
    Ref<Sprite> ketchupBottle;
    Ref<Sprite> ketchupStream;
    Ref<Sprite> ovenHotspot;
    Ref<Sprite> oven;
    Ref<Sprite> ovenDoor;
    Ref<Sprite> ovenFront;
    Ref<Sprite> ovenKnob1;
    Ref<Sprite> ovenKnob1Cap;
    Ref<Sprite> ovenKnob2;
    Ref<Sprite> ovenKnob2Cap;

    // Fed halves: the sandwich's (children of the bread, `pieceList`[0]) and the
    // pizza's or burger's.
    Ref<Sprite> sandwichLeft;
    Ref<Sprite> sandwichRight;
    Ref<Sprite> finalDish;
    Ref<Sprite> finalLeft;
    Ref<Sprite> finalRight;

    // Milk and coconut water.
    Ref<Sprite> milkBottle;
    Ref<Sprite> milkGlass;
    Ref<Sprite> milkInGlass;
    Ref<Sprite> milkGlassFront;
    Ref<Sprite> coconut;

    // === sprites of the sandwich, pizza, burger and blender juice ========================
    // The sandwich: the invisible bread everything is a child of (`pieceList`[0]), and
    // the knife that cuts it.
    Ref<Sprite> breadBase;
    Ref<Sprite> knife;
    // The pizza: its base (`pieceList`[0]), the sauce layer that is then the area stamped
    // on (`pieceList`[1]), and the baked copy that fades in while it bakes (`bakedList`).
    Ref<Sprite> pizzaBase;
    Ref<Sprite> sauceLayer;
    Ref<Sprite> bakedPizza;
    // The burger: the bottom bun (`pieceList`[0]) and the mayonnaise bowl with its dollop.
    Ref<Sprite> burgerBun;
    Ref<Sprite> mayoBowl;
    Ref<Sprite> mayoDollop;
    // The blender set, children of `blender` (also in `blenderParts`), and the glass.
    Ref<Sprite> blender;
    Ref<Sprite> blenderJar;
    Ref<Sprite> blenderJuice;
    Ref<Sprite> pourStream;
    Ref<Sprite> blendAnim;
    Ref<Sprite> fruitPlate;
    std::array<Ref<Sprite>, 5> jarPieces;
    std::array<Ref<Sprite>, 5> platePieces;
    Ref<Sprite> blenderWater;
    Ref<Sprite> blenderJarFront;
    Ref<Sprite> blenderLid;
    Ref<Sprite> blenderSwitch;
    Ref<Sprite> waterJug;
    Ref<Sprite> waterStream;
    Ref<Sprite> waterInJug;
    Ref<Sprite> waterJugFront;
    Ref<Sprite> juiceGlass;
    Ref<Sprite> glassStraw;
    Ref<Sprite> glassJuice;
    Ref<Sprite> glassFront;
    // === end of sprites of the sandwich, pizza, burger and blender juice ==================

    // The four menu slots and their ticks, and the six ingredient slots, by slot - 1.
    std::array<Ref<Sprite>, 4> menuIcons() const {
        return {menuIcon1, menuIcon2, menuIcon3, menuIcon4};
    }
    std::array<Ref<Sprite>, 4> menuTicks() const {
        return {menuTick1, menuTick2, menuTick3, menuTick4};
    }
    std::array<Ref<Sprite>, 6> vegIcons() const {
        return {vegIcon1, vegIcon2, vegIcon3, vegIcon4, vegIcon5, vegIcon6};
    }

protected:
    MomEating_Screen();
    std::string backgroundImage() const override { return "MomCare_Cutting_momcare_bg.png"; }
    void buildLayout() override;
    void startFirstTask() override { LoadFitstTime(); }
    void onTouchDown() override;
    void onTouchMove() override;
    void onTouchUp() override;

private:
    using Operation = void (MomEating_Screen::*)();
    // What the completion checks and the hand hint do in a step, beside its row of the
    // step table: a hint operation replaces the row's hint (hints that depend on a
    // tag); `fruitCheck` and `complete` are the step's cases of `Fruit_Check_Available`
    // and `Comptele_Call`.
    struct StepCases {
        int step;
        Operation hint = nullptr;
        Operation fruitCheck = nullptr;
        Operation complete = nullptr;
    };
    static const StepCases* casesFor(int step);

    // Set by a touch-down operation that picks a piece: the touch goes no further.
    bool touchTaken = false;

    // --- menus and buttons (mom_eating_screen.cpp) ------------------------------------
    bool tapMenuSlot(int slot);
    bool startFruitSlot(int slot);
    bool startDishSlot(int slot);
    bool startDrinkSlot(int slot);
    void tapNextButton();
    bool nextButtonStartsSomething();
    void tapSkipButton();
    void endSalad();
    void drinkFinished();
    void finale();
    void leaveForLevelMenu();

    // --- feeding (meal_feeding.cpp) ------------------------------------------------------
    // Picks the first piece or half under the touch, if any.
    Ref<Sprite> pickFed();
    void pickPiece();
    void movePiece();
    void pickSandwichHalf();
    void moveSandwichHalf();
    void pickFinalHalf();
    void moveFinalHalf();
    void letGoFed();
    // A piece or half has met the mouth: the first bite.
    void deliver();
    // `pieceList`[`dragPieceIndex`], or null when the index is out of the list.
    Ref<Sprite> draggedPiece() const;
    Ref<Sprite> eatenSprite() const;
    Vec2 starPoint() const;

    // --- fruit, salad, egg (meal_courses.cpp) ----------------------------------------
    void fruitCheckFruit();
    void fruitCheckSalad();
    void fruitCheckEgg();

    // --- milk and coconut water (meal_drinks.cpp) --------------------------------------
    void hintMilk();
    void tapMilkBottle();
    void stopPouring();
    void takeMilkGlass();
    void dragMilkGlass();
    void letGoGlass();
    void drinkMilk();
    void milkDrunk();
    void tapCoconut();
    void putAwayWaitingCoconut();

    // === sandwich, pizza, burger, blender juice: step operations ========================
    // Ingredient slot `slot` (1 to 6) is under the touch and shown; true when the tap
    // counts (the later tests of `TouchOnSprite` are then skipped).
    bool tapIngredientSlot(int slot);
    // The ketchup bottle is under the touch; true when the tap counts.
    bool tapKetchupBottle();
    // The next button with tag 6: the pizza goes to the oven.
    void pizzaToOven();
    // Step 3: after each ingredient and after an early finish.
    void sandwichStackCheck();
    // Step 5's hint: after each half is eaten.
    void sandwichFinishedCheck();
    // Steps 8 to 11.
    void stampTopping();
    void toppingsOffered();
    void touchOven();
    void hintOven();
    void pizzaBaked();
    void pizzaHalfEaten();
    // Steps 20, 21.
    void burgerStackCheck();
    void burgerComplete();
    void burgerHalfEaten();
    // Steps 60 to 64.
    void touchBlender();
    void hintBlender();
    void startBlending();
    void blendingDone();
    void tapJar();
    void hintJar();
    void tapStraw();
    void hintStraw();
    void glassReady();
    void juiceDrunk();
    // --- what the made dishes share (meal_dishes.cpp) -----------------------------------
    // The side panel goes out and the ingredient panel comes in.
    void slideInVegPanel();
    // Sets the six ingredient icons for a dish (available, shown).
    void setIngredientSlots(std::span<const IngredientSlot> slots);
    // A sandwich or burger ingredient is used: touch off, its press, the sound, dimmed.
    void pressIngredient(int slot, std::span<const IngredientSlot> slots);
    // A dish replaced before it was finished: its pieces hidden, the bottle parked.
    void putAwayUnfinishedDish();
    // A stacked layer's drop onto `landing` with its bounce, praise and stars, then touch
    // on and `thenDo`.
    Ref<Action> landLayer(Vec2 landing, void (MomEating_Screen::*thenDo)());
    void praiseOnTheDish();
    // The next button pulses forever (show; 0.85 x and back, `secondsEachWay` each).
    void pulseNextButtonForever(double secondsEachWay = 0.35);
    // --- sandwich (meal_sandwich.cpp) ---------------------------------------------------
    bool tapSandwichIngredient(int slot);
    void dropTopSlice();
    // --- pizza (meal_pizza.cpp) ---------------------------------------------------------
    bool selectTopping(int slot);
    void startBaking();
    void stopOvenShake();
    // --- burger (meal_burger.cpp) -------------------------------------------------------
    bool tapBurgerIngredient(int slot);
    void spreadMayonnaise();
    void dropTopBun();
    // --- blender juice (meal_blender.cpp) -----------------------------------------------
    void buildBlenderSet();
    void buildJuiceGlass();
    void tapPlate();
    void tapWaterJug();
    void tapLid();
    void tapSwitch();
    // === end of sandwich, pizza, burger, blender juice: step operations =================
};

}  // namespace cradle
