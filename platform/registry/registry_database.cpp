#include "platform/registry/registry_database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <new>
#include <thread>

#include "platform/paths/device_path.h"
#include "platform/registry/registry.h"
#include "platform/text/utf16.h"

namespace {

// How long a call waits for other processes' transactions before it gives up with ERROR_BUSY. A
// waiter can lose the lock to a busy writer's next transaction many times over on a loaded
// machine, and giving up loses a setting, so the wait is long.
constexpr int kBusyTimeoutMs = 20000;
// How often switching a new file to write-ahead logging is tried again while another process
// holds it.
constexpr int kWalRetryMs = 5;
// Marks a database file as this registry ("SKRG"), so a foreign SQLite file is not taken for one.
constexpr int kApplicationId = 0x534B5247;

constexpr std::string_view kSchema = R"sql(
  CREATE TABLE IF NOT EXISTS registry_keys(
    id INTEGER PRIMARY KEY,
    parent INTEGER REFERENCES registry_keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    UNIQUE(parent, folded));
  CREATE TABLE IF NOT EXISTS registry_values(
    id INTEGER PRIMARY KEY,
    key INTEGER NOT NULL REFERENCES registry_keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    UNIQUE(key, folded));
  INSERT OR IGNORE INTO registry_keys(id, parent, name, folded) VALUES
    (1, NULL, 'HKEY_CLASSES_ROOT', 'hkey_classes_root'),
    (2, NULL, 'HKEY_CURRENT_USER', 'hkey_current_user'),
    (3, NULL, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine');
  PRAGMA application_id = 1397445191;
)sql";
static_assert(kApplicationId == 1397445191);

LONG ErrorFromSqlite(int result) {
  switch (result & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return ERROR_BUSY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:  // a table or column is missing: not a database of ours
    case SQLITE_SCHEMA:
      return ERROR_BADDB;
    case SQLITE_CANTOPEN:
      return ERROR_CANTOPEN;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return ERROR_ACCESS_DENIED;
    case SQLITE_NOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_CONSTRAINT:
      // The only reference that can break is a value or key written under a key just deleted.
      return result == SQLITE_CONSTRAINT_FOREIGNKEY ? ERROR_KEY_DELETED : ERROR_BADDB;
    default:
      return ERROR_REGISTRY_IO_FAILED;
  }
}

void Execute(sqlite3* db, std::string_view sql) {
  const int result = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) ThrowSqliteError(db, result);
}

std::int64_t QueryInt(sqlite3* db, std::string_view sql) {
  Statement statement(db, sql);
  return statement.Step() ? statement.Int(0) : 0;
}

// Switching a new file to write-ahead logging takes a lock for which SQLite does not wait, so
// two processes creating the registry at once retry for as long as any other call would wait.
void UseWriteAheadLog(sqlite3* db) {
  for (int waited = 0;; waited += kWalRetryMs) {
    const int result = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) return;
    if ((result & 0xff) != SQLITE_BUSY || waited >= kBusyTimeoutMs) ThrowSqliteError(db, result);
    std::this_thread::sleep_for(std::chrono::milliseconds(kWalRetryMs));
  }
}

// A new file gets the schema and the roots; two processes creating it at once both succeed.
void PrepareSchema(sqlite3* db) {
  if (QueryInt(db, "PRAGMA application_id") == kApplicationId) return;
  WriteTransaction transaction(db);
  const std::int64_t id = QueryInt(db, "PRAGMA application_id");
  if (id != 0 && id != kApplicationId) throw RegistryError{ERROR_BADDB};
  if (id == 0) Execute(db, kSchema);
  transaction.Commit();
}

sqlite3* OpenDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(
      path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (opened != SQLITE_OK) {
    sqlite3_close(db);
    throw RegistryError{ErrorFromSqlite(opened)};
  }
  try {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // WAL lets readers go on while another process writes; FULL syncs every commit to disk.
    UseWriteAheadLog(db);
    Execute(db, "PRAGMA synchronous=FULL");
    Execute(db, "PRAGMA foreign_keys=ON");
    PrepareSchema(db);
  } catch (const RegistryError&) {
    sqlite3_close(db);
    throw;
  }
  return db;
}

// This process's one connection. A connection opened before a fork belongs to the parent: the
// child leaves it untouched (closing it would disturb the parent's locks) and opens its own.
struct Connection {
  std::string path;
  pid_t owner = 0;
  sqlite3* db = nullptr;
};

std::mutex callMutex;
Connection connection;
std::vector<sqlite3*> inheritedConnections;  // kept reachable, never used

sqlite3* ConnectionFor(const std::string& path) {
  if (connection.db && connection.owner != ::getpid()) {
    inheritedConnections.push_back(connection.db);
    connection.db = nullptr;
  }
  if (connection.db && connection.path != path) {
    sqlite3_close(connection.db);
    connection.db = nullptr;
  }
  if (!connection.db) {
    connection.db = OpenDatabase(path);
    connection.path = path;
    connection.owner = ::getpid();
  }
  return connection.db;
}

}  // namespace

std::string RegistryDatabasePath() { return DeviceRoot() + "/registry.db"; }

LONG RunRegistryCall(const std::string& path, const std::function<LONG(sqlite3*)>& call) {
  std::lock_guard lock(callMutex);
  try {
    return call(ConnectionFor(path));
  } catch (const RegistryError& error) {
    return error.code;
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
}

void ThrowSqliteError(sqlite3* db, int result) {
  // With extended codes on, the connection knows the precise reason (a foreign key, a busy snapshot).
  const int extended = db ? sqlite3_extended_errcode(db) : result;
  throw RegistryError{ErrorFromSqlite((extended & 0xff) == (result & 0xff) ? extended : result)};
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  const int result = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
  if (result != SQLITE_OK) ThrowSqliteError(db, result);
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, std::int64_t value) {
  const int result = sqlite3_bind_int64(statement_, index, value);
  if (result != SQLITE_OK) ThrowSqliteError(db_, result);
  return *this;
}

Statement& Statement::Bind(int index, std::u16string_view text) {
  const std::string utf8 = Utf16ToUtf8(text);
  const int result =
      sqlite3_bind_text(statement_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  if (result != SQLITE_OK) ThrowSqliteError(db_, result);
  return *this;
}

Statement& Statement::BindBytes(int index, const BYTE* data, DWORD size) {
  static const BYTE kNoBytes = 0;  // a null pointer would bind NULL instead of an empty value
  const int result = sqlite3_bind_blob64(statement_, index, size ? data : &kNoBytes, size, SQLITE_TRANSIENT);
  if (result != SQLITE_OK) ThrowSqliteError(db_, result);
  return *this;
}

bool Statement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  ThrowSqliteError(db_, result);
}

void Statement::Run() {
  while (Step()) {
  }
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::u16string Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return text ? Utf8ToUtf16(std::string_view(text, static_cast<std::size_t>(size))) : std::u16string();
}

std::vector<BYTE> Statement::Bytes(int column) const {
  const auto* bytes = static_cast<const BYTE*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return bytes ? std::vector<BYTE>(bytes, bytes + size) : std::vector<BYTE>();
}

WriteTransaction::WriteTransaction(sqlite3* db) : db_(db) { Execute(db, "BEGIN IMMEDIATE"); }

WriteTransaction::~WriteTransaction() {
  if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTransaction::Commit() {
  Execute(db_, "COMMIT");
  done_ = true;
}
