// High-resolution pictures: from a content scale of 1.5 on, the cache reads "name@2x.png"
// where there is a usable one and keeps the picture's size in points; below it, or without
// such a file, the 1x file is read as always. The atlas packs such pictures by their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/sprite.hpp"
#include "engine/resources/atlas.hpp"
#include "engine/resources/decode_pool.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/texture.hpp"
#include "engine/testing/harness.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle {
namespace {

using testing::PngKind;

// The cache is one shared instance while the trace, the log and the folder belong to each test.
// Tests change the cache's content scale and size limit, so the destructor puts both back to 1 and
// kLargestPictureSide.
class HighResolutionTest : public ::testing::Test {
protected:
    HighResolutionTest() {
        // A 2 x 2 picture and its copy at twice the pixels.
        folder.writePng("pic.png", 2, 2, PngKind::Rgb);
        folder.writePng("pic@2x.png", 4, 4, PngKind::Rgb);
    }
    ~HighResolutionTest() override {
        // A failed ASSERT leaves the test body early, with the observer still pointing at that
        // test's local vector. Clearing it here keeps a later lookup from writing into a vector
        // that is gone.
        resources::setLookupObserver(nullptr);
        TextureCache::instance().setContentScale(1);
        TextureCache::instance().setLargestDrawableSide(kLargestPictureSide);
    }
    Harness harness;  // records the trace
    testing::LogCapture warnings;
    testing::TempResources folder;
    TextureCache& cache = TextureCache::instance();
};

// `highResolution` says whether the "@2x" file is expected at this content scale; the expected
// pixels, bytes and file name follow from it.
struct ScaleCase {
    const char* name;
    float contentScale;
    bool highResolution;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class HighResolutionScaleTest : public HighResolutionTest,
                                public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(HighResolutionScaleTest, TheTwiceLargerFileIsReadOnlyAtALargeScaleAndTheSizeStaysInPoints) {
    const auto& c = GetParam();
    std::vector<std::string> looked;
    // Set before the sprite is created, so that its very first lookup is recorded too. Names are
    // kept in the order they are looked up.
    resources::setLookupObserver([&looked](std::string_view name) { looked.emplace_back(name); });
    cache.setContentScale(c.contentScale);
    // The picture scale is a whole number, 1 or 2, whatever the content scale: 1.8028 and 3.0 both
    // give 2.
    EXPECT_EQ(cache.pictureScale(), c.highResolution ? 2 : 1);

    auto sprite = Sprite::create("pic.png");
    const Ref<Texture>& texture = sprite->texture();
    // The 4 x 4 file at picture scale 2 measures 4 / 2 = 2 points a side, the same as the 2 x 2
    // file at scale 1, so layouts do not move when the sharper file is used.
    EXPECT_EQ(sprite->contentSize(), Size(2, 2)) << "what the screens see does not change";
    EXPECT_EQ(texture->size(), Size(2, 2));
    EXPECT_EQ(texture->name(), "pic.png");
    EXPECT_EQ(texture->fileName(), c.highResolution ? "pic@2x.png" : "pic.png");
    EXPECT_EQ(texture->pixelScale(), c.highResolution ? 2 : 1);
    const int pixels = c.highResolution ? 4 : 2;
    EXPECT_EQ(texture->pixelSize(), Size(static_cast<float>(pixels), static_cast<float>(pixels)));
    // Four bytes a pixel: 64 for the larger file and 16 for the smaller one. Memory is counted by
    // pixels, not by points.
    EXPECT_EQ(texture->ownBytes(), static_cast<size_t>(pixels * pixels * 4));
    const Image& image = texture->pixels();
    ASSERT_EQ(image.width, pixels);
    ASSERT_EQ(image.height, pixels);
    // The bottom-right pixel tells the files apart (the pattern grows with x and y).
    const std::uint8_t* last = &image.rgba[static_cast<size_t>(pixels * pixels - 1) * 4];
    // The expected value is 3 * 16 = 48 in the 4 x 4 file and 1 * 16 = 16 in the 2 x 2 one, so
    // pixels read from the wrong file would show up here.
    EXPECT_EQ(last[0], (pixels - 1) * 16);
    EXPECT_EQ(last[1], (pixels - 1) * 16);

    // At 1x nothing more is looked up than before: the 1x path is unchanged.
    std::vector<std::string> expected =
        c.highResolution ? std::vector<std::string>{"pic@2x.png"} : std::vector<std::string>{"pic.png"};
    // The list is compared after pixels() has run, so it holds for loading and decoding together.
    // Once the larger file is found, the 1x name is not looked up at all.
    EXPECT_EQ(looked, expected);
    EXPECT_TRUE(warnings.warnings().empty());
    EXPECT_TRUE(harness.eventsOf("missing").empty());
    resources::setLookupObserver(nullptr);
}

// 1.49 and 1.5 lie on either side of the threshold, which itself counts as large. 1.8028 is 2048 /
// 1136, the scale of a 1536 x 2048 screen in the last test below.
INSTANTIATE_TEST_SUITE_P(Scales, HighResolutionScaleTest,
                         ::testing::Values(ScaleCase{"designSize", 1.0f, false},
                                           ScaleCase{"justBelow", 1.49f, false},
                                           ScaleCase{"atTheThreshold", 1.5f, true},
                                           ScaleCase{"tallTablet", 1.8028f, true},
                                           ScaleCase{"twice", 2.0f, true},
                                           ScaleCase{"larger", 3.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighResolutionTest, WithoutAHighResolutionFileTheOneXFileIsUsedQuietly) {
    folder.writePng("plain.png", 3, 5, PngKind::Rgba);
    cache.setContentScale(2);
    auto texture = cache.get("plain.png");
    EXPECT_EQ(texture->fileName(), "plain.png");
    // The scale belongs to the file that was read, not to the screen: with the 1x file it is 1
    // even at content scale 2, so 3 x 5 pixels stay 3 x 5 points. A picture without a larger copy
    // is normal and gives no warning.
    EXPECT_EQ(texture->pixelScale(), 1);
    EXPECT_EQ(texture->size(), Size(3, 5));
    EXPECT_EQ(texture->pixelSize(), Size(3, 5));
    EXPECT_EQ(texture->pixels().width, 3);
    EXPECT_TRUE(warnings.warnings().empty());
    EXPECT_TRUE(harness.eventsOf("missing").empty());
}

TEST_F(HighResolutionTest, AMissingPictureIsReportedUnderItsOwnName) {
    cache.setContentScale(2);
    auto texture = cache.get("absent.png");
    EXPECT_TRUE(texture->empty());
    auto missing = harness.eventsOf("missing");
    // At this scale the larger name is tried as well, but there is one event only, under the name
    // that was asked for.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].text("file"), "absent.png");
}

struct UnusableCase {
    const char* name;
    // Called with the test's own folder after "odd.png" is written and before the cache is asked,
    // so the bad file is already there when the picture is loaded.
    std::function<void(const testing::TempResources&)> write;  // writes "odd@2x.png"
};
void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class UnusableHighResolutionTest : public HighResolutionTest,
                                   public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableHighResolutionTest, TheOneXPictureIsShownAfterOneWarning) {
    folder.writePng("odd.png", 2, 2, PngKind::Rgb);
    GetParam().write(folder);
    cache.setContentScale(2);
    auto texture = cache.get("odd.png");
    EXPECT_EQ(texture->fileName(), "odd.png");
    EXPECT_EQ(texture->size(), Size(2, 2));
    EXPECT_EQ(texture->pixels().width, 2);
    // Together the two counts say that there is one warning in all and that it names the larger
    // file.
    EXPECT_EQ(warnings.countContaining("odd@2x.png"), 1);
    EXPECT_EQ(warnings.warnings().size(), 1u);
    EXPECT_TRUE(harness.eventsOf("missing").empty()) << "the picture is not missing";
}

// A height of 3 pixels would be 1.5 points, as impossible as the width of 5. The last file has the
// right name but no PNG content, so not even its size can be read.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableHighResolutionTest,
    ::testing::Values(
        // Half of 5 x 4 pixels is no whole size in points.
        UnusableCase{"oddWidth", [](const auto& f) { f.writePng("odd@2x.png", 5, 4, PngKind::Rgb); }},
        UnusableCase{"oddHeight", [](const auto& f) { f.writePng("odd@2x.png", 4, 3, PngKind::Rgb); }},
        UnusableCase{"notAPng", [](const auto& f) { f.writeFile("odd@2x.png", "GIF89a not a png"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighResolutionTest, AHighResolutionFileLargerThanTheGpuHoldsIsPassedOver) {
    cache.setContentScale(2);
    cache.setLargestDrawableSide(3);
    auto texture = cache.get("pic.png");
    cache.setLargestDrawableSide(kLargestPictureSide);
    EXPECT_EQ(texture->fileName(), "pic.png") << "the 1x picture, drawn stretched, not nothing";
    EXPECT_EQ(texture->pixelSize(), Size(2, 2));
    EXPECT_TRUE(warnings.warnings().empty());

    // Without the drop, the 1x picture already cached under this name could be returned again, and
    // the new limit would not be put to the test.
    cache.drop("pic.png");
    cache.setLargestDrawableSide(4);
    EXPECT_EQ(cache.get("pic.png")->fileName(), "pic@2x.png") << "exactly the limit fits";
    cache.setLargestDrawableSide(kLargestPictureSide);
}

TEST_F(HighResolutionTest, ChangingThePictureScaleLetsGoOfTheOtherScalesPictures) {
    auto atOne = cache.get("pic.png");
    // A purge takes the picture out of use but keeps it for a later request. The next get brings
    // it back, so the change of scale below meets a picture that has been through both states.
    cache.purgeAll();
    ASSERT_TRUE(cache.isKept("pic.png"));
    cache.get("pic.png");

    cache.setContentScale(1.8f);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.keptCount(), 0u);
    auto atTwo = cache.get("pic.png");
    // `atOne` still holds the old picture, so the new one cannot have its address and the
    // comparison is a reliable one.
    EXPECT_NE(atTwo, atOne);
    EXPECT_EQ(atTwo->fileName(), "pic@2x.png");

    // A change of content scale within the same picture scale keeps what is cached.
    cache.setContentScale(2.5f);
    // 1.8 and 2.5 both mean picture scale 2, so the very same picture comes back. Going down to 1
    // afterwards changes the picture scale and loads the 1x file again.
    EXPECT_EQ(cache.get("pic.png"), atTwo);
    cache.setContentScale(1);
    EXPECT_EQ(cache.get("pic.png")->fileName(), "pic.png");
}

TEST_F(HighResolutionTest, AKeptHighResolutionPictureIsTakenBackUntilItsFileChanges) {
    cache.setContentScale(2);
    auto first = cache.get("pic.png");
    // Decoded before the purge, so that there are pixels to count: 4 x 4 pixels of 4 bytes make 64
    // kept bytes.
    first->pixels();
    cache.purgeAll();
    EXPECT_EQ(cache.keptBytes(), 4u * 4u * 4u) << "kept bytes count the decoded pixels";
    EXPECT_EQ(cache.get("pic.png"), first);

    // Purged once more so that the next get has to consider the kept picture, which it may hand
    // back only while the file is unchanged.
    cache.purgeAll();
    // A rewritten high-resolution file (of another size, so its stamp surely differs).
    folder.writePng("pic@2x.png", 6, 6, PngKind::Rgb);
    auto again = cache.get("pic.png");
    EXPECT_NE(again, first);
    // 6 pixels at picture scale 2 are 3 points, which shows that the new file was read.
    EXPECT_EQ(again->size(), Size(3, 3));
}

TEST_F(HighResolutionTest, ThePoolDecodesTheHighResolutionFile) {
    cache.setContentScale(2);
    auto texture = cache.get("pic.png");
    // Decodes are counted by file name in a static count, and other tests use these names too, so
    // only the difference from here on is checked.
    const int before = Texture::decodeCount("pic@2x.png");
    const int oneXBefore = Texture::decodeCount("pic.png");
    texture->prefetch();
    // Makes sure that the decode was handed to the pool; otherwise the upload below could pass by
    // decoding the file itself.
    ASSERT_TRUE(texture->isPrefetching());
    Image upload = texture->takePixelsForUpload().image;
    EXPECT_EQ(upload.width, 4);
    EXPECT_EQ(upload.height, 4);
    EXPECT_EQ(Texture::decodeCount("pic@2x.png"), before + 1);
    EXPECT_EQ(Texture::decodeCount("pic.png"), oneXBefore);
}

TEST_F(HighResolutionTest, AtlasPagesPlaceHighResolutionPicturesByTheirPixels) {
    folder.writePng("other.png", 3, 1, PngKind::Rgba);
    folder.writePng("other@2x.png", 6, 2, PngKind::Rgba);
    cache.setContentScale(2);
    // In points these are 2 x 2 and 3 x 1, in pixels 4 x 4 and 6 x 2. Packing by points would
    // reserve a quarter of the area needed.
    std::vector<Ref<Texture>> textures{cache.get("pic.png"), cache.get("other.png")};
    auto pages = packIntoPages(textures);
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = *pages[0];
    for (const auto& texture : textures) {
        const auto& members = page.members();
        // A member refers to its texture weakly, so it has to be locked before the two can be
        // compared.
        auto member = std::find_if(members.begin(), members.end(),
                                   [&](const auto& m) { return m.texture.lock() == texture; });
        ASSERT_NE(member, members.end());
        EXPECT_EQ(member->name, texture->fileName());
        EXPECT_EQ(member->width, static_cast<int>(texture->pixelSize().width));
        EXPECT_EQ(member->height, static_cast<int>(texture->pixelSize().height));
        // The place in the page is given in pixels. A rectangle in points would cover only the
        // top-left quarter of the picture.
        EXPECT_EQ(texture->atlasRect(),
                  Rect(static_cast<float>(member->x), static_cast<float>(member->y),
                       texture->pixelSize().width, texture->pixelSize().height));
    }
    // The page holds the high-resolution pixels: the bottom-right one of the 4 x 4 picture.
    Image composed = page.compose();
    // Found by name, as the order of members within a page is not assumed. The name is that of the
    // file read, not the one asked for.
    const auto& pic = *std::find_if(page.members().begin(), page.members().end(),
                                    [](const auto& m) { return m.name == "pic@2x.png"; });
    // Three pixels right and down from the member's corner is the last pixel of the 4 x 4 picture.
    // Its 48 could not come from the 1x file, whose largest value is 16.
    const std::uint8_t* corner =
        &composed.rgba[(static_cast<size_t>(pic.y + 3) * composed.width + pic.x + 3) * 4];
    EXPECT_EQ(corner[0], 3 * 16);
    EXPECT_EQ(corner[1], 3 * 16);
    EXPECT_EQ(corner[3], 255);
}

// Only the last dot starts the extension, so ".v2" stays part of the name. Without a dot the
// suffix simply goes at the end.
TEST(HighResolutionNames, TheSuffixGoesBeforeTheExtension) {
    EXPECT_EQ(highResolutionName("Ani_1.png"), "Ani_1@2x.png");
    EXPECT_EQ(highResolutionName("Twinkle Twinkle.v2.png"), "Twinkle Twinkle.v2@2x.png");
    EXPECT_EQ(highResolutionName("noextension"), "noextension@2x");
}

// For 1536 x 2048 the ratios are 2.4 across and about 1.803 down, and the smaller is taken. 2000 x
// 1136 gives 3.125 and 1, hence 1. A window without a size gives 1 rather than 0.
TEST(ContentScale, IsTheSmallerRatioOfPixelsToDesignPoints) {
    const Size design{640, 1136};
    EXPECT_FLOAT_EQ(contentScaleFor({640, 1136}, design), 1.0f);
    EXPECT_FLOAT_EQ(contentScaleFor({1536, 2048}, design), 2048.0f / 1136.0f);
    EXPECT_FLOAT_EQ(contentScaleFor({1280, 2272}, design), 2.0f);
    EXPECT_FLOAT_EQ(contentScaleFor({2000, 1136}, design), 1.0f) << "a wide window by its height";
    EXPECT_FLOAT_EQ(contentScaleFor({0, 0}, design), 1.0f);
}

}  // namespace
}  // namespace cradle
