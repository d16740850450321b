// Pictures: the size comes from the PNG header and the pixels are decoded only when first
// needed; a missing or broken picture is an empty one, reported once; the cache shares,
// drops and purges.
#include "engine/resources/texture.hpp"

#include <gtest/gtest.h>

#include "engine/core/sprite.hpp"
#include "engine/resources/resources.hpp"
#include "engine/testing/harness.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle {
namespace {

using testing::PngKind;

// The harness and the log capture are there before a test loads its first picture, so the checks
// on "missing" events and warnings cover the whole test.
class TextureTest : public ::testing::Test {
protected:
    Harness harness;  // records the trace
    testing::LogCapture warnings;
    testing::TempResources folder;
};

struct KindCase {
    const char* name;
    PngKind kind;
    int width, height;
};
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class TextureKindTest : public TextureTest, public ::testing::WithParamInterface<KindCase> {};

// Three steps in order: the size is right while nothing is decoded, pixels() decodes, and every
// pixel then matches the pattern that was written, whatever the kind of PNG.
TEST_P(TextureKindTest, KnowsItsSizeAtOnceAndDecodesToRgbaWhenAsked) {
    const auto& c = GetParam();
    folder.writePng("picture.png", c.width, c.height, c.kind);
    auto texture = Texture::load("picture.png");
    EXPECT_EQ(texture->size(), Size(static_cast<float>(c.width), static_cast<float>(c.height)));
    EXPECT_FALSE(texture->empty());
    EXPECT_FALSE(texture->pixelsDecoded());

    const Image& image = texture->pixels();
    EXPECT_TRUE(texture->pixelsDecoded());
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    // Four bytes a pixel for each kind, so gray, palette and RGB files have been widened to RGBA
    // too.
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(c.width * c.height * 4));
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::uint8_t* p = &image.rgba[static_cast<size_t>(y * c.width + x) * 4];
            // Red goes into the top byte and alpha into the lowest, the order testPixel uses. Each
            // byte is widened before the shift, since 255 << 24 does not fit a signed int.
            std::uint32_t rgba = std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
                                 std::uint32_t{p[2]} << 8 | p[3];
            ASSERT_EQ(rgba, testing::testPixel(c.kind, x, y)) << "at " << x << ", " << y;
        }
    }
    EXPECT_TRUE(warnings.warnings().empty());
}

