// Labels drawn through the GL renderer: the text's colour shows inside the label's box and
// nowhere else.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/label.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

using LabelRenderTest = RenderTest;

const std::filesystem::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST_F(LabelRenderTest, TextIsDrawnInItsColourInsideItsBoxOnly) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no test font at " << kFont;
    TempResources folder;
    folder.copyFrom(kFont, "DejaVuSans.ttf");
    auto label = Label::create("Hello 98.6°F", "DejaVuSans.ttf", 32);
    label->setPosition(150, 100);
    label->setTextColor({255, 200, 0});
    Size size = label->contentSize();
    ASSERT_GT(size.width, 100) << "the font did not load";

    Image image = renderNode(label, {300, 200});
    Rect box = label->boundingBox();
    int inked = 0, strayOutside = 0, offColour = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Color4B c = pixelAt(image, x, y);
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            // Pixels are inside when their centre is; one pixel of slack for the filtering.
            Vec2 centre(x + 0.5f, y + 0.5f);
            bool inside = centre.x >= box.minX() - 1 && centre.x <= box.maxX() + 1 &&
                          centre.y >= box.minY() - 1 && centre.y <= box.maxY() + 1;
            if (!inside) ++strayOutside;
            ++inked;
            // Coverage scales the colour: red and green keep their 255 : 200 ratio, no blue.
            if (c.b > 2 || std::abs(c.r * 200 - c.g * 255) > 255 * 3) ++offColour;
        }
    }
    EXPECT_GT(inked, 300) << "the glyphs cover a good part of the box";
    EXPECT_LT(inked, static_cast<int>(size.width * size.height)) << "not a filled box";
    EXPECT_EQ(strayOutside, 0);
    EXPECT_EQ(offColour, 0);

    // The middle of the "H" stem (the first glyph, a little after the left edge) is solid.
    int stemSolid = 0;
    for (int x = static_cast<int>(box.minX()); x < box.minX() + 12; ++x) {
        Color4B c = pixelAt(image, x, static_cast<int>(box.midY()));
        if (c.r > 240 && c.g > 190) ++stemSolid;
    }
    EXPECT_GT(stemSolid, 1);
}

// Pixels of the text's colour that are only partly covered, per fully covered one: the
// softer the edges, the more there are.
double edgeShare(const Image& image) {
    int partial = 0, solid = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            int red = pixelAt(image, x, y).r;
            if (red >= 250)
                ++solid;
            else if (red > 5)
                ++partial;
        }
    }
    return solid == 0 ? 1e9 : static_cast<double>(partial) / solid;
}

TEST_F(LabelRenderTest, OnALargeWindowTheTextIsSetAtTwiceThePixelsAndStaysSharp) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no test font at " << kFont;
    TempResources folder;
    folder.copyFrom(kFont, "DejaVuSans.ttf");
    auto drawn = [&](float contentScale, Size* size, int* pixelScale) {
        TextureCache::instance().setContentScale(contentScale);
        auto label = Label::create("98.6°F", "DejaVuSans.ttf", 24);
        label->setPosition(150, 50);
        label->setScale(2);
        label->setTextColor({255, 255, 255});
        *size = label->contentSize();
        *pixelScale = label->textTexture()->pixelScale();
        EXPECT_EQ(label->textTexture()->pixelSize().width, size->width * static_cast<float>(*pixelScale));
        Image image = renderNode(label, {300, 100});
        TextureCache::instance().setContentScale(1);
        return image;
    };
    Size atOne, atTwo;
    int oneScale = 0, twoScale = 0;
    Image stretched = drawn(1, &atOne, &oneScale);
    Image sharp = drawn(2048.0f / 1136.0f, &atTwo, &twoScale);
    EXPECT_EQ(oneScale, 1);
    EXPECT_EQ(twoScale, 2);
    EXPECT_EQ(atTwo, atOne) << "the box the layout sees is the same";
    EXPECT_LT(edgeShare(sharp), 0.75 * edgeShare(stretched))
        << "at 1x " << edgeShare(stretched) << ", at 2x " << edgeShare(sharp);
}

}  // namespace
}  // namespace cradle::testing
