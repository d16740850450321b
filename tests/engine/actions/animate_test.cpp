// Frame animations: the first picture at once, each next one on the first frame at or
// after its time, the last one kept at the end or when stopped part-way.
#include "engine/actions/animate.hpp"

#include <gtest/gtest.h>

#include "engine/core/sprite.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle {
namespace {

using testing::firstFrameAt;

class AnimateTest : public testing::EngineTest {
protected:
    AnimateTest() {
        // Different sizes, so the content size shows which picture is up.
        folder.writePng("a.png", 2, 2);
        folder.writePng("b.png", 3, 3);
        folder.writePng("c.png", 4, 4);
        sprite = Sprite::create("start.png");
        scene->addChild(sprite);
    }
    // The frame in which each picture first showed, by stepping and watching.
    std::map<std::string, long long> watch(int frameCount) {
        std::map<std::string, long long> firstShown{{sprite->imageName(), 0}};
        for (int i = 1; i <= frameCount; ++i) {
            harness.frame();
            firstShown.emplace(sprite->imageName(), i);
        }
        return firstShown;
    }
    testing::LogCapture warnings;  // "start.png" is missing on purpose
    testing::TempResources folder;
    Ref<Sprite> sprite;
};

struct PaceCase {
    const char* name;
    double secondsPerFrame;
};
void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatePaceTest : public AnimateTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(AnimatePaceTest, EachPictureShowsOnTheFirstFrameAtOrAfterItsTime) {
    double pace = GetParam().secondsPerFrame;
    sprite->runAction(act::animate({"a.png", "b.png", "c.png"}, pace));
    // The first picture is up as soon as the action starts, before any frame.
    EXPECT_EQ(sprite->imageName(), "a.png");
    EXPECT_EQ(sprite->contentSize(), Size(2, 2));
    auto shown = watch(static_cast<int>(3 * pace * 60) + 30);
    EXPECT_EQ(shown["a.png"], 0);
    EXPECT_EQ(shown["b.png"], firstFrameAt(pace));
    EXPECT_EQ(shown["c.png"], firstFrameAt(2 * pace));
    // The last picture stays.
    EXPECT_EQ(sprite->imageName(), "c.png");
    EXPECT_EQ(sprite->contentSize(), Size(4, 4));
}

INSTANTIATE_TEST_SUITE_P(Paces, AnimatePaceTest,
                         ::testing::Values(PaceCase{"everyFrame", 1.0 / 60},
                                           PaceCase{"threeFrames", 0.05}, PaceCase{"tenth", 0.1},
                                           PaceCase{"fifth", 0.2}, PaceCase{"quarter", 0.25},
                                           PaceCase{"chew", 0.3}, PaceCase{"halfFrames", 0.125},
                                           PaceCase{"second", 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A one-frame animation is how screens switch a picture inside a sequence.
TEST_F(AnimateTest, AOneFrameAnimationSwitchesThePictureWhenReached) {
    sprite->runAction(act::sequence(
        {act::delay(0.5), act::animate({"b.png"}, 0.01), timeline.markAction("after")}));
    auto shown = watch(40);
    EXPECT_EQ(shown["b.png"], 30);
    EXPECT_EQ(timeline.frameOf("after"), firstFrameAt(0.51));
    EXPECT_EQ(sprite->imageName(), "b.png");
}

TEST_F(AnimateTest, StoppedPartWayItKeepsThePictureItShows) {
    auto animation = sprite->runAction(act::animate({"a.png", "b.png", "c.png"}, 0.3));
    frames(20);
    sprite->stopAction(animation);
    frames(60);
    EXPECT_EQ(sprite->imageName(), "b.png");
}

TEST_F(AnimateTest, EachRepeatStartsAgainFromTheFirstPicture) {
    // "Three times the frame animation", as the ketchup stream does.
    std::vector<std::pair<long long, std::string>> changes;
    sprite->runAction(act::repeat(act::animate({"a.png", "b.png", "c.png"}, 0.2), 3));
    std::string last = sprite->imageName();
    changes.push_back({0, last});
    for (int i = 1; i <= 120; ++i) {
        harness.frame();
        if (sprite->imageName() != last) changes.push_back({i, last = sprite->imageName()});
    }
    EXPECT_EQ(changes, (std::vector<std::pair<long long, std::string>>{{0, "a.png"},
                                                                       {12, "b.png"},
                                                                       {24, "c.png"},
                                                                       {36, "a.png"},
                                                                       {48, "b.png"},
                                                                       {60, "c.png"},
                                                                       {72, "a.png"},
                                                                       {84, "b.png"},
                                                                       {96, "c.png"}}));
}

TEST_F(AnimateTest, OnANodeThatIsNoSpriteItOnlyKeepsTime) {
    auto node = addNode();
    node->runAction(
        act::sequence({act::animate({"a.png", "b.png"}, 0.25), timeline.markAction("after")}));
    frames(40);
    EXPECT_EQ(timeline.frameOf("after"), 30);
}

TEST_F(AnimateTest, AMissingFrameGivesAnEmptyPictureReportedOnce) {
    size_t before = warnings.warnings().size();
    sprite->runAction(act::repeat(act::animate({"a.png", "gone.png"}, 0.1), 3));
    frames(60);
    EXPECT_EQ(warnings.warnings().size(), before + 1);
    EXPECT_EQ(warnings.countContaining("gone.png"), 1);
    EXPECT_EQ(sprite->imageName(), "gone.png");
    EXPECT_EQ(sprite->contentSize(), Size(0, 0));
}

}  // namespace
}  // namespace cradle
