// Warnings from the engine and the game. They go to stderr unless a test or a runner
// replaces the sink, so tests can capture them and assert on them.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace cradle::log {

using Sink = std::function<void(std::string_view message)>;

// Replaces where warnings go; an empty sink restores stderr. Returns the previous sink.
Sink setSink(Sink sink);

void warn(std::string_view message);

// Held by whatever points the process's standard error elsewhere for a while (the sound
// device opens on a thread of its own with standard error at /dev/null, to keep the sound
// library's noise out), and by the default sink while it writes: a warning from another
// thread waits for standard error to come back instead of being lost.
std::mutex& standardErrorLock();

}  // namespace cradle::log
