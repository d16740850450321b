// Pictures that are mostly transparent margin (full-window layers showing a small part in
// its place) are uploaded cropped to what they show and draw the same as uncropped: at 1:1
// and enlarged with linear filtering, whether what shows lies in the middle, against an
// edge or is one texel; a picture showing nothing is one transparent texel.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/render/render_fixture.hpp"

namespace cradle::testing {
namespace {

using PictureCropStoreTest = RenderTest;

// A 96 x 96 picture showing a gradient in `shown` (columns and rows from the top-left),
// transparent elsewhere; with `markCorners`, its four corner texels are opaque too.
Ref<Texture> marginPicture(Rect shown, bool markCorners) {
    return patternTexture(96, 96, [=](int x, int y) -> Color4B {
        bool corner = (x == 0 || x == 95) && (y == 0 || y == 95);
        if (markCorners && corner) return {255, 255, 255, 255};
        if (!shown.containsPoint({x + 0.5f, y + 0.5f})) return {0, 0, 0, 0};
        return {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(255 - y * 2), 90,
                static_cast<std::uint8_t>(120 + x)};
    });
}

struct CropCase {
    const char* name;
    Rect shown;
};
void PrintTo(const CropCase& crop, std::ostream* out) { *out << crop.name; }

class PictureCropTest : public RenderTest, public ::testing::WithParamInterface<CropCase> {};

TEST_P(PictureCropTest, AMostlyTransparentPictureIsUploadedCroppedAndDrawsTheSame) {
    // Drawn at 1:1 on whole pixels, and enlarged by 1.7 at a fraction of a pixel, where
    // linear filtering mixes the texels at the crop's edges.
    struct Placement {
        float scale, x, y;
    };
    for (Placement at : {Placement{1, 40, 50}, Placement{1.7f, 10.3f, 20.6f}}) {
        SCOPED_TRACE("scale " + std::to_string(at.scale));
        auto draw = [&](const Ref<Texture>& picture, std::size_t* uploadedBytes) {
            const std::size_t before = renderer().gpuTextureBytes();
            auto sprite = Sprite::createWithTexture(picture);
            sprite->setAnchorPoint({0, 0});
            sprite->setPosition(at.x, at.y);
            sprite->setScale(at.scale);
            Image image = renderNode(sprite, {200, 200}, {30, 60, 90, 255});
            *uploadedBytes = renderer().gpuTextureBytes() - before;
            return image;
        };
        std::size_t croppedBytes = 0, wholeBytes = 0;
        Image cropped = draw(marginPicture(GetParam().shown, false), &croppedBytes);
        // The same picture with its corners marked cannot be cropped.
        Image whole = draw(marginPicture(GetParam().shown, true), &wholeBytes);
        EXPECT_EQ(wholeBytes, 96u * 96 * 4);
        EXPECT_LT(croppedBytes, wholeBytes / 2);
        int compared = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Away from the marked corners (picture texels more than 3 from a corner).
                float u = (x + 0.5f - at.x) / at.scale, v = 96 - (y + 0.5f - at.y) / at.scale;
                bool nearCorner = (u < 3 || u > 93) && (v < 3 || v > 93);
                if (nearCorner) continue;
                ++compared;
                ASSERT_TRUE(colorNear(pixelAt(cropped, x, y), pixelAt(whole, x, y), 1))
                    << "at " << x << ", " << y;
            }
        }
        EXPECT_GT(compared, 25000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Margins, PictureCropTest,
    ::testing::Values(CropCase{"InTheMiddle", Rect(30, 40, 20, 14)},
                      CropCase{"AgainstTheLeftAndTopEdges", Rect(0, 0, 25, 30)},
                      CropCase{"AgainstTheRightEdge", Rect(70, 20, 26, 40)},
                      CropCase{"OneTexel", Rect(47, 47, 1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureCropStoreTest, APictureWithNothingShowingIsUploadedAsOneTexelAndDrawsNothing) {
    auto picture = patternTexture(128, 128, [](int, int) { return Color4B{0, 0, 0, 0}; });
    const std::size_t before = renderer().gpuTextureBytes();
    auto sprite = Sprite::createWithTexture(picture);
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(1.5f);
    Image image = renderNode(sprite, {200, 200}, {30, 60, 90, 255});
    EXPECT_EQ(renderer().gpuTextureBytes() - before, 4u);
    EXPECT_TRUE(colorNear(pixelAt(image, 100, 100), {30, 60, 90, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 5, 5), {30, 60, 90, 255}));
}

}  // namespace
}  // namespace cradle::testing
