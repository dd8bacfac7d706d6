#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks (RFC 4648, section 4).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Nothing when the text is not padded Base64: a length that is not a multiple of 4, a character
// outside the alphabet (white space included) or "=" anywhere but the last one or two places.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace eng
