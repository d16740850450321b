// Screenshots of the running scene: a PNG of the window, upright, written whole.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/resources/image.hpp"
#include "tests/render/render_fixture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle::testing {
namespace {

using ScreenshotTest = RenderTest;

// Runs a scene on the shared Director, has renderScreenshot write it to a temporary folder, and
// inspects the file or the error text. The success test decodes the file with readPng and samples
// it through fromTop, which counts rows the way the file stores them. Both tests set the window
// size before running the scene and reset the Director at each end, because it is one instance for
// the whole process.
std::optional<Image> readPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return decodePng(bytes);
}

// Reads the PNG's pixel at column x, row y counted from the top of the file.
Color4B fromTop(const Image& image, int x, int y) {
    // Undoes pixelAt's bottom-up counting: in a picture 96 high, y = 92 becomes 3, which pixelAt
    // turns back into stored row 92.
    return pixelAt(image, x, image.height - 1 - y);
}

TEST_F(ScreenshotTest, TheRunningSceneIsWrittenUprightAtTheWindowSize) {
    Director& director = Director::instance();
    // Clears whatever an earlier test left, including one that stopped at a failed ASSERT before
    // its closing reset.
    director.reset();
    director.setWinSize({64, 96});
    auto scene = Scene::create();
    // Red in the bottom-left corner of the window, blue in the top-right one.
    auto bottomLeft = Sprite::createWithTexture(solidTexture(16, 16, {255, 0, 0, 255}));
    bottomLeft->setAnchorPoint({0, 0});
    scene->addChild(bottomLeft);
    auto topRight = Sprite::createWithTexture(solidTexture(16, 16, {0, 0, 255, 255}));
    topRight->setAnchorPoint({1, 1});
    // With its top-right corner anchored here, the sprite covers columns 48..63 and the top 16
    // rows.
    topRight->setPosition(64, 96);
    scene->addChild(topRight);
    director.runWithScene(scene);

    TempFolder folder;
    std::filesystem::path file = folder / "shots" / "first.png";
    std::string error;
    ASSERT_TRUE(renderScreenshot(director, file, &error)) << error;
    director.reset();

    auto image = readPng(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 96);
    // Row 92 lies in the bottom 16 rows, 80..95. An upside-down file would be black here, since
    // the blue square would sit at the right.
    EXPECT_TRUE(colorNear(fromTop(*image, 4, 92), {255, 0, 0, 255})) << "red at the bottom";
    EXPECT_TRUE(colorNear(fromTop(*image, 60, 4), {0, 0, 255, 255})) << "blue at the top";
    EXPECT_TRUE(colorNear(fromTop(*image, 32, 48), {0, 0, 0, 255})) << "opaque black elsewhere";
    EXPECT_FALSE(std::filesystem::exists(folder / "shots" / "first.png.partial"));
}

TEST_F(ScreenshotTest, AShotThatCannotBeWrittenSaysWhereAndWhy) {
    Director& director = Director::instance();
    director.reset();
    director.setWinSize({8, 8});
    director.runWithScene(Scene::create());
    TempFolder folder;
    // A plain file takes the folder's name, so nothing can be created beneath it.
    folder.writeFile("taken", "a file, not a folder");
    std::string error;
    EXPECT_FALSE(renderScreenshot(director, folder / "taken" / "shot.png", &error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
    director.reset();
}

}  // namespace
}  // namespace cradle::testing
