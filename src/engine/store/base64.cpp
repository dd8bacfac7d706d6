/*
 * Converts between bytes and Base64 text by way of a 24-bit group that holds three bytes or four
 * 6-bit digits. Encoding reads digits out of the alphabet string, and decoding looks them up in a
 * reverse table built from that string at compile time, so the two directions cannot disagree.
 */
#include "engine/store/base64.h"

#include <algorithm>
#include <array>

namespace eng {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = bytes[i] << 16;
    if (count > 1) group |= bytes[i + 1] << 8;
    if (count > 2) group |= bytes[i + 2];
    // `count` bytes fill `count` + 1 digits and "=" takes the other places: the single byte 0x4D
    // makes the group 0x4D0000, digits 19 and 16, so "TQ==".
    for (std::size_t k = 0; k < 4; ++k)
      text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // Non-empty text has at least four characters here, so looking at the second last is within
  // bounds.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    std::size_t digits = last ? 4 - padding : 4;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < digits; ++k) {
      std::uint8_t value = kDecode[static_cast<unsigned char>(text[i + k])];
      // Padding was left out of `digits`, so a "=" met here is misplaced and fails like any
      // foreign character.
      if (value == kNotInAlphabet) return std::nullopt;
      group |= std::uint32_t{value} << (18 - 6 * k);
    }
    // Digits give one byte fewer than their number: "TQ==" has two and yields only 0x4D.
    for (std::size_t k = 0; k + 1 < digits; ++k)
      bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * k)));
  }
  return bytes;
}

}  // namespace eng
