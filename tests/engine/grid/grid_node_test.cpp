/*
 * Checks that a grid node running a Waves3D effect draws its children through a rippling mesh, and
 * draws them plainly otherwise. The fixture puts a water sprite under the grid node and runs the
 * scene; the harness moves time forward, and drawn() then draws the current state into a fresh
 * recording canvas. Tests read the meshes and quads from that canvas, so an effect has to be
 * started and time moved on before its picture is looked at. Constants describe the main effect,
 * while shorter effects cover ending and stopping.
 */
#include "engine/grid/grid_node.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/sprite.hpp"
#include "engine/resources/texture.hpp"
#include "engine/testing/harness.hpp"
#include "tests/support/recording_canvas.hpp"

namespace cradle {
namespace {

// The bath water: 15 x 10 tiles, 25 waves, amplitude 30, a pass of 45 s.
constexpr GridSize kGrid{15, 10};
constexpr int kWaves = 25;
constexpr float kAmplitude = 30;
constexpr double kPass = 45;

class GridNodeTest : public ::testing::Test {
  protected:
    // The tree is complete before the scene starts running. The pixel bytes are 8 x 4 pixels of
    // four bytes each.
    void SetUp() override {
        water->setTexture(
            Texture::fromImage("water", Image{8, 4, PixelBytes(8 * 4 * 4, 200)}));
        water->setAnchorPoint({0.1f, 0.5f});
        water->setPosition(100, 520);
        grid->addChild(water);
        scene->addChild(grid);
        Director::instance().runWithScene(scene);
    }

    testing::RecordingCanvas drawn() const {
        testing::RecordingCanvas canvas;
        Director::instance().draw(canvas);
        return canvas;
    }

