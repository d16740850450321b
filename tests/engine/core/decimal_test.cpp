// Reading decimal numbers: the whole text is one number as std::from_chars reads it.
#include "engine/core/decimal.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace cradle {
namespace {

// An empty optional means the text is refused. The end of the text must be reached: from_chars
// alone would read 1 from "1x" or "1e" and stop there. It also takes no plus sign, no leading
// space and no hexadecimal prefix.
TEST(Decimal, ReadsWholeNumbersOnly) {
    struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0", 0},      {"42", 42},         {"-3", -3},  {"0.5", 0.5}, {".25", 0.25},  {"5.", 5},
        {"1e3", 1000}, {"-2.5E-1", -0.25}, {"007", 7},  {"", {}},     {"-", {}},      {"+1", {}},
        {" 1", {}},    {"1 ", {}},         {"1x", {}},  {"0x10", {}}, {"-0x1p3", {}}, {"e5", {}},
        {"1e", {}},    {"..5", {}},        {"1,5", {}}, {"--1", {}},
    };
    for (const auto& c : cases) {
        std::optional<double> value = parseDecimal(c.text);
        EXPECT_EQ(value.has_value(), c.value.has_value()) << "'" << c.text << "'";
        // A failed EXPECT does not end the test, so both must hold a value before they are read.
        if (value && c.value) {
            EXPECT_DOUBLE_EQ(*value, *c.value) << "'" << c.text << "'";
        }
    }
}

// These texts count as numbers, so a caller that needs a finite value has to check for it after
// parsing.
TEST(Decimal, InfinityAndNotANumberAreReadForTheCallerToRefuse) {
    ASSERT_TRUE(parseDecimal("inf"));
    EXPECT_TRUE(std::isinf(*parseDecimal("inf")));
    EXPECT_TRUE(std::isinf(*parseDecimal("-infinity")));
    EXPECT_TRUE(std::isnan(*parseDecimal("nan")));
}

}  // namespace
}  // namespace cradle
