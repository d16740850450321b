// Pictures embedded in particle-definition files: base64 text of a gzip- (or zlib-)
// compressed PNG. Decoding is pure: bytes in, pixels or nothing out, no reporting (the
// caller names the file in its warning).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/resources/image.hpp"

namespace cradle::particles {

// Standard base64 (A-Z a-z 0-9 + /, '=' padding). Whitespace and line breaks are skipped,
// missing padding is accepted; any other character gives nothing.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

// Inflates gzip- or zlib-wrapped deflate data (told apart by their headers). Nothing when
// the data is broken, truncated, or would inflate past `maxBytes`.
std::optional<std::vector<std::uint8_t>> inflateCompressed(std::span<const std::uint8_t> data,
                                                           std::size_t maxBytes = 64u << 20);

// base64 → inflate → PNG. Data that is already a plain PNG after base64 is accepted too.
std::optional<Image> decodeEmbeddedPicture(std::string_view base64Text);

}  // namespace cradle::particles
