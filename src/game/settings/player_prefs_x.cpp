#include "game/settings/player_prefs_x.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/store/base64.h"
#include "engine/store/key_value_store.h"

namespace game {
namespace {

using eng::KeyValueStore;

// The header keeps each length in one byte.
constexpr std::size_t kMaxElementUnits = 255;

// Elements are UTF-8 here but their stored lengths count UTF-16 code units.
struct CodePoint {
  std::size_t bytes;
  std::size_t units;
};

// The code point starting at text[at]. A byte that does not begin a well-formed sequence counts
// as one unit, as the replacement character it would become.
CodePoint NextCodePoint(std::string_view text, std::size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  std::size_t size = lead < 0x80             ? 1
                     : (lead & 0xE0) == 0xC0 ? 2
                     : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4
                                             : 0;
  if (size == 0 || at + size > text.size()) return {1, 1};
  for (std::size_t k = 1; k < size; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return {1, 1};
  return {size, size == 4 ? 2u : 1u};  // beyond the basic plane: a surrogate pair
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    CodePoint c = NextCodePoint(text, at);
    at += c.bytes;
    units += c.units;
  }
  return units;
}

// Bytes of the prefix of `text` that is exactly `units` UTF-16 units long; nothing when the text
// is shorter or the prefix would end inside a surrogate pair.
std::optional<std::size_t> PrefixBytes(std::string_view text, std::size_t units) {
  std::size_t at = 0;
  while (units > 0) {
    if (at >= text.size()) return std::nullopt;
    CodePoint c = NextCodePoint(text, at);
    if (c.units > units) return std::nullopt;
    at += c.bytes;
    units -= c.units;
  }
  return at;
}

void LogCorrupt(std::string_view key) {
  eng::Log::Error("Corrupt preference file for " + std::string(key));
}

}  // namespace

bool PlayerPrefsX::SetBool(std::string_view name, bool value) {
  return KeyValueStore::SetInt(name, value ? 1 : 0);
}

bool PlayerPrefsX::SetIntArray(std::string_view key, std::span<const std::int32_t> intArray) {
  std::vector<std::uint8_t> block{static_cast<std::uint8_t>(ArrayType::Int32)};
  block.reserve(1 + 4 * intArray.size());
  for (std::int32_t value : intArray) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
      block.push_back(static_cast<std::uint8_t>(bits >> shift));
  }
  return KeyValueStore::SetString(key, eng::Base64Encode(block));
}

std::vector<std::int32_t> PlayerPrefsX::GetIntArray(std::string_view key) {
  if (!KeyValueStore::HasKey(key)) return {};
  std::optional<std::vector<std::uint8_t>> block = eng::Base64Decode(KeyValueStore::GetString(key));
  if (!block || block->empty() || (block->size() - 1) % 4 != 0) {
    LogCorrupt(key);
    return {};
  }
  const std::vector<std::uint8_t>& b = *block;
  if (b[0] != static_cast<std::uint8_t>(ArrayType::Int32)) {
    eng::Log::Error(std::string(key) + " is not a Int32 array");
    return {};
  }
  std::vector<std::int32_t> values;
  values.reserve((b.size() - 1) / 4);
  for (std::size_t at = 1; at < b.size(); at += 4) {
    std::uint32_t bits = std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 |
                         std::uint32_t{b[at + 2]} << 16 | std::uint32_t{b[at + 3]} << 24;
    values.push_back(static_cast<std::int32_t>(bits));
  }
  return values;
}

bool PlayerPrefsX::SetStringArray(std::string_view key, std::span<const std::string> stringArray) {
  std::vector<std::uint8_t> header{static_cast<std::uint8_t>(ArrayType::String)};
  std::string joined;
  for (const std::string& element : stringArray) {
    std::size_t units = Utf16Length(element);
    if (units > kMaxElementUnits) {
      eng::Log::Error("Strings cannot be longer than 255 characters when setting " +
                      std::string(key));
      return false;
    }
    header.push_back(static_cast<std::uint8_t>(units));
    joined += element;
  }
  return KeyValueStore::SetString(key, eng::Base64Encode(header) + "|" + joined);
}

std::vector<std::string> PlayerPrefsX::GetStringArray(std::string_view key) {
  if (!KeyValueStore::HasKey(key)) return {};
  std::string stored = KeyValueStore::GetString(key);
  // Only the first "|" separates: elements may hold one. The shortest header text is 4 long.
  std::size_t bar = stored.find('|');
  if (bar == std::string::npos || bar < 4) {
    LogCorrupt(key);
    return {};
  }
  std::string_view text(stored);
  std::optional<std::vector<std::uint8_t>> header = eng::Base64Decode(text.substr(0, bar));
  if (!header) {
    LogCorrupt(key);
    return {};
  }
  if (header->empty() || (*header)[0] != static_cast<std::uint8_t>(ArrayType::String)) {
    eng::Log::Error(std::string(key) + " is not a string array");
    return {};
  }
  std::vector<std::string> elements;
  std::string_view rest = text.substr(bar + 1);
  for (std::size_t i = 1; i < header->size(); ++i) {
    std::optional<std::size_t> bytes = PrefixBytes(rest, (*header)[i]);
    if (!bytes) {
      LogCorrupt(key);
      return {};
    }
    elements.emplace_back(rest.substr(0, *bytes));
    rest.remove_prefix(*bytes);
  }
  return elements;  // text after the last element is ignored
}

}  // namespace game
