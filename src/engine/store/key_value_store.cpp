#include "engine/store/key_value_store.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <set>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {
namespace {

// Rides out another process's commit; a store held longer costs one hitch, not a hang.
constexpr int kBusyTimeoutMs = 100;

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  return quoted.append(1, '"').append(text).append(1, '"');
}

// One SQLite connection and the statements it keeps for its whole life.
struct Connection {
  std::filesystem::path file;  // empty for the in-memory store
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    for (sqlite3_stmt* statement : {select, upsert, remove, removeAll}) sqlite3_finalize(statement);
    sqlite3_close(db);
  }
  std::string Error() const { return sqlite3_errmsg(db); }
};

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PrepareStatement(sqlite3* db, const char* sql, sqlite3_stmt*& out) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
}

// Creates the table when missing and prepares the kept statements. Fails on a table of that
// name with another layout.
bool Prepare(Connection& c) {
  return Exec(c.db,
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)") &&
         PrepareStatement(c.db, "SELECT value FROM prefs WHERE key = ?1", c.select) &&
         PrepareStatement(c.db,
                          "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                          c.upsert) &&
         PrepareStatement(c.db, "DELETE FROM prefs WHERE key = ?1", c.remove) &&
         PrepareStatement(c.db, "DELETE FROM prefs", c.removeAll);
}

// The file reads back whole: SQLITE_OK, or the code and the problem SQLite found.
int CheckReadable(sqlite3* db, std::string& problem) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    rc = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    if (rc != SQLITE_OK) problem = verdict;
  }
  if (rc != SQLITE_OK && problem.empty()) problem = sqlite3_errmsg(db);
  sqlite3_finalize(check);
  return rc;
}

// What the file holds under the name "prefs" ("table", "view", ...); empty when nothing.
std::string PrefsKind(sqlite3* db) {
  sqlite3_stmt* query = nullptr;
  std::string kind;
  if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE",
                         -1, &query, nullptr) == SQLITE_OK &&
      sqlite3_step(query) == SQLITE_ROW)
    kind = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
  sqlite3_finalize(query);
  return kind;
}

bool IsUnreadable(int rc) {
  return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// The file is sound but cannot be used for now: a full disk, a read-only file or folder, a lock
// held by another process past the timeout, an I/O error. Unlike a wrong layout, its values are
// the player's and worth reading.
bool IsFault(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL: case SQLITE_READONLY: case SQLITE_CANTOPEN: case SQLITE_IOERR:
    case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

// SQLite's message, with the system's reason when it has one ("unable to open database file"
// says nothing of a read-only folder).
std::string Reason(sqlite3* db, int rc) {
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (rc & 0xff) {
    case SQLITE_READONLY: case SQLITE_CANTOPEN: case SQLITE_IOERR: case SQLITE_PERM:
      if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0)
        reason += std::string(" (") + std::strerror(error) + ")";
      break;
    default:
      break;
  }
  return reason;
}

enum class Opening { Opened, Refused, Faulty, Unreadable };

// Why SQLite cannot open a file that is there: most often it cannot make its log and the log's
// index beside the file, which its message does not say.
std::string CannotOpenReason(const std::filesystem::path& file, const std::string& reason) {
  std::string probe = (file.parent_path() / ".prefs-probe-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
    return reason;
  }
  return "cannot write in its folder (" + std::string(std::strerror(errno)) + ")";
}

// Everything is checked before anything is written, so a refused file keeps every byte.
Opening OpenFile(const std::filesystem::path& file, std::unique_ptr<Connection>& out,
                 std::string& reason) {
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) {
    reason = "is a directory";
    return Opening::Refused;
  }
  auto c = std::make_unique<Connection>();
  int rc = sqlite3_open_v2(file.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    reason = Reason(c->db, rc);
    return IsFault(rc) ? Opening::Faulty : Opening::Refused;
  }
  // SQLite quietly opens a write-protected file read-only; every write would then fail.
  if (sqlite3_db_readonly(c->db, "main") == 1) {
    reason = "file is read-only";
    return Opening::Faulty;
  }
  sqlite3_busy_timeout(c->db, kBusyTimeoutMs);
  if (rc = CheckReadable(c->db, reason); rc != SQLITE_OK) {
    if (IsUnreadable(rc)) return Opening::Unreadable;
    reason = (rc & 0xff) == SQLITE_CANTOPEN ? CannotOpenReason(file, c->Error()) : Reason(c->db, rc);
    return IsFault(rc) ? Opening::Faulty : Opening::Refused;
  }
  std::string kind = PrefsKind(c->db);
  if (!kind.empty() && kind != "table") {
    reason = "prefs is a " + kind;
    return Opening::Refused;
  }
  // An existing table proves its layout by the statements preparing against it.
  if (!kind.empty() && !Prepare(*c)) {
    reason = c->Error();
    return Opening::Refused;
  }
  // WAL lets a commit append to the log; FULL syncs the log at every commit, so an
  // acknowledged write survives power loss as well as a kill. Writes are rare, the sync is cheap.
  if (!Exec(c->db, "PRAGMA journal_mode=WAL") || !Exec(c->db, "PRAGMA synchronous=FULL") ||
      (kind.empty() && !Prepare(*c))) {
    rc = sqlite3_extended_errcode(c->db);
    reason = Reason(c->db, rc);
    return IsFault(rc) ? Opening::Faulty : Opening::Refused;
  }
  c->file = file;
  out = std::move(c);
  return Opening::Opened;
}

