// Pictures with transparent margins are drawn over their visible part only: the window
// shows what drawing the whole picture shows, whatever the sprite's transform, from a
// texture of its own or from an atlas page; a picture transparent all over draws nothing.
#include <gtest/gtest.h>

#include "engine/platform/png_writer.hpp"
#include "engine/resources/atlas.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

using VisiblePartTest = RenderTest;

constexpr int kWidth = 48, kHeight = 40;

// Transparent but for a block of changing colours (and a half-transparent stripe) at
// columns 14..33, rows 6..25 from the top; with `markCorners` each corner pixel is all
// but transparent, so the whole picture counts as visible and is drawn as it is.
Image picture(bool markCorners) {
    Image image;
    image.width = kWidth;
    image.height = kHeight;
    image.rgba.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    auto pixel = [&](int x, int y) { return image.rgba.data() + (static_cast<size_t>(y) * kWidth + x) * 4; };
    for (int y = 6; y < 26; ++y) {
        for (int x = 14; x < 34; ++x) {
            std::uint8_t* p = pixel(x, y);
            p[0] = static_cast<std::uint8_t>(40 + 9 * (x - 14));
            p[1] = static_cast<std::uint8_t>(200 - 7 * (y - 6));
            p[2] = static_cast<std::uint8_t>((x * 37 + y * 11) % 256);
            p[3] = y < 10 ? 128 : 255;
        }
    }
    if (markCorners) {
        for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
            pixel(x, y)[3] = 1;
    }
    return image;
}

struct Pose {
    const char* name;
    float scale, rotation;
    bool flipX, flipY;
};
const Pose kPoses[] = {
    {"as it is", 1, 0, false, false},     {"enlarged", 2.5f, 0, false, false},
    {"reduced", 0.6f, 0, false, false},   {"turned and enlarged", 1.7f, 30, false, false},
    {"mirrored", 1.3f, 0, true, false},   {"upside down and turned", 1.1f, -75, false, true},
};

Ref<Node> posed(const Ref<Texture>& texture, const Pose& pose) {
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100.3f, 97.6f);
    sprite->setScale(pose.scale);
    sprite->setRotation(pose.rotation);
    sprite->setFlippedX(pose.flipX);
    sprite->setFlippedY(pose.flipY);
    return sprite;
}

int largestDifference(const Image& a, const Image& b) {
    int largest = a.rgba.size() == b.rgba.size() ? 0 : 255;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        largest = std::max(largest, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return largest;
}

TEST_F(VisiblePartTest, APictureDrawnOverItsVisiblePartLooksAsDrawnWhole) {
    TempResources folder;
    std::string error;
    ASSERT_TRUE(writePng(folder / "margins.png", picture(false), &error)) << error;
    ASSERT_TRUE(writePng(folder / "whole.png", picture(true), &error)) << error;
    const Color4B grey{90, 90, 90, 255};

    for (bool paged : {false, true}) {
        auto margins = Texture::load("margins.png"), whole = Texture::load("whole.png");
        // Both in one page, or each with a texture of its own.
        if (paged) {
            ASSERT_EQ(packIntoPages({margins, whole}).size(), 1u);
        }
        for (const Pose& pose : kPoses) {
            SCOPED_TRACE(std::string(paged ? "from a page, " : "own texture, ") + pose.name);
            Image expected = renderNode(posed(whole, pose), {200, 200}, grey);
            Image actual = renderNode(posed(margins, pose), {200, 200}, grey);
            EXPECT_LE(largestDifference(expected, actual), 2);
            // The block is there at all: the centre of the window shows it.
            EXPECT_FALSE(colorNear(pixelAt(actual, 100, 98), grey, 10));
        }
    }
}

TEST_F(VisiblePartTest, APictureTransparentAllOverDrawsNothing) {
    auto clear = Texture::fromImage("clear", Image{16, 16, PixelBytes(16 * 16 * 4, 0)});
    auto root = Node::create();
    root->addChild(Sprite::createWithTexture(clear));
    renderNode(root);
    EXPECT_EQ(renderer().frameStats().quads, 0);
    EXPECT_EQ(renderer().frameStats().drawCalls, 0);
}

}  // namespace
}  // namespace cradle::testing
