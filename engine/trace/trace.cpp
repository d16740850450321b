/*
 * Turns emitted events into records that are kept in memory and, when a stream is given, also
 * written out at once as JSON lines. `emit` stamps an event from the clock hooks, formats it
 * through `toJson` and the append helpers, then stores it for readers. The functions share one
 * unlocked state, whose clock outlasts both `start` and `stop`, so it need not be installed again
 * for each recording.
 */
#include "engine/trace/trace.hpp"

#include <cmath>
#include <cstdio>

namespace cradle::trace {
namespace {

struct State {
    bool on = false;
    std::ostream* out = nullptr;
    bool outFailed = false;
    std::vector<Event> events;
    Clock clock;
};

// Built on first use, so emitting during another file's static initialisation still finds a
// constructed state.
State& state() {
    static State s;
    return s;
}

void appendEscaped(std::string& json, std::string_view text) {
    json += '"';
    // Read as unsigned, because bytes of 0x80 and above could be negative as plain `char` and be
    // escaped as control characters. UTF-8 text passes through unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"': json += "\\\""; break;
            case '\\': json += "\\\\"; break;
            case '\n': json += "\\n"; break;
            case '\r': json += "\\r"; break;
            case '\t': json += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    json += buffer;
                } else {
                    json += static_cast<char>(c);
                }
        }
    }
    json += '"';
}

void appendNumber(std::string& json, double value) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        json += "null";
        return;
    }
    char buffer[32];
    // Whole numbers print without a fraction; others with up to 6 significant decimals.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.6g", value);
    }
    json += buffer;
}

void appendValue(std::string& json, const Value& value) {
    if (auto* s = std::get_if<std::string>(&value)) {
        appendEscaped(json, *s);
    } else if (auto* d = std::get_if<double>(&value)) {
        appendNumber(json, *d);
    } else if (auto* i = std::get_if<std::int64_t>(&value)) {
        // Printed directly rather than through `appendNumber`, so large integers keep every digit.
        json += std::to_string(*i);
    } else if (auto* b = std::get_if<bool>(&value)) {
        json += *b ? "true" : "false";
    } else if (auto* list = std::get_if<std::vector<double>>(&value)) {
        json += '[';
        for (size_t i = 0; i < list->size(); ++i) {
            if (i) json += ',';
            appendNumber(json, (*list)[i]);
        }
        json += ']';
    }
}

// The first match wins when a key occurs twice, though `toJson` writes both. The pointer is good
// only while the event's fields stay unchanged.
const Field* findField(const Event& event, std::string_view key) {
    for (const auto& field : event.fields)
        if (field.key == key) return &field;
    return nullptr;
}

}  // namespace

std::string Event::text(std::string_view key) const {
    const Field* field = findField(*this, key);
    if (!field) return {};
    if (auto* s = std::get_if<std::string>(&field->value)) return *s;
    return {};
}

double Event::number(std::string_view key, double fallback) const {
    const Field* field = findField(*this, key);
    if (!field) return fallback;
    if (auto* d = std::get_if<double>(&field->value)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&field->value)) return static_cast<double>(*i);
    if (auto* b = std::get_if<bool>(&field->value)) return *b ? 1 : 0;
    // A text or list field ends here just as an absent one does; `has` tells the two cases apart.
    return fallback;
}

bool Event::has(std::string_view key) const { return findField(*this, key) != nullptr; }

bool enabled() { return state().on; }

void start(std::ostream* out) {
    State& s = state();
    s.on = true;
    s.out = out;
    s.outFailed = false;
    s.events.clear();
}

// The failure flag is left as it is, so `outputFailed()` can still be asked after stopping, until
// the next `start`.
void stop() {
    State& s = state();
    if (s.out) s.out->flush();
    s.on = false;
    s.out = nullptr;
    s.events.clear();
}

bool outputFailed() { return state().outFailed; }

void setClock(Clock clock) { state().clock = std::move(clock); }

void emit(std::string_view ev, std::initializer_list<Field> fields) {
    State& s = state();
    // Leaves before the clock hooks are called, so they run only while recording.
    if (!s.on) return;
    Event event;
    // Without an installed clock, events carry time 0 and frame 0.
    event.time = s.clock.seconds ? s.clock.seconds() : 0.0;
    event.frame = s.clock.frame ? s.clock.frame() : 0;
    event.ev = std::string(ev);
    event.fields.assign(fields.begin(), fields.end());
    if (s.out) {
        *s.out << toJson(event) << '\n';
        // Flushing each line gets it out before a possible crash and brings a write error to light
        // now instead of at some later event. The event is kept in memory even if the write
        // failed.
        s.out->flush();
        if (!*s.out) s.outFailed = true;
    }
    // Last, because the move empties `event`, which `toJson` still needs above. Growing the list
    // can also invalidate references to single events held by readers.
    s.events.push_back(std::move(event));
}

const std::vector<Event>& events() { return state().events; }

void clearEvents() { state().events.clear(); }

// An event `sound` at 1.5 s in frame 90 with one field gives
// {"t":1.5000,"f":90,"ev":"sound","file":"a.ogg"}. A field named `t`, `f` or `ev` would repeat a
// key in the object.
std::string toJson(const Event& event) {
    std::string json = "{\"t\":";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", event.time);
    json += buffer;
    json += ",\"f\":" + std::to_string(event.frame) + ",\"ev\":";
    appendEscaped(json, event.ev);
    for (const auto& field : event.fields) {
        json += ',';
        appendEscaped(json, field.key);
        json += ':';
        appendValue(json, field.value);
    }
    json += '}';
    return json;
}

}  // namespace cradle::trace
