// GPU copies of pictures: made on first draw, gone with the picture, never taken from
// another renderer, and refused (with one warning) when the GPU cannot hold them; the
// texture of a picture gone is filled with a new picture of its size drawn in the next
// frame, and deleted at that frame's end when none takes it.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/platform/gl_render_target.hpp"
#include "engine/resources/texture.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

using TextureStoreTest = RenderTest;

TEST_F(TextureStoreTest, APictureFromTheCacheLivesOnTheGpuUntilTheLastHolderLetsGo) {
    TempResources folder;
    folder.writePng("shelf.png", 16, 8, PngKind::Rgb);
    int before = renderer().gpuTextureCount();

    auto sprite = Sprite::create("shelf.png");
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(4);
    Image image = renderNode(sprite);
    EXPECT_EQ(renderer().gpuTextureCount(), before + 1);
    // Column 5, row 2 from the top of the picture, 4 pixels per picture pixel.
    std::uint32_t expected = testPixel(PngKind::Rgb, 5, 2);
    Color4B want{std::uint8_t(expected >> 24), std::uint8_t(expected >> 16),
                 std::uint8_t(expected >> 8), 255};
    EXPECT_TRUE(colorNear(pixelAt(image, 5 * 4 + 2, (8 - 1 - 2) * 4 + 2), want));

    // The cache lets go, the sprite still shows it.
    TextureCache::instance().drop("shelf.png");
    renderNode(sprite);
    EXPECT_EQ(renderer().gpuTextureCount(), before + 1);
    EXPECT_EQ(renderer().frameStats().textureUploads, 0);

    // The last holder lets go: the GPU copy goes at the start of the next frame.
    sprite.reset();
    render([](Canvas&) {});
    EXPECT_EQ(renderer().gpuTextureCount(), before);
}

TEST_F(TextureStoreTest, APictureUploadedByAnotherRendererIsUploadedAgain) {
    auto picture = solidTexture(8, 8, {0, 200, 0, 255});
    {
        std::string error;
        auto other = GlRenderer::create(&error);
        ASSERT_TRUE(other) << error;
        auto target = GlRenderTarget::create(8, 8, &error);
        ASSERT_TRUE(target) << error;
        target->bind();
        other->beginFrame({8, 8}, 8, 8, {0, 0, 0, 255});
        auto sprite = Sprite::createWithTexture(picture);
        sprite->visit(*other, Affine::identity());
        other->endFrame();
        ASSERT_TRUE(picture->gpuData);
    }  // the other renderer deletes its GPU copy; the picture keeps a stale entry

    auto sprite = Sprite::createWithTexture(picture);
    sprite->setPosition(100, 100);
    Image image = renderNode(sprite);
    EXPECT_EQ(renderer().frameStats().textureUploads, 1);
    EXPECT_TRUE(colorNear(pixelAt(image, 100, 100), {0, 200, 0, 255}));
}

TEST_F(TextureStoreTest, PicturesThatCannotBeDrawnDrawNothingAndDoNotStopTheFrame) {
    LogCapture log;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A picture one pixel wider than the GPU allows, and one with no pixels.
    auto tooWide = solidTexture(maxSize + 1, 1, {255, 0, 0, 255});
    auto none = Texture::fromImage("none", Image{});
    auto after = solidTexture(10, 10, {0, 0, 255, 255});

    auto root = Node::create();
    root->addChild(Sprite::createWithTexture(tooWide));
    root->addChild(Sprite::createWithTexture(none));
    auto last = Sprite::createWithTexture(after);
    last->setPosition(100, 100);
    root->addChild(last);
    Image image = renderNode(root);
    renderNode(root);

    EXPECT_TRUE(colorNear(pixelAt(image, 0, 100), kBlack)) << "the too-wide picture";
    EXPECT_TRUE(colorNear(pixelAt(image, 100, 100), {0, 0, 255, 255})) << "drawn after them";
    EXPECT_EQ(log.countContaining("larger than the GPU allows"), 1) << "said once, not per frame";
}

// A screen switch: the old screen's pictures go as the new screen's frame starts.
TEST_F(TextureStoreTest, ATextureOfAPictureGoneIsFilledWithANewPictureOfItsSizeThatFrame) {
    const Color4B red{220, 30, 30, 255}, blue{20, 40, 230, 255}, green{10, 200, 60, 255};
    const int before = renderer().gpuTextureCount();
    auto oldSprite = Sprite::createWithTexture(solidTexture(40, 30, red));
    oldSprite->setPosition(50, 50);
    auto otherOld = Sprite::createWithTexture(solidTexture(12, 12, red));
    auto oldScreen = Node::create();
    oldScreen->addChild(oldSprite);
    oldScreen->addChild(otherOld);
    renderNode(oldScreen);
    ASSERT_EQ(renderer().gpuTextureCount(), before + 2);

    oldSprite.reset();
    otherOld.reset();
    oldScreen.reset();
    // Same size as the first old picture, and a size no old picture had.
    auto sameSize = Sprite::createWithTexture(solidTexture(40, 30, blue));
    sameSize->setPosition(50, 50);
    auto newSize = Sprite::createWithTexture(solidTexture(20, 10, green));
    newSize->setPosition(150, 150);
    auto newScreen = Node::create();
    newScreen->addChild(sameSize);
    newScreen->addChild(newSize);
    Image image = renderNode(newScreen);

    EXPECT_EQ(renderer().frameStats().textureUploads, 2);
    EXPECT_EQ(renderer().frameStats().textureRefills, 1) << "only the picture of the same size";
    EXPECT_TRUE(colorNear(pixelAt(image, 50, 50), blue)) << "the new picture, none of the old";
    EXPECT_TRUE(colorNear(pixelAt(image, 150, 150), green));
    // The old 12 x 12 picture's texture, taken by none, went with the frame's end.
    EXPECT_EQ(renderer().gpuTextureCount(), before + 2);

    // Drawn again: nothing uploaded; gone with their sprites.
    image = renderNode(newScreen);
    EXPECT_EQ(renderer().frameStats().textureUploads, 0);
    EXPECT_TRUE(colorNear(pixelAt(image, 50, 50), blue));
    newScreen.reset();
    sameSize.reset();
    newSize.reset();
    render([](Canvas&) {});
    EXPECT_EQ(renderer().gpuTextureCount(), before);
}

}  // namespace
}  // namespace cradle::testing
