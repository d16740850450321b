/*
 * Turns script text into a list of commands, line by line, and stops at the first error, so a
 * script with one bad line yields no commands at all. For each line parseScript() finds the
 * command in kCommands and checks the number of arguments; only then does readArguments() convert
 * them through an Arguments object. That order is needed because Arguments indexes its words
 * without a bounds check. Arguments remembers its first failure instead of returning it, and
 * parseScript() looks at it once, after the whole line is read.
 */
#include "app/script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>

namespace cradle::app {
namespace {

using Kind = ScriptCommand::Kind;

// The longest duration a command takes: a day of game time keeps frame counts in range.
constexpr double kLongestSeconds = 24 * 60 * 60;
// A rub pass lasts two frames at least, whatever its seconds say.
constexpr double kShortestPassSeconds = 2.0 / 60.0;
// Coordinates are window points; far beyond any window they can only be a mistake, and
// they must stay finite through the arithmetic of a drag.
constexpr double kFarthestPoint = 1.0e6;

// Optional arguments come last, so the number of words alone tells which were given.
struct Syntax {
    const char* name;
    Kind kind;
    const char* usage;  // shown when the arguments are wrong
    size_t fewest, most;
};

// A new command needs a row here and a case in readArguments(). `fewest` must cover each index
// that case reads without asking count(): rub reads indexes 0 to 4, hence 5.
constexpr Syntax kCommands[] = {
    {"wait", Kind::Wait, "wait S", 1, 1},
    {"tap", Kind::Tap, "tap X Y", 2, 2},
    {"down", Kind::Down, "down X Y [ID]", 2, 3},
    {"move", Kind::Move, "move X Y [ID]", 2, 3},
    {"up", Kind::Up, "up X Y [ID]", 2, 3},
    {"cancel", Kind::Cancel, "cancel X Y [ID]", 2, 3},
    {"drag", Kind::Drag, "drag X1 Y1 X2 Y2 [S]", 4, 5},
    {"rub", Kind::Rub, "rub X1 Y1 X2 Y2 N [S]", 5, 6},
    {"key", Kind::BackKey, "key back", 1, 1},
    {"background", Kind::Background, "background", 0, 0},
    {"foreground", Kind::Foreground, "foreground", 0, 0},
    {"shot", Kind::Shot, "shot NAME.png", 1, 1},
};

// The words are views into the line, not copies. Runs of blanks separate once: "tap  10   20 "
// gives three words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Nothing is left to add when the line ends in blanks.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Reads the arguments of one command; the first problem found is kept in `error`.
class Arguments {
  public:
    // Keeps a reference and views, so the table row and the script text must outlive the object.
    Arguments(const Syntax& syntax, std::span<const std::string_view> words)
        : syntax_(syntax), words_(words) {}

    size_t count() const { return words_.size(); }
    const std::string& error() const { return error_; }