// "prefs.sqlite.unreadable-20261225-042741", with "-2", "-3", ... when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  auto seconds = static_cast<std::time_t>(Time::WallClock());
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = file.string() + ".unreadable-" + stamp;
  std::filesystem::path aside = base;
  std::error_code ignored;
  for (int n = 2; std::filesystem::exists(aside, ignored); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

// Renames the file and its write-ahead log and index, which belong to it, so a new store under
// the old name starts empty and the player's data stays there for whoever wants it back.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside,
               std::string& error) {
  aside = AsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = file.string() + suffix;
    if (std::filesystem::exists(companion, ec))
      std::filesystem::rename(companion, aside.string() + suffix, ec);
  }
  return true;
}

std::unique_ptr<Connection> OpenMemory() {
  auto c = std::make_unique<Connection>();
  if (sqlite3_open_v2(":memory:", &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
          SQLITE_OK &&
      Prepare(*c))
    return c;
  Log::Error("store: cannot open an in-memory store: " + c->Error());
  return nullptr;
}

// "with its 1 value", "with its 12 values": what a copy in memory took from the file.
std::string WithItsValues(sqlite3* db) {
  sqlite3_stmt* count = nullptr;
  int rows = 0;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr) == SQLITE_OK &&
      sqlite3_step(count) == SQLITE_ROW)
    rows = sqlite3_column_int(count, 0);
  sqlite3_finalize(count);
  return " with its " + std::to_string(rows) + (rows == 1 ? " value" : " values");
}

