// A free run (no script given at the start) asks for a script after each frame, as the
// page's script call does: each one is played at once from the frame it came in, a failed
// line is reported and the game goes on, and the run still ends once, at its limit.
#include "app/session.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/headless_runner.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/texture.hpp"
#include "engine/settings/settings.hpp"
#include "screens/screens.hpp"
#include "tests/app/app_test_support.hpp"

namespace cradle::app {
namespace {

using testing::countOf;
using testing::traceLines;

Script parsed(const std::string& text) {
    ParsedScript script = parseScript(text, "page");
    EXPECT_TRUE(std::holds_alternative<Script>(script));
    return std::get<Script>(std::move(script));
}

TEST(SessionScripts, ScriptsGivenDuringAFreeRunArePlayedWhenTheyCome) {
    registerScreens();
    Settings::instance().close();
    HeadlessPlatform platform(kHeadlessWindow);
    std::ostringstream trace, err;
    SessionSetup setup;
    setup.trace = &trace;
    setup.maxSeconds = 4;
    setup.shotsFolder = "/proc/no/such/folder";
    int asked = 0;
    setup.nextScript = [&]() -> std::optional<Script> {
        ++asked;
        // After half a second of the menu: the bedtime's button, then a second on it.
        if (asked == 30) return parsed("tap 465 170\nwait 1\n");
        // A shot that cannot be written: reported, and the game goes on.
        if (asked == 120) return parsed("shot away.png\nwait 0.5\n");
        return std::nullopt;
    };

    EXPECT_EQ(runSession(platform, setup, err), 0);
    auto lines = traceLines(trace.str());
    std::vector<std::string> scenes;
    long long bedtimeFrame = -1;
    for (const auto& line : lines) {
        if (line.ev != "scene") continue;
        scenes.push_back(line.text("name"));
        if (line.text("name") == "Baby_Sleeping_Screen") bedtimeFrame = line.f;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"LevelScreen", "Baby_Sleeping_Screen"}));
    // Asked after frame 30: the tap is delivered in frame 31, the new screen runs from 32.
    EXPECT_EQ(bedtimeFrame, 32);
    EXPECT_NE(err.str().find("shot away.png"), std::string::npos) << err.str();
    EXPECT_EQ(countOf(lines, "end"), 1u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(lines.back().t, 4.0, 1.0 / 60);
    // Every frame of the free run asked once (the scripts' own frames do not ask).
    EXPECT_GT(asked, 120);
    EXPECT_LT(asked, 4 * 60);
}

// The window's size decides which pictures a run reads: a tablet-sized window the @2x files,
// the design size the 1x files alone; afterwards the process is back at one pixel per point.
TEST(SessionContentScale, ATabletWindowReadsTheHighResolutionPicturesForItsRunOnly) {
    registerScreens();
    Settings::instance().close();
    struct Case {
        WindowSize window;
        bool highResolution;
    };
    for (const Case& c : {Case{{1536, 2048}, true}, Case{kHeadlessWindow, false}, Case{{960, 1704}, true},
                          Case{{900, 1600}, false}}) {
        SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
        int highResolutionReads = 0, reads = 0;
        resources::setLookupObserver([&](std::string_view name) {
            if (name.size() > 4 && name.substr(name.size() - 4) == ".png") ++reads;
            if (name.find("@2x.png") != std::string_view::npos) ++highResolutionReads;
        });
        HeadlessPlatform platform(c.window);
        std::ostringstream err;
        SessionSetup setup;
        setup.screen = "Baby_Sleeping_Screen";
        setup.script = parsed("wait 0.5\n");
        EXPECT_EQ(runSession(platform, setup, err), 0) << err.str();
        resources::setLookupObserver(nullptr);
        EXPECT_GT(reads, 10);
        if (c.highResolution)
            EXPECT_GT(highResolutionReads, 10);
        else
            EXPECT_EQ(highResolutionReads, 0);
        EXPECT_EQ(TextureCache::instance().pictureScale(), 1);
        TextureCache::instance().purgeAll();
        TextureCache::instance().releaseKept();
    }
}

}  // namespace
}  // namespace cradle::app