    // The whole word must be a number: "12px" is refused, "1e3" is 1000. from_chars also reads
    // "inf" and "nan", which the finite test turns away. After a failure the returned value means
    // nothing, and callers go on until error() is checked.
    double number(size_t index, const char* what) {
        std::string_view word = words_[index];
        double value = 0;
        auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (failure != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
            fail(std::string(what) + " must be a number, not " + quoted(word));
        return value;
    }

    // The range is tested only while no error is kept, since after a failed number the value is
    // not meaningful.
    double seconds(size_t index) {
        double value = number(index, "the seconds");
        if (error_.empty() && (value < 0 || value > kLongestSeconds))
            fail("the seconds must be from 0 to " +
                 std::to_string(static_cast<int>(kLongestSeconds)) + ", not " +
                 quoted(words_[index]));
        return value;
    }

    // "2.5" stops at the point and is refused. So is 3000000000, which does not fit an int; it
    // gets the same message.
    int wholeNumber(size_t index, const char* what, int least) {
        std::string_view word = words_[index];
        int value = 0;
        auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (failure != std::errc() || end != word.data() + word.size() || value < least)
            fail(std::string(what) + " must be a whole number of " + std::to_string(least) +
                 " or more, not " + quoted(word));
        return value;
    }

    // X is read first, so when both are wrong the message names X.
    Vec2 point(size_t index) {
        float x = static_cast<float>(coordinate(index, "X"));
        float y = static_cast<float>(coordinate(index + 1, "Y"));
        return {x, y};
    }

    // Negative points are allowed, and both limits are included. The test is made in double,
    // before point() narrows the value to float.
    double coordinate(size_t index, const char* what) {
        double value = number(index, what);
        if (error_.empty() && std::abs(value) > kFarthestPoint)
            fail(std::string(what) + " must be from -1000000 to 1000000, not " +
                 quoted(words_[index]));
        return value;
    }

    std::string_view word(size_t index) const { return words_[index]; }

    void fail(const std::string& message) {
        if (error_.empty())
            error_ = std::string(syntax_.name) + ": " + message + " (" + syntax_.usage + ")";
    }

  private:
    const Syntax& syntax_;
    std::span<const std::string_view> words_;
    std::string error_;
};

// The name has to stay inside the shots folder, so both kinds of slash are refused on any system.
// More than four characters are required, so that something stands before the suffix; "A.PNG"
// passes, because case is ignored there.
bool isPlainPngName(std::string_view name) {
    if (name.size() <= 4 || name.front() == '.') return false;
    if (name.find_first_of("/\\") != std::string_view::npos) return false;
    std::string suffix(name.substr(name.size() - 4));
    // The cast matters: tolower() is undefined for a negative char, as bytes of non-English
    // letters can be.
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix == ".png";
}

// Fills `command` from the arguments; an error is left in `args`.
void readArguments(Arguments& args, ScriptCommand& command) {
    // An argument left out keeps the default that ScriptCommand gives it, such as the finger, or
    // takes the one written in its case.
    switch (command.kind) {
        case Kind::Wait:
            command.seconds = args.seconds(0);
            break;
        case Kind::Tap:
            command.from = args.point(0);
            break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel:
            command.from = args.point(0);
            if (args.count() > 2) command.finger = args.wholeNumber(2, "the finger ID", 0);
            break;
        case Kind::Drag:
            command.from = args.point(0);
            command.to = args.point(2);
            command.seconds = args.count() > 4 ? args.seconds(4) : 0.5;
            break;
        case Kind::Rub:
            command.from = args.point(0);
            command.to = args.point(2);
            command.passes = args.wholeNumber(4, "the number of passes", 1);
            // The seconds that follow are for one pass, not for the whole rub: 300000 passes of
            // 0.3 s make 90000 s and are refused. With 0 s each pass counts as 2/60 s, so 1000000
            // passes come to about 33333 s and are taken.
            command.seconds = args.count() > 5 ? args.seconds(5) : 0.3;
            // Bounded as a wait is: all the passes together last a day at most.
            if (args.error().empty() &&
                command.passes * std::max(command.seconds, kShortestPassSeconds) > kLongestSeconds)
                args.fail("the passes times their seconds must be a day (86400 s) at most");
            break;
        case Kind::BackKey:
            if (args.word(0) != "back")
                args.fail("unknown key " + quoted(args.word(0)) + "; the key is 'back'");
            break;
        case Kind::Background:
        case Kind::Foreground:
            break;
        case Kind::Shot:
            // Copied, because the word is only a view into the script text, which the command may
            // outlive.
            command.file = std::string(args.word(0));
            if (!isPlainPngName(command.file))
                args.fail("takes a file name ending in .png, without folders, not " +
                          quoted(command.file));
            break;
    }
}

}  // namespace

// `source` is not opened or checked; it only names the script in messages and in locationOf().
ParsedScript parseScript(std::string_view text, std::string_view source) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    Script script;
    script.source = std::string(source);
    int lineNumber = 0;
    size_t start = 0;
    // The `<=` lets an empty text, or the end after a final newline, pass once as an empty line,
    // which is skipped. When the last line has no newline, `end` is the text's size, so `start`
    // goes one past it and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // A '#' starts a comment even inside a word: "shot a#1.png" is read as "shot a" and
        // refused for its name.
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        // splitWords() does not treat a carriage return as a blank, so in a file with Windows line
        // ends "wait 1" would otherwise fail on its number.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        auto words = splitWords(line);
        if (words.empty()) continue;
        // Built only when an error is reported; blank and comment lines are counted too, so the
        // number matches an editor's.
        auto where = [&] { return script.source + ":" + std::to_string(lineNumber) + ": "; };

        const Syntax* syntax = nullptr;
        for (const auto& candidate : kCommands)
            if (words[0] == candidate.name) syntax = &candidate;
        if (!syntax) return ScriptError{where() + "unknown command " + quoted(words[0])};

        // There is at least one word here, so a command standing alone gives an empty span.
        std::span<const std::string_view> argumentWords(words.data() + 1, words.size() - 1);
        if (argumentWords.size() < syntax->fewest || argumentWords.size() > syntax->most) {
            // Gives "2" for tap and "4 to 5" for drag: "tap 5" is answered with "tap: takes 2
            // arguments, got 1 (tap X Y)".
            std::string expected =
                syntax->fewest == syntax->most
                    ? std::to_string(syntax->fewest)
                    : std::to_string(syntax->fewest) + " to " + std::to_string(syntax->most);
            return ScriptError{where() + syntax->name + ": takes " + expected + " argument" +
                               (syntax->most == 1 ? "" : "s") + ", got " +
                               std::to_string(argumentWords.size()) + " (" + syntax->usage + ")"};
        }

        ScriptCommand command{syntax->kind};
        command.line = lineNumber;
        Arguments args(*syntax, argumentWords);
        readArguments(args, command);
        if (!args.error().empty()) return ScriptError{where() + args.error()};
        script.commands.push_back(std::move(command));
        if (end == text.size()) break;
    }
    return script;
}

// Has the same form as the start of a parse error, so messages from parsing and from running a
// script point to a line alike.
std::string locationOf(const Script& script, const ScriptCommand& command) {
    return script.source + ":" + std::to_string(command.line);
}

}  // namespace cradle::app
