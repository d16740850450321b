// Repeat and repeat-forever: every pass starts where the last one ended, in the same
// frame, with the leftover carried, so even ten minutes of passes do not drift.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/engine_test.hpp"

namespace cradle {
namespace {

using testing::firstFrameAt;
using RepeatTest = testing::EngineTest;

// The body's leading mark shows when a pass begins. Passes begin at 0, 0.125, 0.25 and 0.375 s,
// which is 0, 7.5, 15 and 22.5 frames. The first runs in frame 1 because the action is started
// between frames, and the halves round up to 8 and 23. A fifth pass would add a mark at frame 30.
TEST_F(RepeatTest, RunsTheBodyTheGivenNumberOfTimesThenTheNextStep) {
    auto node = addNode();
    node->runAction(act::sequence(
        {act::repeat(act::sequence({timeline.markAction("pass"), act::delay(0.125)}), 4),
         timeline.markAction("after")}));
    frames(40);
    // Each pass starts 0.125 s (7.5 frames) after the last.
    EXPECT_EQ(timeline.framesOf("pass"), (std::vector<long long>{1, 8, 15, 23}));
    EXPECT_EQ(timeline.frameOf("after"), 30);
}

TEST_F(RepeatTest, EachPassStartsFromWhereTheLastEnded) {
    auto node = addNode();
    node->runAction(act::repeat(act::moveBy(0.5, {10, 0}), 3));
    // Three passes of 0.5 s fill exactly 90 frames, so the repeat must end within the last of
    // them, with no spare frame.
    frames(90);
    EXPECT_NEAR(node->position().x, 30, 1e-4);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(RepeatTest, InstantBodiesAllRunInOneFrameAndZeroTimesRunsNothing) {
    auto node = addNode();
    node->runAction(act::sequence({act::repeat(timeline.markAction("instant"), 5),
                                   act::repeat(timeline.markAction("never"), 0),
                                   timeline.markAction("after")}));
    frames(1);
    // Five entries that all hold frame 1: instant passes take no time, so none waits for a later
    // frame.
    EXPECT_EQ(timeline.framesOf("instant"), std::vector<long long>(5, 1));
    EXPECT_EQ(timeline.count("never"), 0);
    // A repeat of zero times ends at once and must not hold up the step behind it.
    EXPECT_EQ(timeline.frameOf("after"), 1);
}

struct ZeroLengthBody {
    const char* name;
    // A factory, so each action is made inside the test body and not while the parameters are
    // being registered.
    std::function<Ref<Action>()> make;
};
void PrintTo(const ZeroLengthBody& c, std::ostream* os) {
    *os << c.name;
}

class RepeatForeverRefusesTest : public ::testing::TestWithParam<ZeroLengthBody> {};

// A body of zero length would repeat without end inside one frame.
TEST_P(RepeatForeverRefusesTest, ABodyOfZeroLength) {
    // The refusal comes when the repeat is built, before a node runs it, so this fixture needs no
    // scene or frames.
    EXPECT_THROW(act::repeatForever(GetParam().make()), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, RepeatForeverRefusesTest,
    ::testing::Values(ZeroLengthBody{"call", [] { return act::call([] {}); }},
                      ZeroLengthBody{"instants",
                                     [] {
                                         return act::sequence({act::show(), act::hide()});
                                     }},
                      ZeroLengthBody{"zeroDelay", [] { return act::delay(0); }},
                      ZeroLengthBody{"zeroMove",
                                     [] {
                                         return act::moveTo(0, {1, 1});
                                     }},
                      ZeroLengthBody{"emptySpawn", [] { return act::together({}); }},
                      ZeroLengthBody{"none", [] { return Ref<Action>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The two delays together make one pass, and their sum must be above zero or repeatForever throws.
struct ForeverCase {
    const char* name;
    double before;  // delay before the mark, seconds
    double after;   // delay after it
};
void PrintTo(const ForeverCase& c, std::ostream* os) {
    *os << c.name;
}

class RepeatForeverDriftTest : public testing::EngineTestWithParam<ForeverCase> {};

TEST_P(RepeatForeverDriftTest, TenMinutesOfPassesKeepTheirTimes) {
    const auto& c = GetParam();
    auto node = addNode();
    std::vector<Ref<Action>> body;
    // A zero delay is left out, so with no wait before it the mark is the first step of each pass.
    if (c.before > 0) body.push_back(act::delay(c.before));
    body.push_back(timeline.markAction("mark"));
    if (c.after > 0) body.push_back(act::delay(c.after));
    node->runAction(act::repeatForever(act::sequence(body)));

    constexpr double kMinutes = 10;
    frames(static_cast<int>(kMinutes * 60 * 60));

    double pass = c.before + c.after;
    auto marks = timeline.framesOf("mark");
    // Counts the marks due within 600 s, with one added for the first. For the oven, 599.75 / 5 is
    // 119.95, which gives 119 + 1 = 120. The 1e-9 keeps a quotient that should be whole from being
    // rounded down by floating-point error.
    auto expectedCount =
        static_cast<size_t>(std::floor((kMinutes * 60 - c.before) / pass + 1e-9)) + 1;
    // The loop below looks only at marks that exist, so passes missing from the end show up here.
    ASSERT_EQ(marks.size(), expectedCount);
    for (size_t k = 0; k < marks.size(); ++k) {
        // Multiplied out from the pass number instead of summed, so the expected time gathers no
        // rounding error of its own.
        double due = c.before + static_cast<double>(k) * pass;
        ASSERT_EQ(marks[k], firstFrameAt(due)) << "pass " << k << " due at " << due << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, RepeatForeverDriftTest,
                         ::testing::Values(
                             // The oven: a sound 0.25 s in, then every 5 s.
                             ForeverCase{"oven", 0.25, 4.75}, ForeverCase{"halfSecond", 0, 0.5},
                             ForeverCase{"eighth", 0.0625, 0.0625},
                             ForeverCase{"seventh", 0, 1.0 / 7},
                             ForeverCase{"notFrameAligned", 0.35, 0.0333}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepeatTest, StoppingARepeatForeverEndsItForGood) {
    auto node = addNode();
    auto forever = node->runAction(
        act::repeatForever(act::sequence({act::delay(0.1), timeline.markAction("tick")})));
    frames(30);
    node->stopAction(forever);
    frames(60);
    // Ticks fall every 6 frames, at 6, 12, 18, 24 and 30. The 60 frames after the stop would have
    // added ten more.
    EXPECT_EQ(timeline.count("tick"), 5);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

}  // namespace
}  // namespace cradle
