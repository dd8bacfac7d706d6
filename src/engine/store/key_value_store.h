#pragma once
// The per-user key-value store: one SQLite file, one row per key, the value's SQLite type
// telling integer, real or text. Process-wide and main thread only.
//
// Until Open succeeds (and after Close or a failed Open) the store lives in memory, so the
// session stays consistent and reads give defaults. Every write is committed, and survives a
// process kill or power loss, before the call returns.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class KeyValueStore {
 public:
  // Opens or creates the file; nothing in it changes until it has been read back whole and any
  // "prefs" in it is the store's table. A file SQLite cannot read (not a database, truncated, a
  // bad page) is renamed "<file>.unreadable-<local time>" with its log, one error line says so,
  // and a new store starts under the old name; the same happens when a read or write later
  // finds the file broken. Any other failure logs `store: cannot open "<file>": <reason>`,
  // leaves the file untouched and goes on with an empty in-memory store. True when a file holds
  // the store.
  static bool Open(const std::filesystem::path& file);
  // Closes the file; the store goes on empty, in memory.
  static void Close();

  static bool HasKey(std::string_view key);
  // A key that is absent, or stored with another type, gives `def`. GetInt logs a value of
  // another type, or one outside 32 bits, naming the key, once per key while the store is open.
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0);
  static std::string GetString(std::string_view key, std::string_view def = "");

  // True once committed; on failure logs an error and the earlier value stays.
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);  // NaN cannot be stored
  static bool SetString(std::string_view key, std::string_view value);
  static bool DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace eng
