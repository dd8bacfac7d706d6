#pragma once
// Booleans, integer arrays and text arrays inside the key-value store. Values written by one
// build must read back in every later one, so these formats never change:
// - boolean: the integer 1 or 0.
// - int array: Base64 of [1][each element, 4 bytes, least significant first].
//   {5, 12} is stored as AQUAAAAMAAAA.
// - text array: Base64 of [3][each element's length in UTF-16 units, 1 byte], then "|", then
//   the elements with nothing between them. {Hat1, Hat12} is stored as AwQF|Hat1Hat12.
// Main thread only, like the store.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The first byte of every array block. Stored arrays use Int32 and String only.
enum class ArrayType : std::uint8_t {
  Float = 0,
  Int32 = 1,
  Bool = 2,
  String = 3,
  Vector2 = 4,
  Vector3 = 5,
  Quaternion = 6,
  Color = 7
};

class PlayerPrefsX {
 public:
  // Each Set returns false, with an error line, when nothing was stored; the earlier value stays.
  static bool SetBool(std::string_view name, bool value);
  static bool SetIntArray(std::string_view key, std::span<const std::int32_t> intArray);
  // Refuses the whole array when an element is 256 UTF-16 units or longer.
  static bool SetStringArray(std::string_view key, std::span<const std::string> stringArray);

  // Empty when the key is absent or its value cannot be read (logged).
  static std::vector<std::int32_t> GetIntArray(std::string_view key);
  static std::vector<std::string> GetStringArray(std::string_view key);
};

}  // namespace game
