// Labels: the content size is the text's advance width (kerning included) by the font's
// line height, from FreeType's metrics; the text is UTF-8. FreeType is asked directly
// here, with code points written as such, to know what the sizes must be.
#include "engine/core/label.hpp"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/resources/texture.hpp"
#include "engine/testing/harness.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle {
namespace {

// An absolute path on the machine that runs the tests; where the font is not installed, the
// fixture skips them.
const std::filesystem::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kPixels = 32;

// The font as FreeType sees it, at the test's pixel size.
class FreeTypeFace {
public:
    FreeTypeFace() {
        // The face is opened only if the library started, and sized only if the face opened. After
        // a failure the pointers stay null, which the destructor checks; the measuring methods
        // need an open face. A width of 0 tells FreeType to use the same size as the height.
        if (FT_Init_FreeType(&library_) == 0 &&
            FT_New_Face(library_, kFont.c_str(), 0, &face_) == 0)
            FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(kPixels));
    }
    ~FreeTypeFace() {
        // The face goes before the library it came from, because closing the library also releases
        // the faces that are still open.
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    // Adds up advances plus the kerning between each character and the one before it, so the first
    // has none and an empty text gives 0. FreeType gives these in 64ths of a pixel, hence the
    // divisions.
    float width(std::u32string_view text) const {
        float total = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            FT_Load_Char(face_, text[i], FT_LOAD_DEFAULT);
            total += static_cast<float>(face_->glyph->advance.x) / 64;
            if (i > 0) {
                FT_Vector kerning{};
                // Kerning is looked up by glyph index, not by code point, so both characters are
                // converted first.
                FT_Get_Kerning(face_, FT_Get_Char_Index(face_, text[i - 1]),
                               FT_Get_Char_Index(face_, text[i]), FT_KERNING_DEFAULT, &kerning);
                total += static_cast<float>(kerning.x) / 64;
            }
        }
        return total;
    }
    float lineHeight() const {
        // The descender is negative, as it lies below the baseline, so subtracting it adds its
        // depth to the height.
        return static_cast<float>(face_->size->metrics.ascender - face_->size->metrics.descender) /
               64;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no test goes on to measure with a
        // face that never opened.
        if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no " << kFont << " on this machine";
        folder.copyFrom(kFont, "DejaVuSans.ttf");
    }
    Harness harness;
    testing::LogCapture warnings;
    testing::TempResources folder;
    FreeTypeFace face;
};

struct TextCase {
    const char* name;
    // The same text twice: as the bytes a label is given and as the code points FreeType is asked
    // for. The degree sign is two bytes but one character, so a label that measured byte by byte
    // would come out with a different width.
    std::string utf8;
    std::u32string codePoints;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelSizeTest : public LabelTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(LabelSizeTest, IsTheAdvanceWidthByTheLineHeight) {
    auto label = Label::create(GetParam().utf8, "DejaVuSans.ttf", kPixels);
    // Sizes are rounded up to whole pixels, so that a part of a pixel at the edge still has room.
    // The empty text has width 0 but keeps the full line height.
    EXPECT_EQ(label->contentSize().width, std::ceil(face.width(GetParam().codePoints)));
    EXPECT_EQ(label->contentSize().height, std::ceil(face.lineHeight()));
    EXPECT_GT(label->contentSize().height, kPixels);
    EXPECT_TRUE(warnings.warnings().empty());
}

// The literals are split before the F because a hexadecimal escape takes in every hex digit after
// it: written together, \xB0F would be read as one escape.
INSTANTIATE_TEST_SUITE_P(Texts, LabelSizeTest,
                         ::testing::Values(TextCase{"temperature",
                                                    "00.0\xC2\xB0"
                                                    "F",
                                                    U"00.0\u00B0F"},
                                           TextCase{"degreeAlone", "\xC2\xB0", U"\u00B0"},
                                           TextCase{"kernedPair", "AV", U"AV"},
                                           TextCase{"words", "Well done", U"Well done"},
                                           TextCase{"empty", "", U""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, ChangingTheTextChangesTheSizeAndThePicture) {
    auto label = Label::create("36.6", "DejaVuSans.ttf", kPixels);
    // A counted reference, not an alias of the label's own: it still holds the old texture after
    // the text changes. A new texture therefore cannot turn up at the same address and be taken
    // for the old one.
    const Ref<Texture> before = label->textTexture();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->size(), label->contentSize());
    label->setString(
        "100.4\xC2\xB0"
        "F");
    EXPECT_EQ(label->string(),
              "100.4\xC2\xB0"
              "F");
    EXPECT_EQ(label->contentSize().width, std::ceil(face.width(U"100.4\u00B0F")));
    const Ref<Texture>& after = label->textTexture();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->size(), label->contentSize());
}

TEST_F(LabelTest, ThePictureHasInkOnlyWhereTheTextIs) {
    auto label = Label::create("I", "DejaVuSans.ttf", kPixels);
    const Image& image = label->textTexture()->pixels();
    ASSERT_FALSE(image.empty());
    int inked = 0;
    // Four bytes a pixel with alpha last, so starting at 3 and stepping by 4 looks at alpha only.
    // The comparison adds 1 for each pixel that is not fully transparent.
    for (size_t p = 3; p < image.rgba.size(); p += 4) inked += image.rgba[p] > 0;
    // An upright stroke: some of the picture, far from all of it.
    EXPECT_GT(inked, 0);
    EXPECT_LT(inked, image.width * image.height);
}

TEST_F(LabelTest, AMissingFontGivesAnEmptyLabelReportedOnce) {
    // Fonts are kept for the whole run, so a repeated test needs a name not asked for yet.
    static int run = 0;
    std::string name = "NoSuchFont" + std::to_string(run++) + ".ttf";
    auto label = Label::create(
        "00.0\xC2\xB0"
        "F",
        name, kPixels);
    // Without a font even the height is 0, unlike an empty text in a font that was found. There is
    // no texture either, so code that draws a label has to allow for none.
    EXPECT_EQ(label->contentSize(), Size());
    EXPECT_FALSE(label->textTexture());
    // A new text makes the label need its font again. The size stays empty, and the counts below
    // show that no second report is made.
    label->setString("1");
    EXPECT_EQ(label->contentSize(), Size());
    auto missing = harness.eventsOf("missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].text("file"), name);
    EXPECT_EQ(warnings.countContaining(name), 1);
}

}  // namespace
}  // namespace cradle
