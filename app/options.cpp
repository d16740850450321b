/*
 * Parses the command line by looking each argument up in one table, optionTable(), whose rows
 * carry an option's name, help text and a function that stores its value. parseOptions() walks the
 * arguments, finds the row, settles where the value comes from and calls that function; the first
 * error abandons the parse, so a half-filled Options is never returned. usageText() prints the
 * same rows, so a new row is accepted and documented at once. A value's function returns only the
 * end of a sentence, and parseOptions() puts the option's name before it and the value after it.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/core/decimal.hpp"

#ifndef CRADLE_VERSION
// Used when the build defines no version. A definition from the build must be a string literal,
// since versionText() appends it to a std::string.
#define CRADLE_VERSION "unknown"
#endif

namespace cradle::app {
namespace {

// A value's error, or nothing when the value was taken.
using Apply = std::function<std::optional<std::string>(Options&, std::string_view)>;

// `apply` runs after parseOptions() has settled the value; for a flag it receives an empty one.
// `valueName` does double duty: it is printed in the help, and its being null makes `--name=VALUE`
// an error.
struct OptionRow {
    const char* name;
    const char* valueName;  // null: a flag without a value
    const char* help;
    Apply apply;
};

// The whole text must be digits: "12a" stops early at the 'a' and is refused, as are "-1", "+1"
// and " 1". A number too large for 64 bits gives an error code, not a wrapped value.
std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

// Infinity and NaN are refused here, so callers need to check only the range.
std::optional<double> parseNumber(std::string_view text) {
    std::optional<double> value = parseDecimal(text);
    if (!value || !std::isfinite(*value)) return {};
    return value;
}

// Splits at the first lower-case x: "640x1136" gives 640 and 1136. In "640x1136x2" the height
// would be "1136x2", which parseUnsigned() refuses.
std::optional<WindowSize> parseWindowSize(std::string_view text) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return {};
    auto width = parseUnsigned(text.substr(0, x));
    auto height = parseUnsigned(text.substr(x + 1));
    // Bounded so the sizes fit an int and a GL texture.
    constexpr std::uint64_t kLargest = 16384;
    // The limits are tested on the 64-bit values, before the casts to int, so a huge number cannot
    // be cut down into a plausible size.
    if (!width || !height || *width == 0 || *height == 0 || *width > kLargest || *height > kLargest)
        return {};
    return WindowSize{static_cast<int>(*width), static_cast<int>(*height)};
}

// Makes the setter for a string option. Empty text is refused because an empty field already means
// "not given": `--script=` would otherwise pass unnoticed as no script.
Apply text(std::string Options::*field) {
    return [field](Options& options, std::string_view value) -> std::optional<std::string> {
        if (value.empty()) return "needs a value that is not empty";
        options.*field = std::string(value);
        return {};
    };
}

// A flag can only be switched on; its default in Options must therefore be false.
Apply flag(bool Options::*field) {
    return [field](Options& options, std::string_view) -> std::optional<std::string> {
        options.*field = true;
        return {};
    };
}

// Built on the first call and constant from then on, so the row pointers findOption() hands out
// stay valid. The order of the rows is the order of the help.
const std::vector<OptionRow>& optionTable() {
    static const std::vector<OptionRow> rows = {
        {"--headless", nullptr, "no window; the clock runs as fast as the machine allows",
         flag(&Options::headless)},
        {"--window", "WxH", "window size in pixels (headless default 640x1136, the design canvas)",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             options.window = parseWindowSize(value);
             if (!options.window) return "takes a size such as 640x1136";
             return {};
         }},
        {"--script", "FILE", "run the script, then exit; - reads standard input",
         text(&Options::script)},
        {"--trace", "FILE", "write the event trace as JSON Lines; - is standard output",
         text(&Options::trace)},
        {"--shots", "DIR", "where shot commands write PNG screenshots (default: here)",
         text(&Options::shots)},
        {"--screen", "NAME", "after start-up, open this screen (a class name) instead of the menu",
         text(&Options::screen)},
        {"--settings", "FILE", "the settings store file (default: the user's config folder)",
         text(&Options::settings)},
        {"--resources", "DIR",
         "the resources folder (default: beside the binary or the source tree)",
         text(&Options::resources)},
        {"--random-seed", "N", "make both random sources deterministic",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             // Kept as an optional because 0 is a valid seed and must differ from no seed at all.
             options.randomSeed = parseUnsigned(value);
             if (!options.randomSeed) return "takes a whole number of 0 or more";
             return {};
         }},
        {"--autoplay", nullptr,
         "play the whole story by touches as a child would (meal to baby dress-up, then the "
         "bedtime), then exit",
         flag(&Options::autoplay)},
        {"--monkey", "N", "make N random touches on whatever screen runs (with --autoplay: mixed in)",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             // Parsed unsigned and bounded before the cast, so it fits a long long. Zero is
             // refused, which lets a caller take the mere presence of the value as a request for
             // touches.
             auto count = parseUnsigned(value);
             if (!count || *count < 1 || *count > 1000000000ull)
                 return "takes a whole number of touches from 1 to 1000000000";
             options.monkey = static_cast<long long>(*count);
             return {};
         }},
        {"--child", "boy|girl", "the baby chosen before the first screen (default: boy)",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             if (value == "boy")
                 options.childIndex = 1;
             else if (value == "girl")
                 options.childIndex = 2;
             else
                 return "takes boy or girl";
             return {};
         }},
        {"--max-seconds", "S", "end the run after S seconds of game time",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             options.maxSeconds = parseNumber(value);
             if (!options.maxSeconds || *options.maxSeconds <= 0)
                 return "takes a number of seconds greater than 0";
             return {};
         }},
        {"--quiet", nullptr, "no closing line on what a headless run did", flag(&Options::quiet)},
        {"--help", nullptr, "print the options and exit (also -h)", flag(&Options::help)},
        {"--version", nullptr, "print the version and exit", flag(&Options::version)},
    };
    return rows;
}

// Names match whole and by case: "--auto" does not find --autoplay.
const OptionRow* findOption(std::string_view name) {
    for (const auto& row : optionTable())
        if (name == row.name) return &row;
    return nullptr;
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

ParsedOptions parseOptions(std::span<const std::string_view> args) {
    Options options;
    std::set<std::string_view> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Must come before the test for "--", which would refuse "-h". From here on the two
        // spellings are one option, so giving both counts as giving it twice.
        if (arg == "-h") arg = "--help";
        if (!arg.starts_with("--")) return OptionsError{"unexpected argument " + quoted(arg)};
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' separates, so a value may contain others: `--trace=a=b` gives "a=b".
        if (size_t equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        const OptionRow* row = findOption(name);
        if (!row) return OptionsError{"unknown option " + quoted(name)};
        // Keyed by the table's name, so `--window=1x1 --window 2x2` is caught although the
        // arguments differ.
        if (!seen.insert(row->name).second)
            return OptionsError{"option " + quoted(name) + " is given twice"};

        std::string_view value;
        if (row->valueName) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                // Takes the next argument and steps past it. Only a leading "--" bars it, so "-"
                // works for standard input and "-5" reaches the option's own check. A value that
                // does begin with "--" has to be written with '='.
                value = args[++i];
            } else {
                return OptionsError{"option " + quoted(name) +
                                    " needs a value: " + std::string(name) + " " + row->valueName};
            }
        } else if (inlineValue) {
            return OptionsError{"option " + quoted(name) + " takes no value"};
        }
        if (auto problem = row->apply(options, value))
            return OptionsError{"option " + quoted(name) + " " + *problem + " (got " +
                                quoted(value) + ")"};
    }
    return options;
}

std::string usageText() {
    std::string usage =
        "usage: cradle [options]\n"
        "With no options, opens a window and starts at the level menu.\n\n";
    for (const auto& row : optionTable()) {
        std::string left = std::string("  ") + row.name;
        if (row.valueName) left += std::string(" ") + row.valueName;
        // Pads to 24 characters, with two spaces at least: "  --child boy|girl" has 18 and gets 6
        // more, while an entry of 30 would become 32 and push its help text to the right.
        left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
        usage += left + row.help + "\n";
    }
    usage +=
        "\nExit status: 0 when the run ends normally, 1 when it cannot go on (no window, a\n"
        "screenshot that cannot be written), 2 for bad options or a script error.\n";
    return usage;
}

std::string versionText() {
    return std::string("cradle ") + CRADLE_VERSION + "\n";
}

}  // namespace cradle::app