// Most sizes have unequal sides, so a swapped width and height would be noticed. The single pixel
// is the smallest picture there can be.
INSTANTIATE_TEST_SUITE_P(Kinds, TextureKindTest,
                         ::testing::Values(KindCase{"rgba", PngKind::Rgba, 5, 3},
                                           KindCase{"rgb", PngKind::Rgb, 3, 7},
                                           KindCase{"gray", PngKind::Gray, 4, 4},
                                           KindCase{"palette", PngKind::Palette, 6, 2},
                                           KindCase{"onePixel", PngKind::Rgba, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// How a picture file can be unusable.
struct BrokenCase {
    const char* name;
    std::function<void(const testing::TempResources&)> make;  // writes "bad.png", or not
    Size size;                                                // what is known before decoding
};
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenTextureTest : public TextureTest, public ::testing::WithParamInterface<BrokenCase> {};

// A file can turn out broken at two moments: when its header is read or, with truncated pixels,
// only when it is decoded. The pixels are therefore asked for before the reports are counted, and
// either way there must be exactly one.
TEST_P(BrokenTextureTest, GivesAnEmptyPictureAndOneReport) {
    GetParam().make(folder);
    auto sprite = Sprite::create("bad.png");
    EXPECT_EQ(sprite->contentSize(), GetParam().size);
    EXPECT_TRUE(sprite->texture()->pixels().empty());
    // Asked again, through the cache: nothing more is reported.
    auto again = Sprite::create("bad.png");
    again->texture()->pixels();
    auto missing = harness.eventsOf("missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].text("file"), "bad.png");
    ASSERT_EQ(warnings.warnings().size(), 1u);
    EXPECT_NE(warnings.warnings()[0].find("bad.png"), std::string::npos);
}

// Writes a good 8 x 8 picture under another name and returns its file as raw bytes, from which the
// cases below cut their broken "bad.png".
std::string pngBytes(const testing::TempResources& folder) {
    folder.writePng("good.png", 8, 8);
    auto bytes = resources::read("good.png");
    return {bytes->begin(), bytes->end()};
}

// A PNG opens with 8 bytes of signature, then a chunk length, a chunk type and the width, 4 bytes
// each. The first 20 bytes therefore end just before the height, and no size is known. In the last
// case the name exists but is a folder, which counts as unusable like the rest.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenTextureTest,
    ::testing::Values(
        BrokenCase{"missing", [](const auto&) {}, {}},
        BrokenCase{
            "notAPicture", [](const auto& f) { f.writeFile("bad.png", "GIF89a, or text"); }, {}},
        BrokenCase{"empty", [](const auto& f) { f.writeFile("bad.png", ""); }, {}},
        BrokenCase{"truncatedHeader",
                   [](const auto& f) { f.writeFile("bad.png", pngBytes(f).substr(0, 20)); },
                   {}},
        // The header is whole, so the size is known; the pixels are not.
        BrokenCase{"truncatedPixels",
                   [](const auto& f) {
                       std::string bytes = pngBytes(f);
                       // The closing chunk of a PNG takes 12 bytes, so cutting 30 also removes the
                       // end of what comes before it, while the header with the size stays whole.
                       f.writeFile("bad.png", bytes.substr(0, bytes.size() - 30));
                   },
                   {8, 8}},
        BrokenCase{"aFolder",
                   [](const auto& f) { std::filesystem::create_directory(f / "bad.png"); },
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A name that leaves the folder fails no differently from an absent file: the sprite gets an empty
// picture of size 0 x 0, with one event and one warning.
TEST_F(TextureTest, ARefusedNameIsAMissingPicture) {
    auto sprite = Sprite::create("../bad.png");
    EXPECT_EQ(sprite->contentSize(), Size());
    EXPECT_EQ(harness.eventsOf("missing").size(), 1u);
    EXPECT_EQ(warnings.warnings().size(), 1u);
}

TEST_F(TextureTest, TheCacheSharesDropsOneAndPurgesAll) {
    folder.writePng("a.png", 2, 3);
    folder.writePng("b.png", 4, 5);
    auto& cache = TextureCache::instance();
    auto a = cache.get("a.png");
    EXPECT_EQ(cache.get("a.png"), a);
    auto b = cache.get("b.png");
    EXPECT_EQ(cache.size(), 2u);

    cache.drop("a.png");
    EXPECT_FALSE(cache.contains("a.png"));
    EXPECT_TRUE(cache.contains("b.png"));
    // `a` still holds the dropped picture, so a new one cannot be given its address; a different
    // pointer means that it was really loaded again.
    EXPECT_NE(cache.get("a.png"), a);

    // Created while "b.png" is cached, so the sprite shares the picture held in `b`. That makes
    // the comparison after the purge meaningful.
    auto sprite = Sprite::create("b.png");
    cache.purgeAll();
    // The purge empties the cache's own list and nothing else: whoever holds a picture can still
    // ask for its size and decode its pixels.
    EXPECT_EQ(cache.size(), 0u);
    // A sprite keeps its picture through a purge.
    EXPECT_EQ(sprite->texture(), b);
    EXPECT_EQ(sprite->contentSize(), Size(4, 5));
    EXPECT_EQ(sprite->texture()->pixels().width, 4);
}

TEST_F(TextureTest, ASpriteTakesTheSizeOfEachNewPicture) {
    folder.writePng("a.png", 2, 3);
    folder.writePng("b.png", 40, 50);
    auto sprite = Sprite::create("a.png");
    EXPECT_EQ(sprite->contentSize(), Size(2, 3));
    sprite->setTexture("b.png");
    EXPECT_EQ(sprite->contentSize(), Size(40, 50));
    EXPECT_EQ(sprite->imageName(), "b.png");
    // The size of each new picture comes from its header, so changing pictures does not decode
    // anything.
    EXPECT_FALSE(sprite->texture()->pixelsDecoded());
}

// Decoding ahead pays only where pictures are drawn: without a renderer nothing is
// decoded early; with one, the pool's premultiplied pixels are what an upload takes, after
// which the picture holds no pixels and decodes its file again when asked for them.
TEST_F(TextureTest, PrefetchingWaitsForADrawerAndHandsThePoolsPixelsToTheUpload) {
    folder.writePng("ahead.png", 6, 5, PngKind::Rgba);
    TextureCache& cache = TextureCache::instance();
    auto texture = cache.get("ahead.png");
    // The first half of the test depends on no drawer being registered, so this is made sure of
    // before prefetch() is expected to do nothing.
    ASSERT_FALSE(cache.prefetches());
    cache.prefetch();
    EXPECT_FALSE(texture->isPrefetching());

    // A drawer is registered just long enough for prefetch() to start the work, then removed so
    // that later tests find none. Work already started goes on after the removal.
    cache.addDrawer();
    cache.prefetch();
    cache.removeDrawer();
    EXPECT_TRUE(texture->isPrefetching());
    EXPECT_TRUE(texture->holdsPixels());
    // Hands over the pool's pixels and leaves the texture without any. The count of 1 below shows
    // that the upload did not decode the file a second time.
    Image uploaded = texture->takePixelsForUpload().image;
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(Texture::decodeCount("ahead.png"), 1);
    ASSERT_EQ(uploaded.width, 6);
    ASSERT_EQ(uploaded.height, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            std::uint32_t straight = testing::testPixel(PngKind::Rgba, x, y);
            unsigned alpha = straight & 0xff;
            const std::uint8_t* p = &uploaded.rgba[static_cast<size_t>(y * 6 + x) * 4];
            for (int c = 0; c < 3; ++c) {
                unsigned channel = (straight >> (24 - 8 * c)) & 0xff;
                // Adding 127 before dividing by 255 rounds to the nearest value: 200 at alpha 128
                // gives (25600 + 127) / 255 = 100. Alpha itself is left as it is.
                ASSERT_EQ(p[c], (channel * alpha + 127) / 255) << "at " << x << ", " << y;
            }
            ASSERT_EQ(p[3], alpha);
        }
    }

    // The premultiplied pixels went to the upload, and the straight colours cannot be had back
    // from them exactly, so the file is decoded a second time.
    const Image& straight = texture->pixels();
    EXPECT_EQ(Texture::decodeCount("ahead.png"), 2) << "decoded again from the file";
    ASSERT_EQ(straight.rgba.size(), 6u * 5 * 4);
    EXPECT_EQ(straight.rgba[3], testing::testPixel(PngKind::Rgba, 0, 0) & 0xff);
    EXPECT_TRUE(warnings.warnings().empty());
}

}  // namespace
}  // namespace cradle
