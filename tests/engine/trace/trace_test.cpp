// The event trace: one JSON object per line, "t" with four decimals, "f", "ev", then the
// fields in order; off (and silent) unless started; the clock comes from the director.
#include "engine/trace/trace.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/testing/harness.hpp"

namespace cradle {
namespace {

// One event and the exact line it must give. The name also becomes the end of the test's name, so
// it has to be unique and made of letters and digits.
struct JsonCase {
    const char* name;
    trace::Event event;
    std::string json;
};
// GoogleTest finds this by argument lookup and prints the short name instead of the raw bytes of
// the struct.
void PrintTo(const JsonCase& c, std::ostream* os) {
    *os << c.name;
}

class TraceJsonTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(TraceJsonTest, FormatsOneLine) {
    EXPECT_EQ(trace::toJson(GetParam().event), GetParam().json);
}

// Takes the text and the fields by value and moves them on, so the table below can build events
// from temporaries. Leaving out the fields gives a bare event.
trace::Event event(double t, std::uint64_t f, std::string ev,
                   std::vector<trace::Field> fields = {}) {
    return {t, f, std::move(ev), std::move(fields)};
}

INSTANTIATE_TEST_SUITE_P(
    Events, TraceJsonTest,
    ::testing::Values(
        JsonCase{"bare", event(0, 0, "end"), R"({"t":0.0000,"f":0,"ev":"end"})"},
        JsonCase{"fourDecimalsRounded", event(1.0 / 60, 1, "stop_effects"),
                 R"({"t":0.0167,"f":1,"ev":"stop_effects"})"},
        JsonCase{"window", event(0, 0, "start", {{"window", std::vector<double>{640, 1136}}}),
                 R"({"t":0.0000,"f":0,"ev":"start","window":[640,1136]})"},
        JsonCase{"text", event(7.25, 435, "scene", {{"name", std::string("Hospital_Screen")}}),
                 R"({"t":7.2500,"f":435,"ev":"scene","name":"Hospital_Screen"})"},
        JsonCase{"flagAndText",
                 event(2, 120, "music", {{"file", std::string("MainSound.mp3")}, {"loop", true}}),
                 R"({"t":2.0000,"f":120,"ev":"music","file":"MainSound.mp3","loop":true})"},
        JsonCase{"fraction", event(0.5, 30, "music_volume", {{"value", 0.1}}),
                 R"({"t":0.5000,"f":30,"ev":"music_volume","value":0.1})"},
        JsonCase{
            "wholeNumbers",
            event(0, 0, "setting", {{"key", std::string("sound_1")}, {"value", std::int64_t{-3}}}),
            R"({"t":0.0000,"f":0,"ev":"setting","key":"sound_1","value":-3})"},
        JsonCase{"escapes", event(0, 0, "missing", {{"file", std::string("a\"b\\c\nd\x01")}}),
                 R"({"t":0.0000,"f":0,"ev":"missing","file":"a\"b\\c\nd\u0001"})"},
        JsonCase{"utf8PassesThrough", event(0, 0, "sound", {{"file", std::string("\xC2\xB0.mp3")}}),
                 "{\"t\":0.0000,\"f\":0,\"ev\":\"sound\",\"file\":\"\xC2\xB0.mp3\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame numbers follow from 60 frames a second: 0.75 s is 45 frames, and 0.5 s more makes 75.
// The stream and the list in memory must hold the same two events.
TEST(Trace, WritesOneLinePerEventInGameTime) {
    std::ostringstream out;
    Harness harness({640, 1136}, &out);
    Director::instance().advance(0.75);
    trace::emit("sound", {{"file", std::string("a.mp3")}});
    Director::instance().advance(0.5);
    trace::emit("host", {{"method", std::string("IntertialCall")}});
    EXPECT_EQ(out.str(),
              "{\"t\":0.7500,\"f\":45,\"ev\":\"sound\",\"file\":\"a.mp3\"}\n"
              "{\"t\":1.2500,\"f\":75,\"ev\":\"host\",\"method\":\"IntertialCall\"}\n");
    ASSERT_EQ(trace::events().size(), 2u);
    EXPECT_EQ(trace::events()[1].frame, 75u);
    // The clock is compared with a tolerance because 1.25 s may be a sum of many frame steps,
    // which need not come out exact in floating point.
    EXPECT_NEAR(trace::events()[1].time, 1.25, 1e-9);
}

TEST(Trace, IsOffAndSilentUntilStarted) {
    std::ostringstream out;
    {
        // The inner block ends the harness, and with it the trace. What it wrote stays in the
        // stream, while the list of events is empty afterwards.
        Harness harness({640, 1136}, &out);
        trace::emit("first");
    }
    EXPECT_FALSE(trace::enabled());
    trace::emit("while off", {{"file", std::string("x")}});
    EXPECT_TRUE(trace::events().empty());
    EXPECT_EQ(out.str(), "{\"t\":0.0000,\"f\":0,\"ev\":\"first\"}\n");

    // Started without a stream, the trace still collects events in memory.
    trace::start();
    EXPECT_TRUE(trace::enabled());
    trace::emit("again");
    ASSERT_EQ(trace::events().size(), 1u);
    EXPECT_EQ(trace::events()[0].ev, "again");
    trace::clearEvents();
    EXPECT_TRUE(trace::events().empty());
    // The trace is shared by the whole process, so leaving it on would carry over into tests that
    // run later.
    trace::stop();
}

// Reading a field as the wrong type does not fail: a number read as text gives an empty string,
// and true read as a number gives 1. An absent number gives the fallback passed in, here -1.
TEST(Trace, EventsReadBackTheirFields) {
    trace::Event e = event(
        0, 0, "x",
        {{"file", std::string("f")}, {"loop", true}, {"value", 0.25}, {"n", std::int64_t{4}}});
    EXPECT_EQ(e.text("file"), "f");
    EXPECT_EQ(e.text("value"), "");
    EXPECT_EQ(e.number("loop"), 1);
    EXPECT_EQ(e.number("value"), 0.25);
    EXPECT_EQ(e.number("n"), 4);
    EXPECT_EQ(e.number("absent", -1), -1);
    EXPECT_TRUE(e.has("loop"));
    EXPECT_FALSE(e.has("absent"));
}

}  // namespace
}  // namespace cradle
