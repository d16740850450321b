/*
 * Checks how parseScript turns text into commands, without playing any. The result holds either a
 * Script or a ScriptError: tests of good text go through parseOk and look at the commands, while
 * those of bad text look at the error. Messages are compared whole, usage text included, so a
 * change of wording in the parser has to be made here too.
 */
#include "app/script.hpp"

#include <gtest/gtest.h>

namespace cradle::app {
namespace {

using Kind = ScriptCommand::Kind;

// An error is recorded as a failure but does not end the test: the caller gets an empty Script and
// goes on.
Script parseOk(std::string_view text) {
    auto parsed = parseScript(text, "test.script");
    if (auto* error = std::get_if<ScriptError>(&parsed)) ADD_FAILURE() << error->message;
    return std::holds_alternative<Script>(parsed) ? std::get<Script>(parsed) : Script{};
}

TEST(Script, EveryCommandParsesWithItsArgumentsAndDefaults) {
    // The defaults are what the parser must leave in fields that a command does not use, so a row
    // gives values only as far as its last one that differs.
    struct Case {
        const char* line;
        Kind kind;
        // Commands with a single point keep it in from; drag and rub also fill to.
        Vec2 from{}, to{};
        int finger = 0;
        int passes = 0;
        double seconds = 0;
        const char* file = "";
    };
    // The short forms pin the parser's defaults: finger 0, 0.5 s for a drag and 0.3 s for a pass
    // of a rub. The two shot rows show that the ending matches in either case and that the name
    // keeps its spelling.
    const Case cases[] = {
        {"wait 1.5", Kind::Wait, {}, {}, 0, 0, 1.5},
        {"wait 0", Kind::Wait, {}, {}, 0, 0, 0},
        {"tap 465 170", Kind::Tap, {465, 170}},
        {"down 10.5 -20", Kind::Down, {10.5f, -20}},
        {"down 1 2 1", Kind::Down, {1, 2}, {}, 1},
        {"move 3 4 2", Kind::Move, {3, 4}, {}, 2},
        {"up 5 6", Kind::Up, {5, 6}},
        {"cancel 7 8 3", Kind::Cancel, {7, 8}, {}, 3},
        {"drag 1 2 3 4", Kind::Drag, {1, 2}, {3, 4}, 0, 0, 0.5},
        {"drag 1 2 3 4 1.25", Kind::Drag, {1, 2}, {3, 4}, 0, 0, 1.25},
        {"rub 1 2 3 4 5", Kind::Rub, {1, 2}, {3, 4}, 0, 5, 0.3},
        {"rub 1 2 3 4 2 0.5", Kind::Rub, {1, 2}, {3, 4}, 0, 2, 0.5},
        {"key back", Kind::BackKey},
        {"background", Kind::Background},
        {"foreground", Kind::Foreground},
        {"shot menu.png", Kind::Shot, {}, {}, 0, 0, 0, "menu.png"},
        {"shot Menu.PNG", Kind::Shot, {}, {}, 0, 0, 0, "Menu.PNG"},
    };
    for (const auto& c : cases) {
        Script script = parseOk(c.line);
        // Stops the test before commands[0] is read, as the Script is empty after a parse error.
        ASSERT_EQ(script.commands.size(), 1u) << c.line;
        const ScriptCommand& command = script.commands[0];
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.from, c.from) << c.line;
        EXPECT_EQ(command.to, c.to) << c.line;
        EXPECT_EQ(command.finger, c.finger) << c.line;
        EXPECT_EQ(command.passes, c.passes) << c.line;
        EXPECT_DOUBLE_EQ(command.seconds, c.seconds) << c.line;
        EXPECT_EQ(command.file, c.file) << c.line;
        EXPECT_EQ(command.line, 1) << c.line;
    }
}

TEST(Script, CommentsBlankLinesAndLineEndingsAreSkippedAndLinesCounted) {
    Script script = parseOk(
        "# a demo\n"
        "\n"
        "   wait 1   # settle\r\n"
        "\ttap\t1\t2\n"
        "#tap 9 9\n"
        "key back");
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].kind, Kind::Wait);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].kind, Kind::Tap);
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[2].kind, Kind::BackKey);
    EXPECT_EQ(script.commands[2].line, 6);
    // The name is the one handed to parseScript, and the form is the same as at the start of an
    // error message.
    EXPECT_EQ(locationOf(script, script.commands[2]), "test.script:6");
    // A script without commands is valid, not an error.
    EXPECT_TRUE(parseOk("").commands.empty());
    EXPECT_TRUE(parseOk("\n# only a comment\n\n").commands.empty());
}

TEST(Script, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The hex escape ends at the 'w' because that is no hex digit. A command starting with a
    // letter from a to f would be read as part of the escape and need a split literal.
    Script script = parseOk("\xEF\xBB\xBFwait 1\ntap 1 2\n");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].kind, Kind::Wait);
    EXPECT_EQ(script.commands[0].line, 1);
    // Anywhere else it is an unknown word, as any stray bytes are.
    EXPECT_TRUE(std::holds_alternative<ScriptError>(parseScript("wait 1\n\xEF\xBB\xBFwait 1", "t")));
}

