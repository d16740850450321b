// A free run (no script given at the start) asks for a script after each frame, as the
// page's script call does: each one is played at once from the frame it came in, a failed
// line is reported and the game goes on, and the run still ends once, at its limit.
#include "app/session.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/headless_runner.hpp"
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

}  // namespace
}  // namespace cradle::app
