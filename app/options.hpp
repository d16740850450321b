// The options of the `cradle` command, parsed from the command line into one value.
//
// Parsing checks only the form of each option (a number where a number is due, a size
// written WxH); whether a file, folder or screen exists is the runner's business. An
// option may be written `--name VALUE` or `--name=VALUE`; each may be given once. `-h` is
// `--help`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace cradle::app {

struct WindowSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
};

struct Options {
    bool headless = false;
    std::optional<WindowSize> window;
    std::string script;     // "" none, "-" standard input
    std::string trace;      // "" none, "-" standard output
    std::string shots;      // "" the current folder
    std::string screen;     // "" the level menu
    std::string settings;   // "" the user's config folder
    std::string resources;  // "" found beside the binary or in the source tree
    std::optional<std::uint64_t> randomSeed;
    bool autoplay = false;
    std::optional<long long> monkey;  // random touches
    std::optional<double> maxSeconds;  // game seconds
    int childIndex = 1;                // --child: 1 boy (the default), 2 girl
    bool quiet = false;                // no closing line after a headless run
    bool help = false;
    bool version = false;
};

struct OptionsError {
    std::string message;  // names the option, e.g. "unknown option '--windw'"
};

using ParsedOptions = std::variant<Options, OptionsError>;

// `args` are the arguments after the program name.
ParsedOptions parseOptions(std::span<const std::string_view> args);

// The text of `--help`, and of `--version`.
std::string usageText();
std::string versionText();

// The window of a headless run when `--window` is not given: the design canvas.
constexpr WindowSize kHeadlessWindow{640, 1136};

}  // namespace cradle::app
