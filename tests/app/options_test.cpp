/*
 * Checks how the command line is turned into either a filled Options or an OptionsError, without
 * starting a run. Both outcomes come back in one variant, so each test first asserts which
 * alternative it holds and then looks inside. Tables of arguments cover the accepted spellings and
 * the exact wording of the refusals. The last test holds the usage text to the list of options, so
 * a new option needs a row in the tables and an entry there.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace cradle::app {
namespace {

// Taking a vector lets the tests pass a braced list. The views point at string literals, which
// outlive the parsed result.
ParsedOptions parse(std::vector<std::string_view> args) {
    return parseOptions(args);
}

// An option that was not given must stay distinguishable from one given with a plain value:
// window, seed and time limit are empty, not zero. The child is the exception, with 1, the boy, as
// its default.
TEST(Options, NoArgumentsIsTheWindowAtTheLevelMenu) {
    auto parsed = parse({});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& options = std::get<Options>(parsed);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.window);
    EXPECT_TRUE(options.script.empty());
    EXPECT_TRUE(options.screen.empty());
    EXPECT_FALSE(options.randomSeed);
    EXPECT_FALSE(options.maxSeconds);
    EXPECT_EQ(options.childIndex, 1);
}

// Each row pairs arguments with a predicate on the result, so fields of different types share one
// table. Values are tried both as a separate argument and after an equals sign, and seed 0 has its
// own row because it must count as a seed that was given.
TEST(Options, EachOptionSetsItsField) {
    struct Case {
        std::vector<std::string_view> args;
        std::function<bool(const Options&)> holds;
        const char* what;
    };
    const Case cases[] = {
        {{"--headless"}, [](const Options& o) { return o.headless; }, "headless"},
        {{"--window", "720x1280"},
         [](const Options& o) {
             // The window is optional, so its presence is tested before its size is read.
             return o.window && o.window->width == 720 && o.window->height == 1280;
         },
         "window"},
        {{"--window=360x640"},
         [](const Options& o) {
             return o.window && o.window->width == 360 && o.window->height == 640;
         },
         "window with ="},
        {{"--script", "demo.script"},
         [](const Options& o) { return o.script == "demo.script"; },
         "script"},
        {{"--script", "-"}, [](const Options& o) { return o.script == "-"; }, "script from stdin"},
        {{"--trace", "-"}, [](const Options& o) { return o.trace == "-"; }, "trace to stdout"},
        {{"--shots", "out/"}, [](const Options& o) { return o.shots == "out/"; }, "shots"},
        {{"--screen", "Baby_DressUp_Screen"},
         [](const Options& o) { return o.screen == "Baby_DressUp_Screen"; },
         "screen"},
        {{"--settings", "s.txt"},
         [](const Options& o) { return o.settings == "s.txt"; },
         "settings"},
        {{"--resources", "res"},
         [](const Options& o) { return o.resources == "res"; },
         "resources"},
        {{"--random-seed", "42"}, [](const Options& o) { return o.randomSeed == 42u; }, "seed"},
        {{"--random-seed", "0"}, [](const Options& o) { return o.randomSeed == 0u; }, "seed 0"},
        {{"--autoplay"}, [](const Options& o) { return o.autoplay; }, "autoplay"},
        {{"--monkey", "250"}, [](const Options& o) { return o.monkey == 250; }, "monkey"},
        {{"--max-seconds", "2.5"},
         [](const Options& o) { return o.maxSeconds == 2.5; },
         "max seconds"},
        {{"--child", "girl"}, [](const Options& o) { return o.childIndex == 2; }, "child girl"},
        {{"--child=boy"}, [](const Options& o) { return o.childIndex == 1; }, "child boy"},
        {{"--help"}, [](const Options& o) { return o.help; }, "help"},
        {{"-h"}, [](const Options& o) { return o.help; }, "-h is --help"},
        {{"--quiet"}, [](const Options& o) { return o.quiet; }, "quiet"},
        {{"--version"}, [](const Options& o) { return o.version; }, "version"},
        {{"--headless", "--script", "a", "--trace", "b", "--shots", "c"},
         [](const Options& o) {
             return o.headless && o.script == "a" && o.trace == "b" && o.shots == "c";
         },
         "several together"},
    };
    for (const auto& c : cases) {
        auto parsed = parse(c.args);
        // The streamed message is evaluated only when the assertion fails, which is when the
        // variant does hold an OptionsError, so this std::get cannot throw on a row that passes.
        ASSERT_TRUE(std::holds_alternative<Options>(parsed))
            << c.what << ": " << std::get<OptionsError>(parsed).message;
        EXPECT_TRUE(c.holds(std::get<Options>(parsed))) << c.what;
    }
}

// The rows fix where one kind of error ends and the next begins. An unknown name with two dashes
// is an unknown option, while -x is an unexpected argument. A following --headless is not
// swallowed as the value of --trace, yet -1 and -5x100 do reach the value check and are quoted
// back. Since -h and --help are one option, giving both is a repeat.
TEST(Options, BadOptionsAreErrorsThatNameTheOption) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--windw", "1x1"}, "unknown option '--windw'"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"-h", "--help"}, "option '--help' is given twice"},
        {{"demo.script"}, "unexpected argument 'demo.script'"},
        {{"--window", "720"}, "option '--window' takes a size such as 640x1136 (got '720')"},
        {{"--window", "0x100"}, "option '--window' takes a size such as 640x1136 (got '0x100')"},
        {{"--window", "-5x100"}, "option '--window' takes a size such as 640x1136 (got '-5x100')"},
        {{"--window", "100x100000"},
         "option '--window' takes a size such as 640x1136 (got '100x100000')"},
        {{"--script"}, "option '--script' needs a value: --script FILE"},
        {{"--trace", "--headless"}, "option '--trace' needs a value: --trace FILE"},
        {{"--script="}, "option '--script' needs a value that is not empty (got '')"},
        {{"--random-seed", "-1"},
         "option '--random-seed' takes a whole number of 0 or more (got '-1')"},
        {{"--random-seed", "seven"},
         "option '--random-seed' takes a whole number of 0 or more (got 'seven')"},
        {{"--max-seconds", "0"},
         "option '--max-seconds' takes a number of seconds greater than 0 (got '0')"},
        {{"--max-seconds", "inf"},
         "option '--max-seconds' takes a number of seconds greater than 0 (got 'inf')"},
        {{"--max-seconds", "3s"},
         "option '--max-seconds' takes a number of seconds greater than 0 (got '3s')"},
        {{"--monkey", "0"},
         "option '--monkey' takes a whole number of touches from 1 to 1000000000 (got '0')"},
        {{"--headless=yes"}, "option '--headless' takes no value"},
        {{"--child", "Girl"}, "option '--child' takes boy or girl (got 'Girl')"},
        {{"--child", "2"}, "option '--child' takes boy or girl (got '2')"},
        {{"--child"}, "option '--child' needs a value: --child boy|girl"},
        {{"--trace", "a", "--trace", "b"}, "option '--trace' is given twice"},
    };
    for (const auto& c : cases) {
        auto parsed = parse(c.args);
        ASSERT_TRUE(std::holds_alternative<OptionsError>(parsed)) << c.message;
        // The whole message is compared, so any rewording has to be made here too. It has no
        // "cradle: " in front and no hint about --help; those appear only in what a run prints.
        EXPECT_EQ(std::get<OptionsError>(parsed).message, c.message);
    }
}

// The names are searched together with their value placeholders, so changing FILE or WxH in the
// usage text fails here as well.
TEST(Options, UsageListsEveryOption) {
    const std::string usage = usageText();
    for (const char* name :
         {"--headless", "--window WxH", "--script FILE", "--trace FILE", "--shots DIR",
          "--screen NAME", "--settings FILE", "--resources DIR", "--random-seed N", "--autoplay",
          "--monkey N", "--child boy|girl", "--max-seconds S", "--quiet", "--help", "-h",
          "--version"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    EXPECT_EQ(versionText().rfind("cradle ", 0), 0u);
}

}  // namespace
}  // namespace cradle::app
