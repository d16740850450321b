// PNG writing: what is written reads back the same; failures say why and leave nothing.
#include "engine/platform/png_writer.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

// Checks writePng from two sides: one test writes a small image and decodes the file again, the
// other drives it into three failures and reads the messages. readFile supplies the raw bytes for
// both, to decodePng in the first and for a text comparison in the second. A file that cannot be
// opened yields an empty vector, so it shows up as a failed decode or a mismatch.
std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngWriterTest, PixelsReadBackAsWritten) {
    Image image;
    image.width = 5;
    image.height = 3;
    // i runs from 0 to 14, so no value leaves 0..255: the last pixel is 238, 129, 42, 31. Alpha
    // varies and never reaches zero, so a change to partly transparent pixels would show.
    for (int i = 0; i < image.width * image.height; ++i) {
        for (int v : {i * 17, 255 - i * 9, i * 3, 255 - i * 16})
            image.rgba.push_back(std::uint8_t(v));
    }
    TempFolder folder;
    std::string error;
    // The test makes neither folder, so writePng has to create both levels.
    ASSERT_TRUE(writePng(folder / "new" / "deeper" / "picture.png", image, &error)) << error;
    auto decoded = decodePng(readFile(folder / "new" / "deeper" / "picture.png"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->rgba, image.rgba);
}

TEST(PngWriterTest, FailuresSayWhyAndKeepTheOldFile) {
    TempFolder folder;
    folder.writeFile("old.png", "the old file");
    folder.writeFile("blocker", "a file where a folder should be");
    Image good;
    good.width = good.height = 1;
    good.rgba = {1, 2, 3, 4};
    Image wrongSize = good;
    // Leaves three bytes where a 1 x 1 picture needs four.
    wrongSize.rgba.pop_back();

    struct FailureCase {
        const char* name;
        std::filesystem::path file;
        Image image;
        const char* why;
    };
    // The first two cases aim at the existing file, which is what gives the check of its text
    // after the loop its meaning.
    const FailureCase cases[] = {
        {"empty picture", folder / "old.png", Image{}, "empty"},
        {"pixels do not match the size", folder / "old.png", wrongSize, "wrong size"},
        {"folder cannot be made", folder / "blocker" / "x.png", good, "folder"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that one case's message cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(writePng(c.file, c.image, &error));
        EXPECT_NE(error.find(c.file.filename().string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    auto old = readFile(folder / "old.png");
    EXPECT_EQ(std::string(old.begin(), old.end()), "the old file");
    EXPECT_FALSE(std::filesystem::exists(folder / "old.png.partial"));
}

}  // namespace
}  // namespace cradle::testing
