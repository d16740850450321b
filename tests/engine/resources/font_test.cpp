// UTF-8 decoding for labels: well-formed text gives its code points, and every ill-formed
// part (a stray byte, a cut-off sequence, an overlong form, a surrogate, a value beyond
// U+10FFFF) gives U+FFFD in its place, one per maximal ill-formed part, so no malformed
// input is read as a character.
#include "engine/resources/font.hpp"

#include <gtest/gtest.h>

namespace cradle {
namespace {

constexpr char32_t kBad = 0xFFFD;

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string codePoints;
};
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class DecodeUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8Test, GivesTheCodePointsOrReplacementCharacters) {
    EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().codePoints);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeUtf8Test,
    ::testing::Values(
        Utf8Case{"empty", "", U""}, Utf8Case{"ascii", "Tap 1!", U"Tap 1!"},
        Utf8Case{"temperature",
                 "00.0\xC2\xB0"
                 "F",
                 U"00.0\u00B0F"},
        Utf8Case{"threeBytes", "\xE2\x82\xAC", U"\u20AC"},
        Utf8Case{"fourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        Utf8Case{"largestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        Utf8Case{"strayContinuation",
                 "a\x80"
                 "b",
                 {U'a', kBad, U'b'}},
        Utf8Case{"invalidLeads", "\xFF\xFE", {kBad, kBad}},
        Utf8Case{"cutOffAtTheEnd", "a\xE2\x82", {U'a', kBad}},
        Utf8Case{"cutOffBeforeACharacter",
                 "\xE2\x82"
                 "A",
                 {kBad, U'A'}},
        Utf8Case{"cutOffBeforeAnotherSequence", "\xF0\x9F\xC2\xB0", {kBad, U'\u00B0'}},
        Utf8Case{"overlongSlash", "\xC0\xAF", {kBad, kBad}},
        Utf8Case{"overlongThreeBytes", "\xE0\x80\xAF", {kBad, kBad, kBad}},
        Utf8Case{"surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
        Utf8Case{"beyondTheLargest", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
        Utf8Case{"fiveByteForm", "\xF8\x88\x80\x80\x80", {kBad, kBad, kBad, kBad, kBad}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cradle
