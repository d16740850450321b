// Atlas pages: small pictures are laid out on shelves without overlapping (borders
// included) and inside the page; large, lone, drawn or already packed pictures are left
// alone; a page's pixels are each member's premultiplied pixels with its edges repeated one
// pixel outwards.
#include "engine/resources/atlas.hpp"

#include <gtest/gtest.h>

#include "engine/resources/decode_pool.hpp"
#include "engine/resources/texture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle {
namespace {

using testing::PngKind;

class AtlasTest : public ::testing::Test {
protected:
    // The file has to be written before the load, which finds it by the same name.
    Ref<Texture> picture(const std::string& name, int width, int height,
                         PngKind kind = PngKind::Rgba) {
        folder.writePng(name, width, height, kind);
        return Texture::load(name);
    }
    // Lives as long as the test, so a picture's file can be read again after its texture was
    // packed.
    testing::TempResources folder;
};

// Widths run from 198 to 200 and heights from 150 to 154, so neighbours on a shelf differ in size
// and an offset taken from the wrong picture would show.
TEST_F(AtlasTest, SmallPicturesAreLaidOutOnShelvesWithoutOverlapInsideTheirPage) {
    std::vector<Ref<Texture>> textures;
    // Enough 200 x 150 pictures (with borders) for more than one page.
    for (int i = 0; i < 150; ++i)
        textures.push_back(picture("tile" + std::to_string(i) + ".png", 200 - i % 3, 150 + i % 5));
    auto pages = packIntoPages(textures);
    ASSERT_GE(pages.size(), 2u);
    size_t members = 0;
    for (const auto& page : pages) {
        EXPECT_LE(page->width(), kAtlasPageSize);
        EXPECT_LE(page->height(), kAtlasPageSize);
        const auto& all = page->members();
        members += all.size();
        for (size_t a = 0; a < all.size(); ++a) {
            const auto& m = all[a];
            // A member's x and y are the corner of the picture itself, with the border one pixel
            // outside it, so the smallest valid position is 1.
            EXPECT_GE(m.x - 1, 0);
            EXPECT_GE(m.y - 1, 0);
            EXPECT_LE(m.x + m.width + 1, page->width());
            EXPECT_LE(m.y + m.height + 1, page->height());
            // The page refers to its members weakly; the textures vector keeps them alive, so the
            // lock has to succeed here.
            auto texture = m.texture.lock();
            ASSERT_TRUE(texture);
            EXPECT_EQ(texture->atlasPage(), page);
            EXPECT_EQ(texture->atlasRect(), Rect(static_cast<float>(m.x), static_cast<float>(m.y),
                                                 static_cast<float>(m.width),
                                                 static_cast<float>(m.height)));
            for (size_t b = a + 1; b < all.size(); ++b) {
                const auto& n = all[b];
                // Two bordered rectangles are apart if one ends before the other begins on either
                // axis. A picture at x = 1 that is 200 wide ends at 202 with its border, so the
                // next on its shelf starts at 203 or later.
                bool apart = m.x + m.width + 1 <= n.x - 1 || n.x + n.width + 1 <= m.x - 1 ||
                             m.y + m.height + 1 <= n.y - 1 || n.y + n.height + 1 <= m.y - 1;
                EXPECT_TRUE(apart) << m.name << " and " << n.name << " overlap";
            }
        }
    }
    // Catches a picture that was dropped or placed twice, which the checks on each page would
    // miss.
    EXPECT_EQ(members, textures.size());
}

TEST_F(AtlasTest, LargeLoneDrawnOrPackedPicturesKeepTheirOwnTexture) {
    // One pixel over the limit in width alone: a single long side is enough to keep a picture out.
    auto large = picture("large.png", kAtlasLargestPicture + 1, 10);
    auto small = picture("small.png", 10, 10);
    EXPECT_TRUE(packIntoPages({large, small}).empty()) << "the small one would be alone";
    EXPECT_FALSE(small->atlasPage());

    auto drawn = picture("drawn.png", 10, 10);
    // Any non-null pointer marks the texture as already drawn; its content does not matter here.
    drawn->gpuData = std::make_shared<int>(1);
    EXPECT_TRUE(packIntoPages({drawn, small}).empty());

    auto other = picture("other.png", 12, 12);
    // Only two of the four qualify, and two are enough for a page. The earlier refusals must have
    // left the small picture free to be packed now.
    auto pages = packIntoPages({large, small, other, drawn});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->members().size(), 2u);
    EXPECT_FALSE(large->atlasPage());
    EXPECT_FALSE(drawn->atlasPage());
    EXPECT_TRUE(packIntoPages({small, other}).empty()) << "already in a page";
}

TEST_F(AtlasTest, APageHoldsEachMembersPremultipliedPixelsWithItsEdgesRepeated) {
    auto first = picture("first.png", 5, 3, PngKind::Rgba);
    auto second = picture("second.png", 4, 6, PngKind::Palette);
    auto pages = packIntoPages({first, second});
    ASSERT_EQ(pages.size(), 1u);
    Image page = pages[0]->compose();
    ASSERT_EQ(page.width, pages[0]->width());
    ASSERT_EQ(page.height, pages[0]->height());
    for (const auto& member : pages[0]->members()) {
        SCOPED_TRACE(member.name);
        // The reference is decoded afresh from the file, because composing the page releases the
        // pixels the texture held.
        auto bytes = resources::read(member.name);
        ASSERT_TRUE(bytes);
        auto expected = decodePng(*bytes);
        ASSERT_TRUE(expected);
        premultiplyInPlace(*expected);
        // Runs one pixel past each side to cover the border. For a width of 5, x goes from -1 to 5
        // and clamps to 0, 0, 1, 2, 3, 4, 4, which is the repeated edge.
        for (int y = -1; y <= member.height; ++y) {
            for (int x = -1; x <= member.width; ++x) {
                int sx = std::clamp(x, 0, member.width - 1), sy = std::clamp(y, 0, member.height - 1);
                const std::uint8_t* want =
                    &expected->rgba[(static_cast<size_t>(sy) * member.width + sx) * 4];
                const std::uint8_t* got =
                    &page.rgba[(static_cast<size_t>(member.y + y) * page.width + member.x + x) * 4];
                ASSERT_TRUE(std::equal(want, want + 4, got)) << "at " << x << ", " << y;
            }
        }
    }
    EXPECT_FALSE(first->holdsPixels()) << "the member's pixels went into the page";
}

}  // namespace
}  // namespace cradle
