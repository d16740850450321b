// Pictures that are mostly transparent margin are packed into a screen's atlas page as the
// crop that shows, once the pool has decoded them: drawn from the page (scaled and turned, so
// the crop's edges are filtered, beside opaque neighbours in the page) they look exactly as
// drawn whole from textures of their own, and the screen draws in fewer calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/png_writer.hpp"
#include "engine/resources/atlas.hpp"
#include "engine/resources/resources.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

// A `width` x `height` picture showing a gradient in `shown` and fully transparent elsewhere.
Image marginPicture(int width, int height, Rect shown) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!shown.containsPoint({x + 0.5f, y + 0.5f})) continue;
            std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 3);
            p[1] = static_cast<std::uint8_t>(255 - y * 2);
            p[2] = 90;
            p[3] = static_cast<std::uint8_t>(140 + (x + y) % 100);
        }
    }
    return image;
}

// The largest difference of a colour channel between two renders of one size.
int largestDifference(const Image& a, const Image& b) {
    EXPECT_EQ(a.rgba.size(), b.rgba.size());
    int worst = 0;
    for (size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i)
        worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return worst;
}

// An opaque picture of one colour.
Image solidPicture(int width, int height, Color4B color) {
    Image image;
    image.width = width;
    image.height = height;
    for (int p = 0; p < width * height; ++p)
        for (std::uint8_t channel : {color.r, color.g, color.b, color.a}) image.rgba.push_back(channel);
    return image;
}

class CroppedMemberTest : public RenderTest {
protected:
    void write(const std::string& name, const Image& image) {
        std::string error;
        ASSERT_TRUE(writePng(std::filesystem::path(resources::root()) / name, image, &error)) << error;
    }
    // Every picture loaded afresh and decoded ahead as a new screen's are; packed into pages
    // when `packed`, else each on its own.
    std::vector<Ref<Texture>> screenOf(const std::vector<std::string>& names, bool packed) {
        TextureCache& cache = TextureCache::instance();
        cache.purgeAll();
        cache.releaseKept();
        cache.setPacksAtlases(packed);
        std::vector<Ref<Texture>> textures;
        for (const auto& name : names) textures.push_back(cache.get(name));
        cache.prefetch();
        cache.settlePages();
        cache.setPacksAtlases(true);
        return textures;
    }
    static Ref<Node> sceneOf(const std::vector<Ref<Texture>>& textures) {
        auto root = Node::create();
        for (size_t i = 0; i < textures.size(); ++i) {
            auto sprite = Sprite::createWithTexture(textures[i]);
            sprite->setAnchorPoint({0, 0});
            sprite->setPosition(3.3f + 7 * static_cast<float>(i), 5.6f + 4 * static_cast<float>(i));
            sprite->setScale(1.37f);
            sprite->setRotation(static_cast<float>(i) * 4.0f);
            root->addChild(sprite);
        }
        return root;
    }
    void TearDown() override {
        TextureCache::instance().purgeAll();
        TextureCache::instance().releaseKept();
    }
    TempResources folder;
};

TEST_F(CroppedMemberTest, MostlyTransparentLayersArePackedAsTheirCropsAndDrawAsWhole) {
    // Full-window-like layers showing a part in the middle, against the left and top edges,
    // against the right and bottom edges, a single pixel; and opaque neighbours for them.
    write("layer_middle.png", marginPicture(160, 240, Rect(60, 90, 25, 18)));
    write("layer_corner.png", marginPicture(160, 240, Rect(0, 0, 30, 22)));
    write("layer_far.png", marginPicture(160, 240, Rect(131, 200, 29, 40)));
    write("layer_dot.png", marginPicture(160, 240, Rect(80, 120, 1, 1)));
    write("wall_red.png", solidPicture(30, 40, {255, 0, 0, 255}));
    write("wall_white.png", solidPicture(24, 40, {255, 255, 255, 255}));
    const std::vector<std::string> names{"layer_middle.png", "layer_corner.png", "layer_far.png",
                                         "layer_dot.png",    "wall_red.png",     "wall_white.png"};

    auto own = screenOf(names, false);
    Image expected = renderNode(sceneOf(own), {260, 300});
    const int ownCalls = renderer().frameStats().drawCalls;
    own.clear();

    auto paged = screenOf(names, true);
    for (const auto& texture : paged) ASSERT_TRUE(texture->atlasPage()) << texture->name() << " was not packed";
    const auto& members = paged[0]->atlasPage()->members();
    auto middle = std::find_if(members.begin(), members.end(),
                               [](const auto& m) { return m.name == "layer_middle.png"; });
    ASSERT_NE(middle, members.end());
    EXPECT_EQ(middle->width, 27) << "the crop and one transparent pixel on each side";
    EXPECT_EQ(middle->height, 20);
    EXPECT_EQ(middle->left, 59);
    EXPECT_EQ(middle->top, 89);
    EXPECT_EQ(paged[0]->size(), Size(160, 240)) << "the game still sees the whole picture";

    Image actual = renderNode(sceneOf(paged), {260, 300});
    EXPECT_EQ(renderer().frameStats().drawCalls, 1);
    // With a texture each, only pictures that touch none drawn between them share a draw.
    EXPECT_GT(ownCalls, 1);
    EXPECT_LE(largestDifference(actual, expected), 2);
    for (const auto& name : names) EXPECT_EQ(Texture::decodeCount(name), 2) << name << ": once a screen";
}

TEST_F(CroppedMemberTest, APagesMembersAreDecodedAgainIntoTheSameCropsWhenItsGpuCopyIsLost) {
    write("lost_a.png", marginPicture(128, 128, Rect(10, 100, 40, 20)));
    write("lost_b.png", marginPicture(128, 128, Rect(100, 5, 20, 30)));
    auto paged = screenOf({"lost_a.png", "lost_b.png"}, true);
    ASSERT_TRUE(paged[0]->atlasPage());
    Image first = renderNode(sceneOf(paged), {200, 200});
    paged[0]->atlasPage()->gpuData.reset();
    Image again = renderNode(sceneOf(paged), {200, 200});
    EXPECT_EQ(again.rgba, first.rgba);
    EXPECT_EQ(Texture::decodeCount("lost_a.png"), 2) << "decoded ahead, then again from its file";
}

TEST_F(CroppedMemberTest, APicturePackedWholeBeforeItWasDecodedDrawsWholeFromItsPage) {
    // Packed from its header, as when nothing decoded it ahead: its place in the page holds
    // the whole picture, although its pixels, once prepared, come cropped.
    write("late_layer.png", marginPicture(100, 120, Rect(40, 50, 12, 9)));
    write("late_wall.png", solidPicture(20, 20, {0, 255, 0, 255}));
    auto own = screenOf({"late_layer.png", "late_wall.png"}, false);
    Image expected = renderNode(sceneOf(own), {200, 220});
    own.clear();
    TextureCache::instance().purgeAll();
    TextureCache::instance().releaseKept();
    std::vector<Ref<Texture>> paged{Texture::load("late_layer.png"), Texture::load("late_wall.png")};
    ASSERT_EQ(packIntoPages(paged).size(), 1u);
    const auto& members = paged[0]->atlasPage()->members();
    auto layer = std::find_if(members.begin(), members.end(),
                              [](const auto& m) { return m.name == "late_layer.png"; });
    ASSERT_NE(layer, members.end());
    EXPECT_EQ(layer->width, 100);
    EXPECT_EQ(layer->left, 0);
    Image actual = renderNode(sceneOf(paged), {200, 220});
    EXPECT_LE(largestDifference(actual, expected), 2);
}

}  // namespace
}  // namespace cradle::testing
