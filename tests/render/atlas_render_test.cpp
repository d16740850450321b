// Atlas pages on the GPU: a screen's small pictures drawn from one page look exactly as
// they do from textures of their own (scaled, turned and mirrored, so their edges are
// filtered), in one draw call; a broken member is reported when it is drawn itself.
#include <gtest/gtest.h>

#include "engine/core/director.hpp"
#include "engine/resources/atlas.hpp"
#include "engine/testing/harness.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

using AtlasRenderTest = RenderTest;

const struct {
    const char* name;
    int width, height;
    PngKind kind;
} kPictures[] = {
    {"a.png", 9, 7, PngKind::Rgba},
    {"b.png", 5, 11, PngKind::Palette},
    {"c.png", 13, 4, PngKind::Rgb},
    {"d.png", 6, 6, PngKind::Gray},
};

// The pictures spread over the window, each scaled, turned or mirrored differently.
Ref<Node> sceneOf(const std::vector<Ref<Texture>>& textures) {
    auto root = Node::create();
    for (size_t i = 0; i < textures.size(); ++i) {
        auto sprite = Sprite::createWithTexture(textures[i]);
        sprite->setPosition(30 + 45 * static_cast<float>(i), 40 + 30 * static_cast<float>(i));
        sprite->setScale(2.5f + 0.7f * static_cast<float>(i));
        sprite->setRotation(17.0f * static_cast<float>(i));
        sprite->setFlippedX(i % 2 == 1);
        root->addChild(sprite);
    }
    return root;
}

TEST_F(AtlasRenderTest, PicturesFromAPageLookAsFromTheirOwnTexturesAndDrawInOneCall) {
    TempResources folder;
    std::vector<Ref<Texture>> own, paged;
    for (const auto& p : kPictures) {
        folder.writePng(p.name, p.width, p.height, p.kind);
        own.push_back(Texture::load(p.name));
        paged.push_back(Texture::load(p.name));
    }
    ASSERT_EQ(packIntoPages(paged).size(), 1u);

    Image expected = renderNode(sceneOf(own));
    const int ownCalls = renderer().frameStats().drawCalls;
    Image actual = renderNode(sceneOf(paged));
    EXPECT_EQ(renderer().frameStats().drawCalls, 1);
    EXPECT_EQ(ownCalls, static_cast<int>(std::size(kPictures)));
    ASSERT_EQ(actual.rgba.size(), expected.rgba.size());
    int worst = 0;
    for (size_t i = 0; i < actual.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(actual.rgba[i]) - int(expected.rgba[i])));
    EXPECT_LE(worst, 2) << "largest difference of a colour channel";
}

TEST_F(AtlasRenderTest, ABrokenMemberIsReportedWhenItIsDrawnItself) {
    TempResources folder;
    Harness harness;
    folder.writePng("good.png", 8, 8, PngKind::Rgb);
    folder.writeFile("broken.png",
                     std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08\0\0\0\x08", 24) + "cut");
    auto good = Texture::load("good.png"), broken = Texture::load("broken.png");
    ASSERT_EQ(packIntoPages({good, broken}).size(), 1u);

    renderNode(Sprite::createWithTexture(good));
    EXPECT_TRUE(harness.eventsOf("missing").empty()) << "the page was made; the broken one not drawn";
    auto brokenSprite = Sprite::createWithTexture(broken);
    brokenSprite->setPosition(100, 100);
    Image image = renderNode(brokenSprite);
    renderNode(brokenSprite);
    auto missing = harness.eventsOf("missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].text("file"), "broken.png");
    EXPECT_TRUE(colorNear(pixelAt(image, 100, 100), kBlack)) << "nothing drawn for it";
}

}  // namespace
}  // namespace cradle::testing