    // The largest lift of any vertex in the frame drawn now.
    float largestLift() const {
        // Held in a local because the loops walk references into it. at(0) throws when no grid was
        // drawn, so a missing effect fails the test instead of reading past the end.
        auto canvas = drawn();
        float largest = 0;
        for (const auto& column : canvas.grids.at(0).offsets)
            for (const auto& v : column) largest = std::max(largest, std::abs(v.z));
        return largest;
    }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // first node and outlasts the fixture's references to them.
    Harness h;
    Ref<Scene> scene = Scene::create();
    Ref<GridNode> grid = GridNode::create();
    Ref<Sprite> water = Sprite::create();
};

TEST_F(GridNodeTest, WithoutAnEffectTheChildrenAreDrawnDirectly) {
    auto canvas = drawn();
    EXPECT_TRUE(canvas.grids.empty());
    ASSERT_EQ(canvas.quads.size(), 1u);
    EXPECT_EQ(canvas.quads[0].gridDepth, 0);
    EXPECT_EQ(grid->activeEffect(), nullptr);
}

TEST_F(GridNodeTest, AWavesEffectDrawsTheChildrenThroughItsGridAndMovesNothing) {
    Rect box = water->boundingBox();
    Vec2 position = water->position();
    // Taken before the effect starts, as the reference for the quad corners below.
    auto plain = drawn();

    grid->runAction(act::repeatForever(Waves3D::create(kPass, kGrid, kWaves, kAmplitude)));
    h.wait(10);
    auto canvas = drawn();
    ASSERT_EQ(canvas.grids.size(), 1u);
    const auto& mesh = canvas.grids[0];
    EXPECT_EQ(mesh.columns, kGrid.columns);
    EXPECT_EQ(mesh.rows, kGrid.rows);
    // Offsets belong to vertices, not tiles, and are indexed by column and then row: 15 x 10 tiles
    // have 16 x 11 vertices.
    ASSERT_EQ(mesh.offsets.size(), size_t(kGrid.columns + 1));
    ASSERT_EQ(mesh.offsets[0].size(), size_t(kGrid.rows + 1));
    // The content is the children, drawn as they would be without the effect.
    ASSERT_EQ(mesh.quadCount, 1u);
    EXPECT_EQ(canvas.quads[0].gridDepth, 1);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(canvas.quads[0].quad.corners[corner], plain.quads[0].quad.corners[corner]);
    // The ripple exists only in the mesh, so code that uses the sprite's box or position sees no
    // change.
    EXPECT_EQ(water->boundingBox(), box);
    EXPECT_EQ(water->position(), position);
    EXPECT_EQ(grid->position(), Vec2());
}

TEST_F(GridNodeTest, TheRippleIsVisibleMidPassAndAtRestAtBothEndsOfAPass) {
    auto waves = Waves3D::create(kPass, kGrid, kWaves, kAmplitude);
    grid->runAction(act::repeatForever(waves));
    h.frame();
    EXPECT_LT(largestLift(), 0.01f);  // just started
    struct Moment {
        double at;  // seconds into the first pass
        // Bounds for the highest vertex, not for each one: mid-pass it must lie between 27 and 30.
        float least, most;
    };
    for (Moment m : {Moment{kPass * 0.25, kAmplitude * 0.9f, kAmplitude},
                     Moment{kPass * 0.5, kAmplitude * 0.9f, kAmplitude},
                     Moment{kPass * 0.75, kAmplitude * 0.9f, kAmplitude},
                     Moment{kPass - 1.0 / 60, 0, 0.01f}}) {
        SCOPED_TRACE(m.at);
        // Waits for the difference to the director's clock, so the moments are absolute times and
        // must be listed in ascending order.
        h.wait(m.at - Director::instance().time());
        EXPECT_NEAR(waves->progress(), m.at / kPass, 1e-3);
        EXPECT_GE(largestLift(), m.least);
        EXPECT_LE(largestLift(), m.most + 1e-3f);
        // Only the height moves; the mesh keeps its place on the picture.
        auto canvas = drawn();
        for (const auto& column : canvas.grids.at(0).offsets)
            for (const auto& v : column) {
                EXPECT_EQ(v.x, 0);
                EXPECT_EQ(v.y, 0);
            }
    }
}

TEST_F(GridNodeTest, TheRippleChangesSmoothlyFromFrameToFrameAndRepeatsEachPass) {
    grid->runAction(act::repeatForever(Waves3D::create(kPass, kGrid, kWaves, kAmplitude)));
    // The fastest a vertex can rise: amplitude × 2π × waves per pass, plus the fade.
    double frame = Director::instance().animationInterval();
    // At 60 frames a second this comes to 30 * (3.49 + 0.33) / 60, about 1.9 units a frame.
    double fastest = kAmplitude * (2 * kPi * kWaves / kPass + 15 / kPass) * frame;
    std::vector<std::vector<std::vector<float>>> firstPass;
    auto heights = [&] {
        std::vector<std::vector<float>> z;
        auto canvas = drawn();
        for (const auto& column : canvas.grids.at(0).offsets) {
            z.emplace_back();
            for (const auto& v : column) z.back().push_back(v.z);
        }
        return z;
    };
    h.frame();
    const auto start = heights();
    auto previous = start;
    // Rounded, not cut off, because the division may come out just below the whole number: 45 s at
    // 60 frames a second are 2700 frames.
    int framesPerPass = static_cast<int>(std::lround(kPass / frame));
    // Runs 120 frames past the end of the pass, so the smoothness check also covers the seam
    // between two passes.
    for (int i = 1; i < framesPerPass + 120; ++i) {
        h.frame();
        auto now = heights();
        for (size_t c = 0; c < now.size(); ++c)
            for (size_t r = 0; r < now[c].size(); ++r)
                ASSERT_LE(std::abs(now[c][r] - previous[c][r]), fastest) << "frame " << i;
        if (i < 120) firstPass.push_back(now);  // firstPass[k] is frame k + 1
        // With 2700 frames a pass, frame 2700 is compared with start, 2701 with firstPass[0] and
        // the last, 2819, with firstPass[118], the last height map kept.
        if (i >= framesPerPass) {
            // One pass later, the same heights: the effect repeats.
            const auto& then = i == framesPerPass ? start : firstPass[i - framesPerPass - 1];
            for (size_t c = 0; c < now.size(); ++c)
                for (size_t r = 0; r < now[c].size(); ++r)
                    ASSERT_NEAR(now[c][r], then[c][r], 1e-3f) << "frame " << i;
        }
        previous = std::move(now);
    }
    EXPECT_NE(grid->activeEffect(), nullptr);
}

TEST_F(GridNodeTest, PlainDrawingReturnsWhenTheEffectEndsOrIsStopped) {
    grid->runAction(Waves3D::create(2, kGrid, 3, kAmplitude));
    h.wait(1);
    EXPECT_EQ(drawn().grids.size(), 1u);
    // Brings the time to the full two seconds, at which the effect ends by itself.
    h.wait(1);
    EXPECT_TRUE(drawn().grids.empty());
    EXPECT_EQ(grid->activeEffect(), nullptr);

    auto forever = grid->runAction(act::repeatForever(Waves3D::create(2, kGrid, 3, kAmplitude)));
    // Five seconds are two and a half passes, so the grid is still there only because the effect
    // repeats.
    h.wait(5);
    EXPECT_EQ(drawn().grids.size(), 1u);
    grid->stopAction(forever);
    // No frame runs after stopAction: the next drawing is already plain.
    EXPECT_TRUE(drawn().grids.empty());
    ASSERT_EQ(drawn().quads.size(), 1u);

    // A hidden grid node draws nothing at all.
    grid->runAction(act::repeatForever(Waves3D::create(2, kGrid, 3, kAmplitude)));
    h.frame();
    grid->setVisible(false);
    auto hidden = drawn();
    EXPECT_TRUE(hidden.grids.empty());
    EXPECT_TRUE(hidden.quads.empty());
}

TEST_F(GridNodeTest, AGridEffectOnAnotherKindOfNodeChangesNothingAndSaysSo) {
    std::vector<std::string> warnings;
    auto previous = log::setSink([&](std::string_view m) { warnings.emplace_back(m); });
    water->runAction(act::repeatForever(Waves3D::create(kPass, kGrid, kWaves, kAmplitude)));
    h.wait(1);
    // The sink writes into the local vector, so the previous one has to be put back before the
    // test returns.
    log::setSink(previous);
    // One warning for a whole second of running, not one for each frame.
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(drawn().grids.empty());
}

// Zero and negative counts are both raised to 1, so the mesh always has a tile to draw.
TEST(Waves3D, KeepsAtLeastOneTileEachWay) {
    auto waves = Waves3D::create(1, {0, -3}, 2, 10);
    EXPECT_EQ(waves->gridSize().columns, 1);
    EXPECT_EQ(waves->gridSize().rows, 1);
}

}  // namespace
}  // namespace cradle
