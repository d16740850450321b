// GPU copies of pictures: made on first draw, gone with the picture, never taken from
// another renderer, and refused (with one warning) when the GPU cannot hold them.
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

}  // namespace
}  // namespace cradle::testing
