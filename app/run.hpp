// The `cradle` command as a function, so tests can run it in-process: options, checks of
// the files and names they give, the engine's set-up (resources, settings, random seed,
// screens), then the headless or the window runner.
//
// Exit status: 0 the run ended normally (or --help, --version); 1 the run could not go on
// (no window, start-up failed, a screenshot could not be written); 2 bad options or a bad
// script, with a message naming the option or the line.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace cradle::app {

struct Streams {
    std::istream& in;   // `--script -`
    std::ostream& out;  // `--trace -`, --help, --version
    std::ostream& err;  // messages
};

// `args` are the arguments after the program name.
int run(std::span<const std::string_view> args, Streams streams);

}  // namespace cradle::app
