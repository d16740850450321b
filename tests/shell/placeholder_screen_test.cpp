#include "shell/placeholder_screen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/resources/image.hpp"
#include "shell/level_screen.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace cradle::shell_test {
namespace {

// WCAG's relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(int red, int green, int blue) {
    auto linear = [](int channel) {
        double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The real background picture and font, so the colours and sizes are checked against what
// a player sees.
class PlaceholderScreenTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        resources::setRoot(std::filesystem::path(CRADLE_TEST_SOURCE_DIR) / "resources");
        std::ifstream file(resources::root() / "Back_bg.png", std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
        background = decodePng(bytes);
        ASSERT_TRUE(background) << "resources/Back_bg.png";
    }

    // The background's luminance under a window point, the picture stretched over the window.
    double backgroundLuminanceAt(Vec2 point, Size window) const {
        int x = std::clamp(static_cast<int>(point.x / window.width * background->width), 0,
                           background->width - 1);
        // Window points count up from the bottom, picture rows down from the top.
        int y = std::clamp(static_cast<int>((1 - point.y / window.height) * background->height),
                           0, background->height - 1);
        size_t at = (static_cast<size_t>(y) * background->width + x) * 4;
        return luminance(background->rgba[at], background->rgba[at + 1], background->rgba[at + 2]);
    }

    std::optional<Image> background;
};

TEST_F(PlaceholderScreenTest, SaysPlainlyThatTheActivityIsComingInLargeReadableType) {
    for (Size window : {Size{640, 1136}, Size{720, 1600}, Size{768, 1024}}) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        start(window);
        auto screen = PlaceholderScreen::create("MomEating_Screen");
        ASSERT_NE(screen, nullptr);
        const auto& lines = screen->lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]->string(), "Coming soon!");
        EXPECT_EQ(lines[1]->string(), "Mum's meal");
        EXPECT_EQ(lines[2]->string(), "Tap the arrow to go back");

        Rect back = screen->backButton->boundingBox();
        for (size_t i = 0; i < lines.size(); ++i) {
            const Label& line = *lines[i];
            SCOPED_TRACE(line.string());
            Rect box = line.boundingBox();
            // Whole on screen, clear of the back button, and above the next line.
            EXPECT_GT(box.size.width, 0);
            EXPECT_GE(box.minX(), 0);
            EXPECT_LE(box.maxX(), window.width);
            EXPECT_FALSE(box.intersectsRect(back));
            if (i + 1 < lines.size()) {
                EXPECT_GE(box.minY(), lines[i + 1]->boundingBox().maxY());
            }
            // At least 30 design points high, and light on the dark background with the
            // contrast asked of body text (4.5:1).
            EXPECT_GE(line.fontSize(), 30 * screen->minFactor);
            Color3B colour = line.color();
            double text = luminance(colour.r, colour.g, colour.b);
            EXPECT_GE(contrast(text, backgroundLuminanceAt(line.position(), window)), 4.5);
        }
    }
}

// A screen class name reads like a fault; each activity is named as a player says it.
TEST_F(PlaceholderScreenTest, EveryActivityIsNamedInWordsNotByItsClass) {
    start();
    for (const std::string& className : kActivityScreens) {
        auto screen = PlaceholderScreen::create(className);
        ASSERT_NE(screen, nullptr) << className;
        const std::string& name = screen->lines().at(1)->string();
        EXPECT_NE(name, className);
        EXPECT_EQ(name.find('_'), std::string::npos) << className << ": " << name;
        // Whole on the design canvas, the narrowest window in points.
        Rect box = screen->lines().at(1)->boundingBox();
        EXPECT_GE(box.minX(), 0) << name;
        EXPECT_LE(box.maxX(), 640) << name;
    }
    EXPECT_EQ(PlaceholderScreen::activityName("Nap_Screen"), "Nap_Screen");
}

TEST_F(PlaceholderScreenTest, TheBackButtonLeadsToTheLevelMenu) {
    start();
    SceneManager::OnBabyBath_Screen();
    harness->frame();
    auto screen = runningScreen<PlaceholderScreen>();
    ASSERT_NE(screen, nullptr);
    tapOn(*screen->backButton);
    harness->frame();
    harness->frame();
    EXPECT_NE(runningScreen<LevelScreen>(), nullptr);
}

}  // namespace
}  // namespace cradle::shell_test
