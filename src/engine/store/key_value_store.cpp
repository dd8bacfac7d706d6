#include "engine/store/key_value_store.h"

#include <sqlite3.h>

#include <limits>
#include <memory>

#include "engine/core/log.h"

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

std::unique_ptr<Connection> OpenFile(const std::filesystem::path& file, std::string& reason) {
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) {
    reason = "is a directory";
    return nullptr;
  }
  auto c = std::make_unique<Connection>();
  if (sqlite3_open_v2(file.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    reason = c->Error();
    return nullptr;
  }
  // SQLite quietly opens a write-protected file read-only; every write would then fail.
  if (sqlite3_db_readonly(c->db, "main") == 1) {
    reason = "file is read-only";
    return nullptr;
  }
  sqlite3_busy_timeout(c->db, kBusyTimeoutMs);
  // WAL lets a commit append to the log; FULL syncs the log at every commit, so an
  // acknowledged write survives power loss as well as a kill. Writes are rare, the sync is cheap.
  if (!Exec(c->db, "PRAGMA journal_mode=WAL") || !Exec(c->db, "PRAGMA synchronous=FULL") ||
      !Prepare(*c)) {
    reason = c->Error();
    return nullptr;
  }
  return c;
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

// The process-wide connection; null only while even an in-memory database cannot be had.
std::unique_ptr<Connection> g_store;

Connection* Store() {
  if (!g_store) g_store = OpenMemory();
  return g_store.get();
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
  StatementUse use(c->select);
  int rc = BindText(c->select, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(c->select);
  if (rc == SQLITE_ROW)
    read(c->select);
  else if (rc != SQLITE_DONE)
    Log::Error("store: cannot read " + Quoted(key) + ": " + c->Error());
}

// Runs a kept write statement with the key as parameter 1; `bindRest` binds any others.
template <class BindRest>
bool Write(sqlite3_stmt* Connection::*which, std::string_view verb, std::string_view key,
           BindRest bindRest) {
  Connection* c = Store();
  if (!c) return false;
  sqlite3_stmt* statement = c->*which;
  StatementUse use(statement);
  int rc = BindText(statement, 1, key);
  if (rc == SQLITE_OK) rc = bindRest(statement);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return true;
  Log::Error("store: cannot " + std::string(verb) + " " + Quoted(key) + ": " + c->Error());
  return false;
}

}  // namespace

bool KeyValueStore::Open(const std::filesystem::path& file) {
  std::string reason;
  std::unique_ptr<Connection> c = OpenFile(file, reason);
  bool opened = c != nullptr;
  if (opened) {
    Log::Info("store: opened " + Quoted(file.string()));
  } else {
    Log::Error("store: cannot open " + Quoted(file.string()) + ": " + reason);
    c = OpenMemory();
  }
  g_store = std::move(c);
  return opened;
}

void KeyValueStore::Close() {
  g_store.reset();
}

bool KeyValueStore::HasKey(std::string_view key) {
  bool found = false;
  Lookup(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

int KeyValueStore::GetInt(std::string_view key, int def) {
  int result = def;
  Lookup(key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return;
    sqlite3_int64 value = sqlite3_column_int64(s, 0);
    // A wider integer was not written by SetInt: treat it as another type.
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
      result = static_cast<int>(value);
  });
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
  StatementUse use(c->removeAll);
  if (sqlite3_step(c->removeAll) != SQLITE_DONE)
    Log::Error("store: cannot delete all keys: " + c->Error());
}

}  // namespace eng
