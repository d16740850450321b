// A step table: the chain read from it, the one writer of the step, touch dispatch and
// the hints of hint steps.
#include "shell/toolkit/step_table.hpp"

#include "tests/shell/toolkit/toolkit_fixture.hpp"

namespace cradle::toolkit_test {
namespace {

// Runs a StepMachine over a four-row table and checks the chain it reads, the steps it enters, the
// handlers it calls and the hints it shows. The screen passes its touches to the machine, which
// looks up the current row and calls that row's handler, and the handlers write their names into a
// list. Entering a step writes the screen's own step variable and tells the step observer, which
// the fixture records as text. The handlers here never advance the step, so it changes only
// through enter, advance or a hint row that passes on.
class StepScreen : public ScreenBase {
public:
    static constexpr const char* kClassName = "Step_Test_Screen";

    // The machine writes this variable from outside, so it is declared before steps, which is
    // built from it. It starts at 0, which is no row's id.
    int step = 0;
    std::vector<std::string> heard;
    StepMachine<StepScreen> steps{*this, step, table()};

    // The rows are static because the returned span only points at them and must stay valid after
    // the call. Being a member, this function may name the private handlers.
    static std::span<const Step<StepScreen>> table() {
        using P = ScreenPoint;
        using S = StepScreen;
        // clang-format off
        static const Step<S> kSteps[] = {
            {.id = 10, .name = "hint: the cup", .hint = HandHint{P::compress(100, 100), P::compress(200, 100), 0.5, true}, .onHint = &S::aim, .next = 11, .passesOnHint = true},
            {.id = 11, .name = "tap the cup", .down = &S::tapCup, .next = 12},
            {.id = 12, .name = "drag the spoon", .move = &S::dragSpoon, .up = &S::dropSpoon, .hint = HandHint{P::perAxis(300, 300), P::perAxis(300, 500), 1.0, false}, .next = 13},
            {.id = 13, .name = "done"},
        };
        // clang-format on
        return kSteps;
    }

protected:
    StepScreen() : ScreenBase(traitsOf<StepScreen>()) {}
    std::string backgroundImage() const override { return ""; }
    void buildLayout() override {}
    void onTouchDown() override { steps.touchDown(); }
    void onTouchMove() override { steps.touchMove(); }
    void onTouchUp() override { steps.touchUp(); }

private:
    void aim() { heard.push_back("aim"); }
    void tapCup() { heard.push_back("tap"); }
    void dragSpoon() { heard.push_back("drag"); }
    void dropSpoon() { heard.push_back("drop"); }
};

class StepTableTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        start({720, 1600});
        registerScreenClass<StepScreen>();
        // The class must be registered before it can be opened by name.
        ASSERT_TRUE(SceneManager::openByName(StepScreen::kClassName));
        h().frame();
        s = runningScreen<StepScreen>();
        ASSERT_NE(s, nullptr);
        // Set after the screen has opened, so only steps entered by the test are recorded. The
        // lambda holds this, so TearDown must put the previous observer back before the fixture
        // goes.
        previous = setStepObserver([this](const StepEntered& e) {
            entered.push_back(e.screen + " " + std::to_string(e.from) + ">" + std::to_string(e.to) +
                              " " + e.name);
        });
    }
    void TearDown() override {
        setStepObserver(previous);
        s.reset();
        ToolkitTest::TearDown();
    }

    Ref<StepScreen> s;
    StepObserver previous;
    std::vector<std::string> entered;
};

