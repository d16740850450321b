// Reading a decimal number from text, for options, scripts and data files: the whole text
// must be the number, as std::from_chars reads it (an optional '-', digits with an
// optional point and exponent, or "inf"/"nan"), with no spaces, '+' or hex prefix.
// Not every standard library the game is built with (the browser build's) reads floating
// point numbers with from_chars, so this one reads them the same way everywhere.
#pragma once

#include <optional>
#include <string_view>

namespace cradle {

// The number, or nothing when `text` is not one whole number. Infinite and NaN values are
// returned as read; callers that want finite numbers check.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace cradle
