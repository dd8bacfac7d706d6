// The input is a stored value, read back as an integer array and as a text array. A value that
// reads as anything is written again and must read back the same; one that reads as empty
// without being an empty array must say so in the log.
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "engine/core/log.h"
#include "engine/store/base64.h"
#include "engine/store/key_value_store.h"
#include "game/settings/player_prefs_x.h"

namespace {

using eng::KeyValueStore;
using game::PlayerPrefsX;

constexpr std::string_view kKey = "Fuzzed";
constexpr std::string_view kCopy = "Copy";

bool LoggedError(const eng::LogCapture& log) { return log.Count(eng::LogLevel::Error) > 0; }

// The header before the first "|" decodes to the type code alone.
bool IsEmptyTextArray(std::string_view text) {
  size_t bar = text.find('|');
  if (bar == std::string_view::npos) return false;
  auto header = eng::Base64Decode(text.substr(0, bar));
  return header && header->size() == 1 && (*header)[0] == 3;
}

void IntArray(std::string_view text) {
  eng::LogCapture log;
  std::vector<std::int32_t> values = PlayerPrefsX::GetIntArray(kKey);
  if (values.empty()) {
    auto block = eng::Base64Decode(text);
    bool emptyArray = block && block->size() == 1 && (*block)[0] == 1;
    FUZZ_CHECK(emptyArray || LoggedError(log));
    return;
  }
  FUZZ_CHECK(!LoggedError(log));
  FUZZ_CHECK(PlayerPrefsX::SetIntArray(kCopy, values));
  FUZZ_CHECK(PlayerPrefsX::GetIntArray(kCopy) == values);
}

void TextArray(std::string_view text) {
  eng::LogCapture log;
  std::vector<std::string> values = PlayerPrefsX::GetStringArray(kKey);
  if (values.empty()) {
    FUZZ_CHECK(IsEmptyTextArray(text) || LoggedError(log));
    return;
  }
  FUZZ_CHECK(!LoggedError(log));
  FUZZ_CHECK(PlayerPrefsX::SetStringArray(kCopy, values));
  FUZZ_CHECK(PlayerPrefsX::GetStringArray(kCopy) == values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::LogCapture quiet;
  FUZZ_CHECK(KeyValueStore::SetString(kKey, text));
  IntArray(text);
  TextArray(text);
  return 0;
}
