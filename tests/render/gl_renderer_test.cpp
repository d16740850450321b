// Sprites drawn through the GL renderer: colour, transform, flips, z-order and hi-DPI,
// checked by the pixels they leave.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/layer.hpp"
#include "tests/render/render_fixture.hpp"

namespace cradle::testing {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

Ref<Sprite> spriteAt(const Ref<Texture>& texture, Vec2 position, Vec2 anchor = {0, 0}) {
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

using RendererTest = RenderTest;

// --- colour -------------------------------------------------------------------------------

struct ColourCase {
    const char* name;
    Color4B picture;  // straight alpha
    Color3B tint;
    std::uint8_t opacity;
    Color4B background;
};

// "Over" with the tint multiplying the picture and opacity scaling its alpha.
Color4B expectedOver(const ColourCase& c) {
    float alpha = c.picture.a / 255.0f * c.opacity / 255.0f;
    auto channel = [&](std::uint8_t picture, std::uint8_t tint, std::uint8_t background) {
        float source = picture / 255.0f * tint / 255.0f;
        return static_cast<std::uint8_t>(
            std::lround(255 * (source * alpha + background / 255.0f * (1 - alpha))));
    };
    return {channel(c.picture.r, c.tint.r, c.background.r),
            channel(c.picture.g, c.tint.g, c.background.g),
            channel(c.picture.b, c.tint.b, c.background.b), 255};
}

TEST_F(RendererTest, TintAndOpacityMultiplyThePicture) {
    const ColourCase cases[] = {
        {"white picture tinted orange", kWhite, {255, 128, 0}, 255, kBlack},
        {"coloured picture tinted", {200, 100, 50, 255}, {128, 255, 255}, 255, kBlack},
        {"half opacity over blue", kWhite, Color3B::white(), 128, kBlue},
        {"translucent picture at half opacity", {255, 0, 0, 128}, Color3B::white(), 128, kGreen},
        {"tinted and faded", {255, 255, 255, 255}, {0, 200, 100}, 64, {100, 100, 100, 255}},
        {"opacity zero draws nothing", kWhite, Color3B::white(), 0, kGreen},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = spriteAt(solidTexture(40, 40, c.picture), {80, 80});
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        Image image = renderNode(sprite, {200, 200}, c.background);
        EXPECT_TRUE(colorNear(pixelAt(image, 100, 100), expectedOver(c)));
        EXPECT_TRUE(colorNear(pixelAt(image, 60, 100), c.background)) << "outside the sprite";
    }
}

// --- transform ------------------------------------------------------------------------------

// A parent turned 90 degrees clockwise and stretched along its own x, holding a child
// stretched along its own y. Worked by hand: the child's rectangle [10, 30] x [0, 30] in
// the parent becomes [20, 60] x [0, 30] after the parent's scale, [0, 30] x [-60, -20]
// after the clockwise turn ((x, y) -> (y, -x)), and [200, 230] x [240, 280] in the world.
TEST_F(RendererTest, NestedScalesRotationsAndAnchorsPlaceTheChild) {
    auto parent = Node::create();
    parent->setPosition(200, 300);
    parent->setRotation(90);
    parent->setScale(2, 1);
    auto child = spriteAt(solidTexture(20, 10, kRed), {10, 0});
    child->setScale(1, 3);
    parent->addChild(child);

    Image image = renderNode(parent, {400, 400});
    struct Probe {
        const char* where;
        int x, y;
        bool red;
    };
    const Probe probes[] = {
        {"inside, near the first corner", 202, 242, true},
        {"inside, centre", 215, 260, true},
        {"inside, near the far corner", 228, 278, true},
        {"where a counter-clockwise turn would put it", 185, 340, false},
        {"where scaling after turning would put it", 250, 280, false},
        {"where an untransformed child would be", 215, 305, false},
        {"just past the scaled edge", 215, 283, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.where);
        EXPECT_TRUE(colorNear(pixelAt(image, p.x, p.y), p.red ? kRed : kBlack));
    }
}

TEST_F(RendererTest, AnchorIsThePointPlacedAtThePositionAndTheCentreOfRotation) {
    // 40 x 20 at (100, 100), anchored at its centre, turned 90 degrees: it stands 20 wide
    // and 40 tall around (100, 100).
    auto sprite = spriteAt(solidTexture(40, 20, kGreen), {100, 100}, {0.5f, 0.5f});
    sprite->setRotation(90);
    Image image = renderNode(sprite);
    EXPECT_TRUE(colorNear(pixelAt(image, 100, 117), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(image, 92, 82), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(image, 115, 100), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(image, 100, 125), kBlack));
}

// --- flips and orientation --------------------------------------------------------------------

TEST_F(RendererTest, PicturesAreUprightAndFlipsMirrorThem) {
    // Quadrants of the picture as one sees it: red top left, green top right, blue bottom
    // left, yellow bottom right (rows are stored from the top).
    auto picture = patternTexture(20, 20, [](int column, int row) {
        bool top = row < 10, left = column < 10;
        return top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
    });
    struct FlipCase {
        bool flipX, flipY;
        Color4B bottomLeft, topRight;
    };
    const FlipCase cases[] = {
        {false, false, kBlue, kGreen},
        {true, false, kYellow, kRed},
        {false, true, kRed, kYellow},
        {true, true, kGreen, kBlue},
    };
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        auto sprite = spriteAt(picture, {50, 50});
        sprite->setScale(2);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        Image image = renderNode(sprite);
        EXPECT_TRUE(colorNear(pixelAt(image, 60, 60), c.bottomLeft));
        EXPECT_TRUE(colorNear(pixelAt(image, 80, 80), c.topRight));
        // Flipping mirrors the picture in place; the box does not move.
        EXPECT_TRUE(colorNear(pixelAt(image, 48, 60), kBlack));
        EXPECT_TRUE(colorNear(pixelAt(image, 92, 80), kBlack));
    }
}

// --- z-order ----------------------------------------------------------------------------------

TEST_F(RendererTest, ZOrderThenInsertionOrderDecidesWhatIsOnTop) {
    struct ZCase {
        const char* name;
        int red, green, blue;  // z-orders; children are added red, green, blue
        Color4B top;
    };
    const ZCase cases[] = {
        {"ties keep the order of adding", 0, 0, 0, kBlue},
        {"higher z wins over later adding", 0, 1, 0, kGreen},
        {"a tie at the top goes to the later one", 1, 1, 0, kGreen},
        {"negative z goes under the parent", -1, -1, -1, kWhite},
        {"only the non-negative child shows over the parent", 0, -1, -1, kRed},
    };
    for (const ZCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = spriteAt(solidTexture(100, 100, kWhite), {50, 50});
        parent->addChild(spriteAt(solidTexture(40, 40, kRed), {30, 30}), c.red);
        parent->addChild(spriteAt(solidTexture(40, 40, kGreen), {30, 30}), c.green);
        parent->addChild(spriteAt(solidTexture(40, 40, kBlue), {30, 30}), c.blue);
        Image image = renderNode(parent);
        EXPECT_TRUE(colorNear(pixelAt(image, 100, 100), c.top));
    }
}

TEST_F(RendererTest, HiddenNodesDrawNeitherThemselvesNorTheirChildren) {
    auto parent = spriteAt(solidTexture(100, 100, kWhite), {50, 50});
    parent->addChild(spriteAt(solidTexture(40, 40, kRed), {30, 30}));
    parent->setVisible(false);
    Image image = renderNode(parent);
    EXPECT_TRUE(colorNear(pixelAt(image, 100, 100), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(image, 60, 60), kBlack));
}

// --- hi-DPI -----------------------------------------------------------------------------------

TEST_F(RendererTest, PointsAreScaledOntoAWindowWithMorePixels) {
    // 100 x 100 points on 200 x 200 pixels: a 10-point square at (20, 20) covers pixels
    // 40 to 59, and a clip of 25 points keeps pixels left of 50.
    auto sprite = spriteAt(solidTexture(10, 10, kRed), {20, 20});
    Image image = renderAt([&](Canvas& canvas) { sprite->visit(canvas, Affine::identity()); },
                           {100, 100}, 200, 200);
    EXPECT_TRUE(colorNear(pixelAt(image, 41, 41), kRed));
    EXPECT_TRUE(colorNear(pixelAt(image, 58, 58), kRed));
    EXPECT_TRUE(colorNear(pixelAt(image, 38, 45), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(image, 61, 45), kBlack));

    Image clipped = renderAt(
        [&](Canvas& canvas) {
            canvas.pushClip(Rect(0, 0, 25, 100));
            sprite->visit(canvas, Affine::identity());
            canvas.popClip();
        },
        {100, 100}, 200, 200);
    EXPECT_TRUE(colorNear(pixelAt(clipped, 48, 45), kRed));
    EXPECT_TRUE(colorNear(pixelAt(clipped, 51, 45), kBlack));
}

}  // namespace
}  // namespace cradle::testing