TEST(Script, LongRubsUpToADayAreAccepted) {
    // 288000 x 0.3 s is exactly 86400 s, so the limit itself is allowed. A pass of 0 s is accepted
    // too, but not with any count: the table of bad lines has 2147483647 such passes refused.
    Script script = parseOk("rub 1 2 3 4 288000 0.3\nrub 1 2 3 4 1000 0\n");
    EXPECT_EQ(script.commands[0].passes, 288000);
    EXPECT_EQ(script.commands[1].passes, 1000);
}

// A message gives the script's name and line, then the command, the problem and the usage in
// brackets. An unknown command has no usage to show, so its message ends after the word.
TEST(Script, BadLinesAreErrorsThatNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The number rows cover different traps. A NaN compares false with both limits, so a range
    // check alone could let it through; '2y' starts with a number but must be one to its end;
    // -3e38 still fits a float and is refused by the range. With two bad values, as in 'tap 1e308
    // 1e308', the first is named. In 'rub 1 1 2 2 20 86400' each value is within its own limit and
    // only the product is too long.
    const Case cases[] = {
        {"wait 1\n\ntapp 1 2", "test.script:3: unknown command 'tapp'"},
        {"Tap 1 2", "test.script:1: unknown command 'Tap'"},
        {"tap 1", "test.script:1: tap: takes 2 arguments, got 1 (tap X Y)"},
        {"tap 1 2 3", "test.script:1: tap: takes 2 arguments, got 3 (tap X Y)"},
        {"wait", "test.script:1: wait: takes 1 argument, got 0 (wait S)"},
        {"down 1 2 3 4", "test.script:1: down: takes 2 to 3 arguments, got 4 (down X Y [ID])"},
        {"background now", "test.script:1: background: takes 0 arguments, got 1 (background)"},
        {"wait soon", "test.script:1: wait: the seconds must be a number, not 'soon' (wait S)"},
        {"wait -1", "test.script:1: wait: the seconds must be from 0 to 86400, not '-1' (wait S)"},
        {"wait nan", "test.script:1: wait: the seconds must be a number, not 'nan' (wait S)"},
        {"tap x 2", "test.script:1: tap: X must be a number, not 'x' (tap X Y)"},
        {"tap 1 2y", "test.script:1: tap: Y must be a number, not '2y' (tap X Y)"},
        {"up 1 2 -1",
         "test.script:1: up: the finger ID must be a whole number of 0 or more, not '-1' (up X Y "
         "[ID])"},
        {"move 1 2 1.5",
         "test.script:1: move: the finger ID must be a whole number of 0 or more, not '1.5' (move "
         "X Y [ID])"},
        {"drag 1 2 3 4 -0.5",
         "test.script:1: drag: the seconds must be from 0 to 86400, not '-0.5' (drag X1 Y1 X2 Y2 "
         "[S])"},
        {"rub 1 2 3 4 0",
         "test.script:1: rub: the number of passes must be a whole number of 1 or more, not '0' "
         "(rub X1 Y1 X2 Y2 N [S])"},
        {"tap 1e308 1e308",
         "test.script:1: tap: X must be from -1000000 to 1000000, not '1e308' (tap X Y)"},
        {"drag 0 0 0 -3e38",
         "test.script:1: drag: Y must be from -1000000 to 1000000, not '-3e38' (drag X1 Y1 X2 Y2 "
         "[S])"},
        {"rub 1 2 3 4 2147483647 0",
         "test.script:1: rub: the passes times their seconds must be a day (86400 s) at most (rub "
         "X1 Y1 X2 Y2 N [S])"},
        {"rub 1 1 2 2 20 86400",
         "test.script:1: rub: the passes times their seconds must be a day (86400 s) at most (rub "
         "X1 Y1 X2 Y2 N [S])"},
        {"key home", "test.script:1: key: unknown key 'home'; the key is 'back' (key back)"},
        {"shot menu",
         "test.script:1: shot: takes a file name ending in .png, without folders, not 'menu' (shot "
         "NAME.png)"},
        {"shot ../menu.png",
         "test.script:1: shot: takes a file name ending in .png, without folders, not "
         "'../menu.png' (shot NAME.png)"},
        {"shot a/b.png",
         "test.script:1: shot: takes a file name ending in .png, without folders, not 'a/b.png' "
         "(shot NAME.png)"},
        {"shot .png",
         "test.script:1: shot: takes a file name ending in .png, without folders, not '.png' (shot "
         "NAME.png)"},
    };
    for (const auto& c : cases) {
        auto parsed = parseScript(c.text, "test.script");
        // Must stop the test if a bad line is accepted, since std::get below would throw on a
        // Script.
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << c.text;
        EXPECT_EQ(std::get<ScriptError>(parsed).message, c.message);
    }
}

TEST(Script, TheFirstBadLineIsReported) {
    auto parsed = parseScript("wait 1\nwat 2\ntapp 1 2\n", "demo.script");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
    EXPECT_EQ(std::get<ScriptError>(parsed).message, "demo.script:2: unknown command 'wat'");
}

}  // namespace
}  // namespace cradle::app
