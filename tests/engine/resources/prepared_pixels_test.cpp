// Pixels made ready for upload: the box of what shows, the crop with one transparent pixel
// kept around it (clamped to the picture), no crop where it would save little or the picture
// is small, one transparent pixel for a picture showing nothing; and the region of a picture
// rebuilt from its crop.
#include "engine/resources/prepared_pixels.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace cradle {
namespace {

// A width x height picture, opaque in `shown` (inclusive box), with a distinct value per
// pixel there, and fully transparent elsewhere (colours 0).
Image pictureShowing(int width, int height, PixelBox shown) {
    Image image{width, height, PixelBytes(static_cast<size_t>(width) * height * 4, 0)};
    for (int y = shown.top; y <= shown.bottom; ++y)
        for (int x = shown.left; x <= shown.right; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    return image;
}

struct PrepareCase {
    const char* name;
    int width, height;
    PixelBox shown;
    // Expected: where the image lies in the picture and its size.
    int left, top, imageWidth, imageHeight;
};
void PrintTo(const PrepareCase& c, std::ostream* out) { *out << c.name; }

class PreparePixelsTest : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(PreparePixelsTest, CropsToWhatShowsWithOneTransparentPixelAroundWhereItPays) {
    const PrepareCase& c = GetParam();
    Image picture = pictureShowing(c.width, c.height, c.shown);
    PreparedPixels prepared = preparePixels(picture);
    EXPECT_EQ(prepared.pictureWidth, c.width);
    EXPECT_EQ(prepared.pictureHeight, c.height);
    EXPECT_EQ(prepared.content, c.shown);
    EXPECT_EQ(prepared.left, c.left);
    EXPECT_EQ(prepared.top, c.top);
    ASSERT_EQ(prepared.image.width, c.imageWidth);
    ASSERT_EQ(prepared.image.height, c.imageHeight);
    if (c.shown.empty()) return;
    // Every pixel of the image is the picture's pixel at its place.
    for (int y = 0; y < c.imageHeight; ++y)
        for (int x = 0; x < c.imageWidth; ++x) {
            const std::uint8_t* got = &prepared.image.rgba[(static_cast<size_t>(y) * c.imageWidth + x) * 4];
            const std::uint8_t* want =
                &picture.rgba[(static_cast<size_t>(y + c.top) * c.width + x + c.left) * 4];
            ASSERT_TRUE(std::equal(got, got + 4, want)) << "at " << x << ", " << y;
        }
    // And the whole picture comes back from it.
    EXPECT_EQ(regionOf(prepared, 0, 0, c.width, c.height).rgba, picture.rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PreparePixelsTest,
    ::testing::Values(PrepareCase{"InTheMiddle", 200, 100, {50, 40, 59, 44}, 49, 39, 12, 7},
                      PrepareCase{"AgainstTheTopLeft", 200, 100, {0, 0, 9, 4}, 0, 0, 11, 6},
                      PrepareCase{"AgainstTheBottomRight", 200, 100, {190, 95, 199, 99}, 189, 94, 11, 6},
                      PrepareCase{"OnePixel", 100, 100, {30, 60, 30, 60}, 29, 59, 3, 3},
                      PrepareCase{"NothingShows", 100, 100, {}, 0, 0, 1, 1},
                      PrepareCase{"MostOfItShows", 100, 100, {2, 2, 96, 96}, 0, 0, 100, 100},
                      PrepareCase{"TooSmallToPay", 60, 60, {30, 30, 31, 31}, 0, 0, 60, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreparePixelsTest, PremultipliesWhatItKeepsEvenWhereTheMarginHadColours) {
    // Straight pixels: a transparent margin whose colours are not 0, a half-transparent
    // pixel in what shows.
    Image straight{100, 100, PixelBytes(100 * 100 * 4, 0)};
    for (size_t i = 0; i < straight.rgba.size(); i += 4) straight.rgba[i] = 200;
    std::uint8_t* shown = &straight.rgba[(static_cast<size_t>(40) * 100 + 40) * 4];
    shown[0] = 255, shown[1] = 100, shown[2] = 50, shown[3] = 128;
    PreparedPixels prepared = preparePixels(straight);
    ASSERT_EQ(prepared.image.width, 3);
    ASSERT_EQ(prepared.image.height, 3);
    const std::uint8_t* centre = &prepared.image.rgba[(1 * 3 + 1) * 4];
    EXPECT_EQ(std::vector<int>(centre, centre + 4), (std::vector<int>{128, 50, 25, 128}));
    EXPECT_EQ(prepared.image.rgba[0], 0) << "a transparent pixel's colour is 0";
}

TEST(PremultiplyTest, EveryRunOfPixelsGivesWhatEachPixelAloneWould) {
    // Opaque, transparent (with and without colour) and partly transparent pixels in every
    // order, pairs and an odd one at the end.
    const std::uint8_t alphas[] = {255, 0, 128, 255, 255, 0, 0, 1, 254, 255, 0};
    Image image{static_cast<int>(std::size(alphas)) * 3, 1, {}};
    for (int i = 0; i < image.width; ++i) {
        const std::uint8_t alpha = alphas[static_cast<size_t>(i) % std::size(alphas)];
        const std::uint8_t colour = i % 4 == 0 ? 0 : static_cast<std::uint8_t>(37 * i);
        for (std::uint8_t channel : {colour, static_cast<std::uint8_t>(255 - colour), std::uint8_t{9}, alpha})
            image.rgba.push_back(channel);
    }
    Image expected = image;
    for (size_t i = 0; i < expected.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            expected.rgba[i + c] =
                static_cast<std::uint8_t>((expected.rgba[i + c] * expected.rgba[i + 3] + 127) / 255);
    premultiplyInPlace(image);
    EXPECT_EQ(image.rgba, expected.rgba);
}

TEST(RegionOfTest, GivesTheAreaOfThePictureTransparentWhereTheCropHoldsNothing) {
    PreparedPixels prepared = preparePixels(pictureShowing(100, 80, {40, 30, 49, 39}));
    ASSERT_TRUE(prepared.cropped());
    // An area overlapping the crop's top-left corner.
    Image region = regionOf(prepared, 35, 25, 10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const std::uint8_t* p = &region.rgba[(static_cast<size_t>(y) * 10 + x) * 4];
            const bool shows = x + 35 >= 40 && y + 25 >= 30;
            EXPECT_EQ(p[3], shows ? 255 : 0) << x << ", " << y;
            if (shows) {
                EXPECT_EQ(p[0], x + 35);
            }
        }
}

}  // namespace
}  // namespace cradle
