/*
 * Passes each warning to the installed sink or, when that is empty, prints it to stderr under the
 * lock.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace cradle::log {
namespace {
Sink& currentSink() {
    static Sink sink;
    return sink;
}
}  // namespace

Sink setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

std::mutex& standardErrorLock() {
    static std::mutex lock;
    return lock;
}

void warn(std::string_view message) {
    if (currentSink()) {
        currentSink()(message);
        return;
    }
    std::lock_guard<std::mutex> writing(standardErrorLock());
    // The length bounds the print because a string_view need not end in a null.
    std::fprintf(stderr, "cradle: warning: %.*s\n", static_cast<int>(message.size()),
                 message.data());
}

}  // namespace cradle::log
