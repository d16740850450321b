// High-resolution pictures on the GPU: a sprite of a picture read from its "@2x" file,
// scaled by two onto the window, shows that file's pixels one to one, from a texture of its
// own and from an atlas page alike; at the design size the 1x file is drawn as before; a
// shipped emoji picture keeps edges about a pixel wide on a tablet-sized window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/resources/atlas.hpp"
#include "engine/resources/resources.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

class HighResolutionRenderTest : public RenderTest {
protected:
    void TearDown() override { TextureCache::instance().setContentScale(1); }

    // Two pictures of 4 x 3 points side by side, each at scale 2 from the bottom left.
    Image drawBoth(const std::vector<Ref<Texture>>& textures) {
        auto root = Node::create();
        for (size_t i = 0; i < textures.size(); ++i) {
            auto sprite = Sprite::createWithTexture(textures[i]);
            sprite->setAnchorPoint({0, 0});
            sprite->setPosition(static_cast<float>(10 * i), 0);
            sprite->setScale(2);
            root->addChild(sprite);
        }
        return renderNode(root, {20, 6});
    }
    TempResources folder;
};

TEST_F(HighResolutionRenderTest, EachWindowPixelShowsOnePixelOfTheHighResolutionFile) {
    for (const char* name : {"a", "b"}) {
        folder.writePng(std::string(name) + ".png", 4, 3, PngKind::Rgb);
        folder.writePng(std::string(name) + "@2x.png", 8, 6, PngKind::Rgb);
    }
    for (bool paged : {false, true}) {
        SCOPED_TRACE(paged ? "from an atlas page" : "from textures of their own");
        TextureCache::instance().setContentScale(2048.0f / 1136.0f);
        std::vector<Ref<Texture>> textures{TextureCache::instance().get("a.png"),
                                           TextureCache::instance().get("b.png")};
        ASSERT_EQ(textures[0]->size(), Size(4, 3));
        if (paged) {
            ASSERT_EQ(packIntoPages(textures).size(), 1u);
        }
        Image image = drawBoth(textures);
        for (int x = 0; x < 8; ++x) {
            for (int row = 0; row < 6; ++row) {
                std::uint32_t p = testPixel(PngKind::Rgb, x, row);
                Color4B expected{std::uint8_t(p >> 24), std::uint8_t(p >> 16), std::uint8_t(p >> 8), 255};
                // Window rows count from the bottom; picture rows from the top.
                ASSERT_TRUE(colorNear(pixelAt(image, x, 5 - row), expected, 1)) << x << ", " << row;
                ASSERT_TRUE(colorNear(pixelAt(image, 10 + x, 5 - row), expected, 1)) << x << ", " << row;
            }
        }
        TextureCache::instance().setContentScale(1);
    }
}

TEST_F(HighResolutionRenderTest, AtTheDesignSizeTheOneXFileIsStretched) {
    folder.writePng("a.png", 4, 3, PngKind::Rgb);
    folder.writePng("a@2x.png", 8, 6, PngKind::Rgb);
    Image image = drawBoth({TextureCache::instance().get("a.png")});
    // Window pixel 7 lies in the last 1x column (x = 3, red 48) at every row, where the
    // high-resolution file would give red 112.
    for (int y = 0; y < 6; ++y) EXPECT_NEAR(pixelAt(image, 7, y).r, 48, 1) << "row " << y;
}

// How many pixels wide the silhouette's edge of what `draw` draws is: the pixels it covers
// in part (seen by drawing over black and over white), per pixel along its outline.
double edgeWidth(const Image& overBlack, const Image& overWhite) {
    auto coverage = [&](int x, int y) {
        Color4B b = pixelAt(overBlack, x, y), w = pixelAt(overWhite, x, y);
        int through = std::max({w.r - b.r, w.g - b.g, w.b - b.b});
        return 1.0 - through / 255.0;
    };
    int partial = 0, outline = 0;
    for (int y = 1; y + 1 < overBlack.height; ++y) {
        for (int x = 1; x + 1 < overBlack.width; ++x) {
            double c = coverage(x, y);
            if (c > 0.1 && c < 0.9) ++partial;
            if (c >= 0.5 && (coverage(x - 1, y) < 0.5 || coverage(x + 1, y) < 0.5 ||
                             coverage(x, y - 1) < 0.5 || coverage(x, y + 1) < 0.5))
                ++outline;
        }
    }
    return outline == 0 ? 1e9 : static_cast<double>(partial) / outline;
}

TEST_F(HighResolutionRenderTest, AnEmojiPictureHasSharpEdgesOnATabletWindow) {
    // The shipped duck of the bath, 110 x 110 points, at the scale a 1536 x 2048 window
    // gives the screens (the folder made above is left for the game's own).
    resources::setRoot(std::filesystem::path(CRADLE_TEST_SOURCE_DIR) / "resources");
    const float scale = 2048.0f / 1136.0f;
    auto drawnAt = [&](float contentScale) {
        TextureCache::instance().setContentScale(contentScale);
        auto sprite = Sprite::create("Baby_Bath_toy1.png");
        EXPECT_EQ(sprite->contentSize(), Size(110, 110));
        sprite->setPosition(120, 120);
        sprite->setScale(scale);
        Image overBlack = renderNode(sprite, {240, 240}, kBlack);
        Image overWhite = renderNode(sprite, {240, 240}, {255, 255, 255, 255});
        TextureCache::instance().purgeAll();
        TextureCache::instance().setContentScale(1);
        return edgeWidth(overBlack, overWhite);
    };
    const double stretched = drawnAt(1);
    const double sharp = drawnAt(scale);
    EXPECT_LT(sharp, 0.6 * stretched) << "edge " << sharp << " pixels, stretched " << stretched;
    EXPECT_LT(sharp, 2.0) << "one and a half pixels (3.6 stretched from 1x) when this was written";
}

}  // namespace
}  // namespace cradle::testing
