// The event trace: one JSON object per line (JSON Lines) describing what the game did,
// in game time. Off unless a runner or a test turns it on; when off, `enabled()` is one
// load and emitting costs nothing more.
//
// Every event carries `t` (game seconds, 4 decimals), `f` (frame number) and `ev`, plus the
// fields given. The clock is read through a hook that the director installs, so the trace
// knows nothing of scenes or frames.
//
// Threading: main thread only, like the rest of the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cradle::trace {

// A field value: text, a number, a flag, or a short list of numbers (window sizes).
using Value = std::variant<std::string, double, std::int64_t, bool, std::vector<double>>;

struct Field {
    std::string key;
    Value value;
};

// One recorded event, as tests read it back.
struct Event {
    double time = 0;        // game seconds
    std::uint64_t frame = 0;
    std::string ev;
    std::vector<Field> fields;

    // The text of a string field, or "" when the field is absent or not text.
    std::string text(std::string_view key) const;
    // The number in a numeric or boolean field, or `fallback`.
    double number(std::string_view key, double fallback = 0) const;
    bool has(std::string_view key) const;
};

// Where the clock comes from: game seconds and frame number.
struct Clock {
    std::function<double()> seconds;
    std::function<std::uint64_t()> frame;
};

bool enabled();

// Turns recording on. Events go to `out` as JSON Lines when it is given (not owned; it
// must outlive the recording), and are always kept in memory for `events()`.
void start(std::ostream* out = nullptr);
// Turns recording off and forgets the kept events.
void stop();
// Whether a line could not be written to the stream given to `start` (a full disk, a
// closed pipe) since then.
bool outputFailed();

void setClock(Clock clock);

// Records one event when the trace is on.
void emit(std::string_view ev, std::initializer_list<Field> fields = {});

// Events recorded since `start()`, oldest first.
const std::vector<Event>& events();
void clearEvents();

// Formats one event as a JSON line (no trailing newline).
std::string toJson(const Event& event);

}  // namespace cradle::trace