TEST_F(StepTableTest, TheChainReadsFromTheFirstRowToTheLast) {
    // The chain follows next from the first row and ends at 13, which has none.
    EXPECT_EQ(s->steps.chain(), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_STREQ(s->steps.row(12)->name, "drag the spoon");
    EXPECT_EQ(s->steps.row(99), nullptr);
}

TEST_F(StepTableTest, AChainThatLoopsBackEndsAtTheRepeat) {
    using S = StepScreen;
    const Step<S> loop[] = {{.id = 1, .next = 2}, {.id = 2, .next = 3}, {.id = 3, .next = 2}};
    // A variable of its own keeps this machine from writing the screen's step.
    int variable = 0;
    StepMachine<S> machine(*s, variable, loop);
    // Row 3 leads to 2, which is already listed, so the chain stops there; following next blindly
    // would never end.
    EXPECT_EQ(machine.chain(), (std::vector<int>{1, 2, 3}));
}

TEST_F(StepTableTest, EnterWritesTheStepAndTellsTheObserver) {
    s->steps.enter(11);
    EXPECT_EQ(s->step, 11);
    s->steps.advance();
    EXPECT_EQ(s->step, 12);
    // A direct jump to a given id, where advance follows the current row's next.
    s->steps.enter(13);
    // The last step leads nowhere: advancing from it changes nothing and says nothing.
    s->steps.advance();
    EXPECT_EQ(s->step, 13);
    // Each entry holds the step left, the step entered and the new row's name, so the first one
    // starts from 0.
    EXPECT_EQ(entered, (std::vector<std::string>{"Step_Test_Screen 0>11 tap the cup",
                                                  "Step_Test_Screen 11>12 drag the spoon",
                                                  "Step_Test_Screen 12>13 done"}));
}

TEST_F(StepTableTest, TouchesRunTheOperationsOfTheCurrentRowOnly) {
    s->steps.enter(11);
    h().drag({300, 300}, {300, 400}, 0.1);
    h().frame();
    // Row 11 has only a down handler, so the moves and the touch-up of this drag call nothing.
    EXPECT_EQ(s->heard, std::vector<std::string>{"tap"});

    s->heard.clear();
    s->steps.enter(12);
    h().down(300, 300);
    h().move(300, 350);
    h().cancel(300, 350);
    h().flushInput();
    // Row 12 has no down handler, so the touch-down leaves no entry.
    EXPECT_EQ(s->heard, (std::vector<std::string>{"drag", "drop"})) << "a cancel is a touch-up";

    s->heard.clear();
    s->steps.enter(13);
    h().tap(300, 300);
    h().frame();
    EXPECT_TRUE(s->heard.empty());
    // With no down handler in the row, touchDown reports that nothing ran.
    EXPECT_FALSE(s->steps.touchDown());
}

TEST_F(StepTableTest, AHintStepShowsItsHintAndPassesOnAtOnce) {
    s->steps.enter(10);
    EXPECT_TRUE(s->steps.showHint());
    EXPECT_EQ(s->heard, std::vector<std::string>{"aim"});
    // Because of passesOnHint, showing the hint moves the step from 10 to its next, 11, without a
    // touch.
    EXPECT_EQ(s->step, 11);
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_TRUE(s->hand->isFlippedX());
    EXPECT_EQ(s->hand->position(), s->GetPositionMinCompress({100, 100}));
    // 0.5 s later it has reached the other end (within a frame's travel of 3.75 points).
    h().wait(0.5);
    Vec2 to = s->GetPositionMinCompress({200, 100});
    // The hand covers 112.5 points in 30 frames, 3.75 a frame, so 4 allows it to be one frame
    // behind.
    EXPECT_NEAR(s->hand->position().x, to.x, 4);
    // Both ends of the hint have the same y, so this can be exact.
    EXPECT_EQ(s->hand->position().y, to.y);

    // A row without a hint shows nothing and stays.
    EXPECT_FALSE(s->steps.showHint());
    EXPECT_EQ(s->step, 11);

    // A waiting row with a hint shows it and stays.
    s->steps.enter(12);
    EXPECT_TRUE(s->steps.showHint());
    EXPECT_EQ(s->step, 12);
    // The flip comes from the hint itself: row 12 gives false, which must undo the flip left by
    // row 10.
    EXPECT_FALSE(s->hand->isFlippedX());
    // Row 12 gives its points per axis, so they resolve through GetPositionMin, not the
    // compressing mapping of row 10.
    EXPECT_EQ(s->hand->position(), s->GetPositionMin({300, 300}));
}

}  // namespace
}  // namespace cradle::toolkit_test
