// Every shipped picture decodes through the game's decoder to exactly the pixels libpng
// gives, whichever way the decoder takes for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/resources/image.hpp"

namespace fs = std::filesystem;

namespace {

// Gives the same bytes of each shipped picture to decodePng and to decodePngWithLibpng, then
// compares sizes and pixels, with the second result as the yardstick.
TEST(ShippedPictures, DecodeToExactlyWhatLibpngGives) {
    const fs::path resources = fs::path(CRADLE_TEST_SOURCE_DIR) / "resources";
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(resources)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto decoded = cradle::decodePng(bytes);
        auto reference = cradle::decodePngWithLibpng(bytes);
        // Both results are asserted before they are dereferenced below.
        ASSERT_TRUE(reference) << entry.path().filename();
        ASSERT_TRUE(decoded) << entry.path().filename();
        EXPECT_EQ(decoded->width, reference->width) << entry.path().filename();
        EXPECT_EQ(decoded->height, reference->height) << entry.path().filename();
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole pixel buffers.
        EXPECT_TRUE(decoded->rgba == reference->rgba) << entry.path().filename();
        ++pictures;
    }
    // Without this, a folder holding no pictures would pass.
    EXPECT_GT(pictures, 0) << "no pictures in " << resources;
}

}  // namespace