// An in-memory store holding what `source` holds; null when it cannot be read whole, with
// the reading's result in `rc`.
std::unique_ptr<Connection> MemoryCopy(sqlite3* source, int* rc = nullptr) {
  auto c = std::make_unique<Connection>();
  if (sqlite3_open_v2(":memory:", &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return nullptr;
  sqlite3_backup* backup = sqlite3_backup_init(c->db, "main", source, "main");
  if (!backup) return nullptr;
  const int step = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (rc) *rc = step;
  if (step != SQLITE_DONE || !Prepare(*c)) return nullptr;
  return c;
}

// "file:" address of a path, for the read-only opens below.
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (unsigned char ch : file.string()) {
    if (std::isalnum(ch) || std::strchr("/-._~", ch)) {
      uri += static_cast<char>(ch);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", ch);
      uri += escaped;
    }
  }
  return uri;
}

// What a file the store cannot use holds, read without writing anything; null when it cannot be
// read. Where SQLite cannot make the log's index beside the file, the file is read as one that
// nothing changes.
std::unique_ptr<Connection> MemoryCopyOf(const std::filesystem::path& file) {
  std::unique_ptr<Connection> copy;
  for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2((FileUri(file) + query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
      copy = MemoryCopy(db, &rc);
    }
    // Read as unchanging only when the index cannot be made (a read-only folder, a full disk),
    // never past another process's lock.
    const int primary = rc & 0xff;
    const bool cannotOpen = primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_READONLY;
    sqlite3_close(db);
    if (copy || !cannotOpen) break;
  }
  return copy;
}

// The process-wide connection; null only while even an in-memory database cannot be had.
std::unique_ptr<Connection> g_store;
// Keys whose value of another type has been logged since the store was opened.
std::set<std::string, std::less<>> g_reportedKeys;

Connection* Store() {
  if (!g_store) g_store = OpenMemory();
  return g_store.get();
}

// Moves an unreadable file aside and starts a new store under its name; the in-memory store
// when even that fails.
std::unique_ptr<Connection> Replace(const std::filesystem::path& file, const std::string& reason) {
  std::filesystem::path aside;
  std::string error;
  if (!MoveAside(file, aside, error)) {
    Log::Error("store: cannot open " + Quoted(file.string()) + ": " + reason +
               "; cannot move it aside: " + error);
    return OpenMemory();
  }
  Log::Error("store: cannot read " + Quoted(file.string()) + ": " + reason + "; kept it as " +
             Quoted(aside.string()) + " and started a new store");
  std::unique_ptr<Connection> c;
  if (OpenFile(file, c, error) == Opening::Opened) return c;
  Log::Error("store: cannot open " + Quoted(file.string()) + ": " + error);
  return OpenMemory();
}

// A file that goes bad while in use is treated like one found bad at open: every later read
// and write would fail the same way.
void ReplaceBroken(const std::string& reason) {
  std::filesystem::path file = g_store->file;
  g_store.reset();
  g_store = Replace(file, reason);
}

// A file that fails a read or write for good (full disk, lock, I/O error) is left as it was; the
// session goes on in memory with what the file held, and says so once.
void GoOnInMemory(std::string_view what, const std::string& reason) {
  std::unique_ptr<Connection> copy = MemoryCopy(g_store->db);
  const std::string file = Quoted(g_store->file.string());
  Log::Error("store: cannot " + std::string(what) + " " + file + ": " + reason + "; going on in memory" +
             (copy ? WithItsValues(copy->db) : "") +
             ", the file is left as it was");
  g_store = copy ? std::move(copy) : OpenMemory();
}

// Resets and unbinds a kept statement when the call using it ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* m_statement;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL.
  return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

// Hands the stored value to `read` when the key has a row.
template <class Read>
void Lookup(std::string_view key, Read read) {
  Connection* c = Store();
  if (!c) return;
  int rc = SQLITE_OK;
  std::string error;
  {
    StatementUse use(c->select);
    rc = BindText(c->select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(c->select);
    if (rc == SQLITE_ROW)
      read(c->select);
    else if (rc != SQLITE_DONE)
      error = Reason(c->db, rc);
  }
  if (error.empty()) return;
  if (IsUnreadable(rc) && !c->file.empty()) {
    ReplaceBroken(error);
  } else if (IsFault(rc) && !c->file.empty()) {
    GoOnInMemory("read " + Quoted(key) + " from", error);
    Lookup(key, read);
  } else {
    Log::Error("store: cannot read " + Quoted(key) + ": " + error);
  }
}

// Runs a kept write statement with the key as parameter 1; `bindRest` binds any others. A write
// that finds the file broken goes, once, to the store that replaces it.
template <class BindRest>
bool Write(sqlite3_stmt* Connection::*which, std::string_view verb, std::string_view key,
           BindRest bindRest, bool retry = true) {
  Connection* c = Store();
  if (!c) return false;
  int rc = SQLITE_OK;
  std::string error;
  {
    sqlite3_stmt* statement = c->*which;
    StatementUse use(statement);
    rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = bindRest(statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    rc = sqlite3_extended_errcode(c->db);
    error = Reason(c->db, rc);
  }
  if (IsUnreadable(rc) && !c->file.empty()) {
    ReplaceBroken(error);
    if (retry) return Write(which, verb, key, bindRest, false);
    return false;
  }
  if (IsFault(rc) && !c->file.empty()) {
    GoOnInMemory(std::string(verb) + " " + Quoted(key) + " to", error);
    return Write(which, verb, key, bindRest, false);
  }
  Log::Error("store: cannot " + std::string(verb) + " " + Quoted(key) + ": " + error);
  return false;
}

}  // namespace

bool KeyValueStore::Open(const std::filesystem::path& file) {
  g_store.reset();
  g_reportedKeys.clear();
  std::string reason;
  std::unique_ptr<Connection> c;
  switch (OpenFile(file, c, reason)) {
    case Opening::Opened:
      Log::Info("store: opened " + Quoted(file.string()));
      break;
    case Opening::Unreadable:
      c = Replace(file, reason);
      break;
    case Opening::Faulty:
      c = MemoryCopyOf(file);
      Log::Error("store: cannot open " + Quoted(file.string()) + ": " + reason + "; going on in memory" +
                 (c ? WithItsValues(c->db) : ""));
      if (!c) c = OpenMemory();
      break;
    case Opening::Refused:
      Log::Error("store: cannot open " + Quoted(file.string()) + ": " + reason + "; going on in memory");
      c = OpenMemory();
      break;
  }
  g_store = std::move(c);
  return g_store && !g_store->file.empty();
}

void KeyValueStore::Close() {
  g_store.reset();
  g_reportedKeys.clear();
}

bool KeyValueStore::HasKey(std::string_view key) {
  bool found = false;
  Lookup(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

int KeyValueStore::GetInt(std::string_view key, int def) {
  int result = def;
  const char* held = nullptr;
  Lookup(key, [&](sqlite3_stmt* s) {
    switch (sqlite3_column_type(s, 0)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 value = sqlite3_column_int64(s, 0);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
          result = static_cast<int>(value);
        else
          held = "an integer outside 32 bits";
        break;
      }
      case SQLITE_FLOAT: held = "a real"; break;
      case SQLITE_TEXT: held = "text"; break;
      default: held = "a blob"; break;
    }
  });
  // SetInt never writes these: someone else changed the file, and the player would not know.
  // Once per key, as some keys are read for every cell of a list.
  if (held && g_reportedKeys.emplace(key).second)
    Log::Error("store: " + Quoted(key) + " holds " + held + ", not a 32-bit integer; read as " +
               std::to_string(def));
  return result;
}

float KeyValueStore::GetFloat(std::string_view key, float def) {
  float result = def;
  Lookup(key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) == SQLITE_FLOAT)
      result = static_cast<float>(sqlite3_column_double(s, 0));
  });
  return result;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) {
  std::string result(def);
  Lookup(key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
    // Text first, then its size: that order never converts the value twice.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    result.assign(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  });
  return result;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  return Write(&Connection::upsert, "write", key,
               [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value); });
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, which the table refuses: the write fails and says so.
  return Write(&Connection::upsert, "write", key,
               [&](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, value); });
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Write(&Connection::upsert, "write", key,
               [&](sqlite3_stmt* s) { return BindText(s, 2, value); });
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  return Write(&Connection::remove, "delete", key, [](sqlite3_stmt*) { return SQLITE_OK; });
}

void KeyValueStore::DeleteAll() {
  Connection* c = Store();
  if (!c) return;
  int rc = SQLITE_OK;
  std::string error;
  {
    StatementUse use(c->removeAll);
    rc = sqlite3_step(c->removeAll);
    if (rc == SQLITE_DONE) return;
    rc = sqlite3_extended_errcode(c->db);
    error = Reason(c->db, rc);
  }
  if (IsFault(rc) && !c->file.empty()) {
    GoOnInMemory("delete all keys of", error);
    DeleteAll();
    return;
  }
  Log::Error("store: cannot delete all keys: " + error);
}

}  // namespace eng
