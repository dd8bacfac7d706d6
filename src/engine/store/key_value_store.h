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
  // finds the file broken. A sound file that cannot be written (read-only file or folder, full
  // disk, a lock held past the timeout, an I/O error) logs `store: cannot open "<file>":
  // <reason>; going on in memory with its N values`, and the session goes on in memory with a
  // copy of what it holds; a read or write that meets such a fault later does the same, in one
  // line (without the count when the file cannot be read either). Any other failure (a "prefs"
  // of another layout, a directory in its place) logs `store: cannot open "<file>": <reason>;
  // going on in memory` and starts empty in memory. Either way the file is never written again
  // while the store runs in memory. True when a file holds the store.
  static bool Open(const std::filesystem::path& file);
  // Closes the file; the store goes on empty, in memory.
  static void Close();

  static bool HasKey(std::string_view key);
  // A key that is absent, or stored with another type, gives `def`. GetInt logs a value of
  // another type, or one outside 32 bits, naming the key, once per key while the store is open.
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0);
  static std::string GetString(std::string_view key, std::string_view def = "");

  // True once committed (or, after a fault moved the store into memory, held there); a value the
  // table refuses (NaN) logs an error and the earlier value stays.
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);  // NaN cannot be stored
  static bool SetString(std::string_view key, std::string_view value);
  static bool DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace eng
