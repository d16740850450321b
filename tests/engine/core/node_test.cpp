// Nodes: boxes and coordinate conversion of rotated, scaled, flipped and nested nodes,
// drawing order and what opacity and visibility do to children, and the tree surviving
// nodes that leave the scene from inside their own exit.
#include "engine/core/node.hpp"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/sprite.hpp"
#include "engine/render/canvas.hpp"
#include "engine/resources/texture.hpp"
#include "tests/support/engine_test.hpp"

namespace cradle {
namespace {

// Nodes are made only by their factories.
static_assert(!std::is_default_constructible_v<Node> && !std::is_default_constructible_v<Sprite>);

// Compares the lower corner and the size to within a thousandth, because a turned or scaled box
// goes through float arithmetic and need not land exactly on the written numbers.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3f);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

// How one node is placed in its parent. The cases fill it by position, so the field order matters,
// and whatever a case leaves off the end keeps its default: centre anchor, origin, scale 1, no
// turn. Rotation is in degrees, positive clockwise with y pointing up.
struct Placement {
    Size size;
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
};

Ref<Node> placed(const Placement& p) {
    auto node = Node::create();
    node->setContentSize(p.size);
    node->setAnchorPoint(p.anchor);
    node->setPosition(p.position);
    node->setScale(p.scaleX, p.scaleY);
    node->setRotation(p.rotation);
    return node;
}

struct BoxCase {
    const char* name;
    Placement placement;
    Rect box;
};
// GoogleTest finds PrintTo through the argument's namespace, so it has to stand beside the type;
// failures then show the case name instead of raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoundingBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBoxTest, IsTheContentRectangleMappedIntoTheParent) {
    expectRect(placed(GetParam().placement)->boundingBox(), GetParam().box);
}

constexpr float kHalfDiagonal = 70.710678f;  // of a 100 x 100 square

// centred starts at 200 - 0.5 * 100 = 150 and 300 - 0.5 * 50 = 275. quarterTurn swaps the sides to
// 50 x 100 around the same point, so it starts at 200 - 25 = 175 and 300 - 50 = 250.
// scaledAndTurned doubles to 200 x 100, turns to 100 x 200 and is centred on the origin, hence
// -50, -100. A negative scale puts the rectangle on the other side of the anchor, but its size
// stays positive.
INSTANTIATE_TEST_SUITE_P(
    Placements, BoundingBoxTest,
    ::testing::Values(
        BoxCase{"centred", {{100, 50}, {0.5f, 0.5f}, {200, 300}}, {150, 275, 100, 50}},
        BoxCase{"scaled", {{100, 50}, {0.5f, 0.5f}, {200, 300}, 2, 2}, {100, 250, 200, 100}},
        BoxCase{"scaledPerAxisFromTheCorner",
                {{100, 50}, {0, 0}, {10, 20}, 2, 0.5f},
                {10, 20, 200, 25}},
        BoxCase{
            "mirroredByScale", {{100, 50}, {0.5f, 0.5f}, {200, 300}, -1, 1}, {150, 275, 100, 50}},
        BoxCase{
            "mirroredAboutACornerAnchor", {{100, 50}, {0, 0}, {0, 0}, -1, 1}, {-100, 0, 100, 50}},
        BoxCase{
            "quarterTurn", {{100, 50}, {0.5f, 0.5f}, {200, 300}, 1, 1, 90}, {175, 250, 50, 100}},
        // Clockwise on screen: the x axis turns to point down.
        BoxCase{"quarterTurnClockwiseFromTheCorner",
                {{100, 50}, {0, 0}, {0, 0}, 1, 1, 90},
                {0, -100, 50, 100}},
        BoxCase{
            "halfTurnFromTheCorner", {{100, 50}, {0, 0}, {0, 0}, 1, 1, 180}, {-100, -50, 100, 50}},
        BoxCase{"eighthTurnGrows",
                {{100, 100}, {0.5f, 0.5f}, {0, 0}, 1, 1, 45},
                {-kHalfDiagonal, -kHalfDiagonal, 2 * kHalfDiagonal, 2 * kHalfDiagonal}},
        BoxCase{"scaledAndTurned",
                {{100, 50}, {0.5f, 0.5f}, {0, 0}, 2, 2, -90},
                {-50, -100, 100, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoundingBox, IncludesItsEdgesAndNothingBeyond) {
    // The box spans x from 10 to 110 and y from 20 to 70.
    Rect box = placed({{100, 50}, {0, 0}, {10, 20}})->boundingBox();
    for (Vec2 corner : {Vec2(10, 20), Vec2(110, 20), Vec2(10, 70), Vec2(110, 70)})
        EXPECT_TRUE(box.containsPoint(corner)) << corner.x << ", " << corner.y;
    for (Vec2 outside : {Vec2(9.99f, 20), Vec2(110.01f, 70), Vec2(50, 70.01f), Vec2(50, 19.99f)})
        EXPECT_FALSE(box.containsPoint(outside)) << outside.x << ", " << outside.y;
    // The two rectangles share only the point (110, 70), and touching counts as intersecting; with
    // half a unit of gap they no longer do.
    EXPECT_TRUE(box.intersectsRect({110, 70, 5, 5}));
    EXPECT_FALSE(box.intersectsRect({110.5f, 70, 5, 5}));
}

TEST(BoundingBox, AtScaleZeroIsEmptyAndNeverHit) {
    for (auto scale : {std::pair{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}}) {
        auto node = placed({{100, 50}, {0.5f, 0.5f}, {200, 300}, scale.first, scale.second});
        Rect box = node->boundingBox();
        EXPECT_TRUE(box.empty());
        // The point is the node's own position. At scale 0 by 1 the box is a line at x = 200 from
        // y = 275 to 325, which runs through that point. Since edges count as inside, only a rule
        // that empty boxes contain nothing can turn the hit down.
        EXPECT_FALSE(box.containsPoint({200, 300}));
        EXPECT_FALSE(box.intersectsRect({0, 0, 1000, 1000}));
    }
}

TEST(BoundingBox, IgnoresChildrenVisibilityOpacityAndPictureFlips) {
    // The 400 bytes are 10 x 10 pixels of four bytes. The sprite takes its size from the texture
    // and sits centred on its position, so the box runs from 45 to 55.
    auto sprite = Sprite::createWithTexture(
        Texture::fromImage("square", Image{10, 10, PixelBytes(400)}));
    sprite->setPosition(50, 50);
    Rect plain = sprite->boundingBox();
    expectRect(plain, {45, 45, 10, 10});
    // The child reaches past the sprite on all sides, so a box that took children into account
    // would come out far larger.
    auto child = placed({{500, 500}, {0, 0}, {-100, -100}});
    sprite->addChild(child);
    sprite->setVisible(false);
    sprite->setOpacity(0);
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    expectRect(sprite->boundingBox(), plain);
}

// A chain of nodes from the outermost to the innermost, and a point in the innermost.
struct ConversionCase {
    const char* name;
    std::vector<Placement> chain;
    Vec2 local;
    Vec2 world;
};
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, MapsToWorldAndBack) {
    const auto& c = GetParam();
    std::vector<Ref<Node>> nodes;
    for (const auto& placement : c.chain) {
        nodes.push_back(placed(placement));
        // Each node after the first becomes a child of the one before it, while the vector keeps a
        // reference to every link of the chain.
        if (nodes.size() > 1) nodes[nodes.size() - 2]->addChild(nodes.back());
    }
    const Node& inner = *nodes.back();
    Vec2 world = inner.convertToWorldSpace(c.local);
    EXPECT_NEAR(world.x, c.world.x, 1e-3f);
    EXPECT_NEAR(world.y, c.world.y, 1e-3f);
    // Starts from the expected world point, not from the one just computed, so that equal and
    // opposite errors in the two directions cannot cancel out.
    Vec2 back = inner.convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3f);
    EXPECT_NEAR(back.y, c.local.y, 1e-3f);
}

// parentScaled scales the child's offset as well as the point: 100 + 2 * (10 + 5) = 130 and 100 +
// 2 * 20 = 140. parentAnchoredAtItsCentre shows that children are placed from the parent's lower
// corner, not its anchor: 100 - 0.5 * 200 = 0 and 100 - 0.5 * 100 = 50. In childAnchoredAndScaled
// the point is (20, 10) from the anchor, tripled to (60, 30), then moved by 100 to (160, 130).
INSTANTIATE_TEST_SUITE_P(
    Chains, ConversionTest,
    ::testing::Values(
        ConversionCase{
            "translated", {{{}, {0, 0}, {100, 100}}, {{}, {0, 0}, {10, 20}}}, {5, 5}, {115, 125}},
        ConversionCase{"parentScaled",
                       {{{}, {0, 0}, {100, 100}, 2, 2}, {{}, {0, 0}, {10, 20}}},
                       {5, 0},
                       {130, 140}},
        // The parent turns a quarter clockwise: its x axis points down.
        ConversionCase{"parentTurned",
                       {{{}, {0, 0}, {100, 100}, 1, 1, 90}, {{}, {0, 0}, {10, 0}}},
                       {0, 0},
                       {100, 90}},
        ConversionCase{"parentAnchoredAtItsCentre",
                       {{{200, 100}, {0.5f, 0.5f}, {100, 100}}, {{}, {0, 0}, {0, 0}}},
                       {0, 0},
                       {0, 50}},
        ConversionCase{"parentMirrored",
                       {{{}, {0, 0}, {100, 100}, -1, 1}, {{}, {0, 0}, {0, 0}}},
                       {10, 5},
                       {90, 105}},
        ConversionCase{"childAnchoredAndScaled",
                       {{{}, {0, 0}, {100, 100}}, {{40, 20}, {0.5f, 0.5f}, {0, 0}, 3, 3}},
                       {40, 20},
                       {160, 130}},
        ConversionCase{"threeDeep",
                       {{{}, {0, 0}, {100, 0}, 2, 2},
                        {{}, {0, 0}, {10, 0}, 1, 1, 90},
                        {{10, 10}, {0.5f, 0.5f}, {0, 10}, 1, 1, 180}},
                       {0, 0},
                       // Innermost corner (0,0) sits at (5,5) from its anchor turned half
                       // round: (5,15) in the middle node, turned a quarter clockwise:
                       // (15,-5), then placed and doubled in the outer node.
                       {100 + 2 * (10 + 15), 2 * -5.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conversion, ANodeThatLeftTheGraphConvertsWithinItsOwnTree) {
    auto parent = placed({{}, {0, 0}, {100, 100}});
    auto child = placed({{}, {0, 0}, {10, 10}});
    parent->addChild(child);
    auto root = Node::create();
    root->addChild(parent);
    // Cuts only the link between root and parent. The child stays attached below, so its world
    // point is still 100 + 10 on each axis.
    parent->removeFromParent();
    Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_EQ(world, Vec2(110, 110));
    EXPECT_EQ(child->parent(), parent.get());
    EXPECT_EQ(parent->parent(), nullptr);
}

// Records what a scene draws: the picture and the alpha of each quad, in order.
class RecordingCanvas : public Canvas {
public:
    void drawQuad(const Texture& texture, const Quad& quad, BlendMode) override {
        drawn.push_back({texture.name(), quad.color.a});
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void drawGrid(int, int, const std::function<Vertex3(int, int)>&,
                  const std::function<void()>& content) override {
        // Runs the content straight away, so that quads drawn through a grid are recorded like the
        // others.
        content();
    }
    std::vector<std::pair<std::string, int>> drawn;
};

// The texture name is what the canvas records, so each sprite needs its own. The 16 bytes are 2 x
// 2 pixels of four bytes.
Ref<Sprite> pictureSprite(const std::string& name) {
    return Sprite::createWithTexture(
        Texture::fromImage(name, Image{2, 2, PixelBytes(16, 255)}));
}

TEST(NodeDrawing, OpacityIsANodesOwnAndVisibilityHidesChildren) {
    auto root = Node::create();
    auto parent = pictureSprite("parent");
    auto child = pictureSprite("child");
    auto behind = pictureSprite("behind");
    root->addChild(parent);
    // A child with a negative z order is drawn before its parent's own picture, the others after
    // it, which gives behind, parent, child below.
    parent->addChild(child, 1);
    parent->addChild(behind, -1);
    parent->setOpacity(0);
    child->setOpacity(180);

    RecordingCanvas canvas;
    // The parent's quad still reaches the canvas, with alpha 0: opacity does not skip drawing,
    // while visibility cuts off the node and its whole subtree.
    root->visit(canvas, Affine::identity());
    // An invisible container with visible children is normal: the children keep their own.
    EXPECT_EQ(canvas.drawn, (std::vector<std::pair<std::string, int>>{
                                {"behind", 255}, {"parent", 0}, {"child", 180}}));

    parent->setVisible(false);
    // The canvas keeps adding to its list, so it has to be emptied before the second visit.
    canvas.drawn.clear();
    root->visit(canvas, Affine::identity());
    EXPECT_TRUE(canvas.drawn.empty());
}

TEST(NodeTree, ChildrenDrawByZOrderThenByArrival) {
    auto parent = Node::create();
    std::vector<Ref<Node>> nodes;
    for (int z : {2, 0, -1, 0, 2}) {
        nodes.push_back(Node::create());
        parent->addChild(nodes.back(), z);
    }
    // Turns the child list into arrival numbers. The z orders 2, 0, -1, 0, 2 give 2, 1, 3, 0, 4:
    // equal values keep the order in which they were added.
    auto order = [&] {
        std::vector<int> indices;
        for (const auto& child : parent->children())
            indices.push_back(
                static_cast<int>(std::find(nodes.begin(), nodes.end(), child) - nodes.begin()));
        return indices;
    };
    EXPECT_EQ(order(), (std::vector<int>{2, 1, 3, 0, 4}));
    // Changing the z order of a node already in the tree shows in children() without a visit or a
    // frame in between.
    nodes[1]->setLocalZOrder(5);
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 0, 4, 1}));
}

// A node that, on leaving, takes itself or a sibling off the parent: every node is told
// once that it left, nothing is left behind, and nothing recurses.
class SelfRemovingNode : public Node {
public:
    static Ref<SelfRemovingNode> create() { return make<SelfRemovingNode>(); }
    // Counts first, so that a second call caused by the removals below would show up in exits. The
    // base class handles the exit before the tree is changed, and the removals then run inside the
    // teardown that called this method.
    void onExit() override {
        ++exits;
        Node::onExit();
        if (removeSelf) removeFromParent();
        if (Ref<Node> other = sibling.lock()) other->removeFromParent();
    }
    int exits = 0;
    bool removeSelf = false;
    // Weak, so that this node does not keep its sibling alive. Left unset, lock() gives null and
    // no sibling is removed.
    WeakRef<Node> sibling;

protected:
    SelfRemovingNode() = default;
};

// The ways a node can be made to leave: the first two detach children from a parent that stays,
// the last two take the parent away with its children.
enum class Teardown { RemoveChild, RemoveAllChildren, RemoveTheParent, ReplaceTheScene };

struct ExitCase {
    const char* name;
    Teardown teardown;
    bool removeSelf;
    bool removeSibling;
};
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class ExitChainTest : public testing::EngineTestWithParam<ExitCase> {};

// Both nodes run in the scene before the teardown. Only first is told to interfere from its
// onExit; second is there to be removed by it, or to show what happens to a bystander.
TEST_P(ExitChainTest, EveryNodeLeavesOnce) {
    const auto& c = GetParam();
    auto parent = addNode();
    auto first = SelfRemovingNode::create();
    auto second = SelfRemovingNode::create();
    parent->addChild(first);
    parent->addChild(second);
    first->removeSelf = c.removeSelf;
    if (c.removeSibling) first->sibling = second;
    // Both nodes mark the same name after half a second, and the teardown comes after one frame.
    // The count of marks therefore tells how many nodes were still running.
    for (const auto& node : {first, second})
        node->runAction(act::sequence({act::delay(0.5), timeline.markAction("late")}));
    frames(1);

    switch (c.teardown) {
        case Teardown::RemoveChild:
            parent->removeChild(first);
            break;
        case Teardown::RemoveAllChildren:
            parent->removeAllChildren();
            break;
        case Teardown::RemoveTheParent:
            parent->removeFromParent();
            break;
        case Teardown::ReplaceTheScene:
            director().replaceScene(Scene::create());
            frames(1);
            break;
    }
    // A second of frames, well past the half-second delay, so an action that survived the teardown
    // has had time to make its mark.
    frames(60);
    EXPECT_EQ(first->exits, 1);
    EXPECT_FALSE(first->isRunning());
    // Removing only first, with no sibling named, is the one combination in which second stays in
    // the scene: it has no exit and makes its mark. In the others it leaves once and stays silent.
    EXPECT_EQ(second->exits, c.teardown == Teardown::RemoveChild && !c.removeSibling ? 0 : 1);
    EXPECT_EQ(timeline.count("late"),
              c.teardown == Teardown::RemoveChild && !c.removeSibling ? 1 : 0);
    // When the parent itself leaves, its children may stay attached to it, so these checks hold
    // only for teardowns that detach first.
    if (c.teardown != Teardown::RemoveTheParent && c.teardown != Teardown::ReplaceTheScene) {
        EXPECT_EQ(first->parent(), nullptr);
        auto& children = parent->children();
        EXPECT_EQ(std::count(children.begin(), children.end(), first), 0);
    }
    if (c.removeSibling) {
        EXPECT_EQ(second->parent(), nullptr);
        EXPECT_FALSE(second->isRunning());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Teardowns, ExitChainTest,
    ::testing::Values(
        ExitCase{"removeChildRemovingItself", Teardown::RemoveChild, true, false},
        ExitCase{"removeChildRemovingASibling", Teardown::RemoveChild, false, true},
        ExitCase{"removeAllRemovingItself", Teardown::RemoveAllChildren, true, false},
        ExitCase{"removeAllRemovingASibling", Teardown::RemoveAllChildren, false, true},
        ExitCase{"parentRemovedRemovingItself", Teardown::RemoveTheParent, true, false},
        ExitCase{"parentRemovedRemovingASibling", Teardown::RemoveTheParent, false, true},
        ExitCase{"sceneReplacedRemovingItself", Teardown::ReplaceTheScene, true, false},
        ExitCase{"sceneReplacedRemovingASibling", Teardown::ReplaceTheScene, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A node has one parent at a time: the second addChild takes the child off the first parent
// without an explicit removal.
TEST(NodeTree, AddingANodeElsewhereMovesIt) {
    auto first = Node::create();
    auto second = Node::create();
    auto child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_TRUE(first->children().empty());
    EXPECT_EQ(child->parent(), second.get());
    EXPECT_EQ(second->children().size(), 1u);
}

}  // namespace
}  // namespace cradle
