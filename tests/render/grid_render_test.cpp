// The grid effect: content drawn into a picture and shown through a mesh whose vertices
// can be moved in x, y and (through the perspective projection) z.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/layer.hpp"
#include "engine/grid/grid_node.hpp"
#include "engine/testing/harness.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace cradle::testing {
namespace {

constexpr Color4B kGrey{90, 90, 90, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// A vertical blue stripe at x 140..160 and a half-transparent white square at
// (20..60, 20..60), on nothing: the grid's picture is transparent around them, so the
// test also sees that translucent content is composed once, not twice.
struct Content {
    Ref<Node> root = Node::create();
    Content() {
        auto stripe = Sprite::createWithTexture(solidTexture(20, 200, kBlue));
        stripe->setAnchorPoint({0, 0});
        stripe->setPosition(140, 0);
        root->addChild(stripe);
        auto square = Sprite::createWithTexture(solidTexture(40, 40, {255, 255, 255, 255}));
        square->setAnchorPoint({0, 0});
        square->setPosition(20, 20);
        square->setOpacity(128);
        root->addChild(square);
    }
    void draw(Canvas& canvas) const { root->visit(canvas, Affine::identity()); }
};

int largestDifference(const Image& a, const Image& b) {
    int largest = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
        largest = std::max(largest, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    }
    return largest;
}

int pixelsThatDiffer(const Image& a, const Image& b) {
    int count = 0;
    for (size_t p = 0; p + 3 < a.rgba.size(); p += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(int(a.rgba[p + c]) - int(b.rgba[p + c])) > 8) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Every vertex where it would be without the effect.
Canvas::Vertex3 still(int, int) {
    return {0, 0, 0};
}

class GridRenderTest : public RenderTest {
protected:
    Image drawThroughGrid(const Content& content,
                          const std::function<Canvas::Vertex3(int, int)>& offset, int columns = 10,
                          int rows = 10) {
        return render(
            [&](Canvas& canvas) {
                canvas.drawGrid(columns, rows, offset, [&] { content.draw(canvas); });
            },
            {200, 200}, kGrey);
    }
};

TEST_F(GridRenderTest, AGridWithNoOffsetsLooksLikeTheContentDrawnFlat) {
    Content content;
    Image flat = render([&](Canvas& canvas) { content.draw(canvas); }, {200, 200}, kGrey);
    Image grid = drawThroughGrid(content, still);
    EXPECT_LE(largestDifference(flat, grid), 2);
    EXPECT_EQ(renderer().frameStats().drawCalls, 2 + 1) << "content (2 pictures) + the mesh";
    // Half-transparent white over grey, composed once.
    EXPECT_TRUE(colorNear(pixelAt(grid, 40, 40), {173, 173, 173, 255}));

    auto gridInGrid = [&](Canvas& canvas) {
        canvas.drawGrid(4, 4, still,
                        [&] { canvas.drawGrid(3, 5, still, [&] { content.draw(canvas); }); });
    };
    EXPECT_LE(largestDifference(flat, render(gridInGrid, {200, 200}, kGrey)), 3)
        << "a grid inside a grid";

    // On a window with two pixels per point the picture has the window's pixels.
    auto flatDraw = [&](Canvas& canvas) { content.draw(canvas); };
    auto gridDraw = [&](Canvas& canvas) {
        canvas.drawGrid(10, 10, still, [&] { content.draw(canvas); });
    };
    EXPECT_LE(largestDifference(renderAt(flatDraw, {200, 200}, 400, 400, kGrey),
                                renderAt(gridDraw, {200, 200}, 400, 400, kGrey)),
              2)
        << "hi-DPI";
}

TEST_F(GridRenderTest, OffsetsMoveThePicture) {
    Content content;
    // Seen from the perspective camera at distance (h / 2) / tan(30 degrees), a plane
    // lifted by z towards the viewer is magnified by eye / (eye - z) about the centre.
    const float eye = 100 / std::tan(kPi / 6);
    const float lift = 50, magnified = eye / (eye - lift);
    auto stripeEdge = [&](float x) { return 100 + (x - 100) * magnified; };
    ASSERT_GT(stripeEdge(140), 151);  // so the probe at 150 leaves the stripe
    ASSERT_LT(stripeEdge(160), 189);

    struct OffsetCase {
        const char* name;
        Canvas::Vertex3 offset;
        int blueAt, notBlueAt;  // x of probes at y = 100
    };
    const OffsetCase cases[] = {
        {"no offset", {0, 0, 0}, 150, 170},
        {"20 points to the right", {20, 0, 0}, 170, 150},
        {"30 points to the left", {-30, 0, 0}, 120, 150},
        {"lifted towards the viewer", {0, 0, lift}, 170, 150},
        {"lowered away from the viewer", {0, 0, -lift}, 140, 158},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = drawThroughGrid(content, [&](int, int) { return c.offset; });
        EXPECT_TRUE(colorNear(pixelAt(image, c.blueAt, 100), kBlue, 4));
        EXPECT_FALSE(colorNear(pixelAt(image, c.notBlueAt, 100), kBlue, 40));
    }
}

TEST_F(GridRenderTest, WavesOfDepthDeformThePictureAndKeepStillVerticesInPlace) {
    Content content;
    Image flat = drawThroughGrid(content, still);
    // Depth waves that are zero on the border of the grid, as 3D waves are at rest there.
    auto waves = [](int i, int j) {
        float z = 40 * std::sin(kPi * i / 10.0f) * std::sin(kPi * j / 10.0f);
        return Canvas::Vertex3{0, 0, z};
    };
    Image waved = drawThroughGrid(content, waves);
    EXPECT_GT(pixelsThatDiffer(flat, waved), 500) << "the waves must visibly deform the picture";
    // The corners of the window stay where they were.
    for (auto [x, y] : {std::pair{1, 1}, {198, 1}, {1, 198}, {198, 198}}) {
        EXPECT_TRUE(colorNear(pixelAt(waved, x, y), pixelAt(flat, x, y), 4));
    }
}

TEST_F(GridRenderTest, ClipsInForceApplyToTheMeshNotToItsContent) {
    Content content;
    Image image = render(
        [&](Canvas& canvas) {
            canvas.pushClip(Rect(100, 0, 100, 200));
            canvas.drawGrid(
                10, 10,
                [](int, int) {
                    return Canvas::Vertex3{-30, 0, 0};
                },
                [&] { content.draw(canvas); });
            canvas.popClip();
        },
        {200, 200}, kGrey);
    // The stripe (140..160) moved 30 to the left is inside the clip; the square moved left
    // is outside it.
    EXPECT_TRUE(colorNear(pixelAt(image, 120, 100), kBlue, 4));
    EXPECT_TRUE(colorNear(pixelAt(image, 20, 40), kGrey));
}

TEST_F(GridRenderTest, AGridTooFineForOneMeshDrawsItsContentFlat) {
    LogCapture log;
    Content content;
    Image image = drawThroughGrid(
        content,
        [](int, int) {
            return Canvas::Vertex3{50, 0, 0};
        },
        400, 400);
    EXPECT_TRUE(colorNear(pixelAt(image, 150, 100), kBlue, 4)) << "drawn in place";
    EXPECT_EQ(log.countContaining("grid of 400 x 400 tiles"), 1);
}

// The grid's picture is kept from one frame to the next while its content draws the same;
// whatever changes in the content must show in the next frame.
TEST_F(GridRenderTest, AKeptGridPictureShowsEveryChangeOfItsContent) {
    struct Change {
        const char* name;
        std::function<void(Content&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](Content&) {}},
        {"a picture moves", [](Content& c) { c.root->children()[0]->setPosition(60, 0); }},
        {"a picture fades", [](Content& c) { c.root->children()[1]->setOpacity(255); }},
        {"a picture is tinted", [](Content& c) { c.root->children()[0]->setColor({255, 0, 0}); }},
        {"a picture is hidden", [](Content& c) { c.root->children()[0]->setVisible(false); }},
        {"a picture gives way to another",
         [](Content& c) {
             auto stripe = std::dynamic_pointer_cast<Sprite>(c.root->children()[0]);
             stripe->setTexture(solidTexture(20, 200, {0, 255, 0, 255}));
         }},
        {"a picture is added across a cell border",
         [](Content& c) {
             auto dot = Sprite::createWithTexture(solidTexture(4, 4, {255, 255, 0, 255}));
             dot->setAnchorPoint({0, 0});
             dot->setPosition(98, 118);
             c.root->addChild(dot);
         }},
        {"everything is removed", [](Content& c) { c.root->removeAllChildren(); }},
        {"every picture is scaled to nothing",
         [](Content& c) {
             for (const auto& child : c.root->children()) child->setScale(0);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Content content;
        drawThroughGrid(content, still);
        drawThroughGrid(content, still);  // the picture is kept from here on
        change.apply(content);
        Image kept = drawThroughGrid(content, still);
        Image flat = render([&](Canvas& canvas) { content.draw(canvas); }, {200, 200}, kGrey);
        EXPECT_LE(largestDifference(flat, kept), 2);
    }
}

TEST_F(GridRenderTest, AGridWhoseContentIsScaledToNothingDrawsNoMeshUntilItGrowsAgain) {
    Content content;
    for (const auto& child : content.root->children()) child->setScale(0);
    drawThroughGrid(content, still);
    Image empty = drawThroughGrid(content, still);
    EXPECT_EQ(renderer().frameStats().drawCalls, 0) << "no content shows, so no mesh";
    Image grey = render([](Canvas&) {}, {200, 200}, kGrey);
    EXPECT_EQ(largestDifference(empty, grey), 0);

    for (const auto& child : content.root->children()) child->setScale(1);
    Image grown = drawThroughGrid(content, still);
    Image flat = render([&](Canvas& canvas) { content.draw(canvas); }, {200, 200}, kGrey);
    EXPECT_LE(largestDifference(flat, grown), 2);
}

TEST_F(GridRenderTest, AnUnchangedGridIsShownWithoutDrawingItsContentAgain) {
    Content content;
    Image first = drawThroughGrid(content, still);
    EXPECT_EQ(renderer().frameStats().drawCalls, 2 + 1) << "content (2 pictures) + the mesh";
    Image second = drawThroughGrid(content, still);
    EXPECT_EQ(renderer().frameStats().drawCalls, 1) << "the mesh alone";
    Image third = drawThroughGrid(content, still);
    EXPECT_EQ(largestDifference(first, second), 0);
    EXPECT_EQ(largestDifference(first, third), 0);
    // Another window size: the picture is made again at the new size.
    auto gridDraw = [&](Canvas& canvas) {
        canvas.drawGrid(10, 10, still, [&] { content.draw(canvas); });
    };
    auto flatDraw = [&](Canvas& canvas) { content.draw(canvas); };
    EXPECT_LE(largestDifference(renderAt(flatDraw, {200, 200}, 400, 400, kGrey),
                                renderAt(gridDraw, {200, 200}, 400, 400, kGrey)),
              2)
        << "hi-DPI after the plain window";
}

TEST_F(GridRenderTest, TwoGridsInAFrameEachKeepTheirOwnPicture) {
    Content left, right;
    right.root->setPosition(30, 0);
    right.root->children()[0]->setColor({0, 255, 0});
    auto both = [&](Canvas& canvas) {
        canvas.drawGrid(10, 10, still, [&] { left.draw(canvas); });
        canvas.drawGrid(5, 8, still, [&] { right.draw(canvas); });
    };
    auto flat = [&](Canvas& canvas) {
        left.draw(canvas);
        right.draw(canvas);
    };
    Image expected = render(flat, {200, 200}, kGrey);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_LE(largestDifference(expected, render(both, {200, 200}, kGrey)), 2);
    }
}

TEST_F(GridRenderTest, TheWavesEffectRipplesAGridNodeWhileItRunsOnly) {
    Harness harness({200, 200});
    auto scene = Scene::create();
    auto water = GridNode::create();
    Content content;
    water->addChild(content.root);
    scene->addChild(water);
    harness.director().runWithScene(scene);
    auto draw = [&] { return renderNode(scene, {200, 200}, kGrey); };

    Image still = draw();
    water->runAction(Waves3D::create(2.0, {15, 10}, 2, 40));
    harness.wait(0.7);
    ASSERT_TRUE(water->activeEffect());
    Image rippled = draw();
    EXPECT_GT(pixelsThatDiffer(still, rippled), 300) << "the waves must be visible";

    harness.wait(1.5);
    ASSERT_FALSE(water->activeEffect());
    EXPECT_LE(largestDifference(still, draw()), 2) << "plain drawing once the effect is over";
}

}  // namespace
}  // namespace cradle::testing
