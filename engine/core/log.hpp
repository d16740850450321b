// Warnings from the engine and the game. They go to stderr unless a test or a runner
// replaces the sink, so tests can capture them and assert on them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cradle::log {

using Sink = std::function<void(std::string_view message)>;

// Replaces where warnings go; an empty sink restores stderr. Returns the previous sink.
Sink setSink(Sink sink);

void warn(std::string_view message);

}  // namespace cradle::log
