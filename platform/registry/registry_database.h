#pragma once
// The registry's SQLite database: this process's connection to the file, statements over it and
// the mapping of SQLite failures to registry error codes. Failures inside are thrown as
// RegistryError and turned into the error code where a registry call returns (RunRegistryCall).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

struct sqlite3;
struct sqlite3_stmt;

// A registry call that failed with this error code.
struct RegistryError {
  LONG code;
};

// Fixed ids of the three roots' rows.
inline constexpr std::int64_t kClassesRootId = 1;
inline constexpr std::int64_t kCurrentUserId = 2;
inline constexpr std::int64_t kLocalMachineId = 3;

// The registry file of the current device root.
std::string RegistryDatabasePath();

// Runs call with this process's connection to the database at path, one call at a time in the
// process. A RegistryError or an allocation failure thrown by call becomes its error code.
LONG RunRegistryCall(const std::string& path, const std::function<LONG(sqlite3*)>& call);

// A prepared statement; throws RegistryError when SQLite fails.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, std::u16string_view text);  // stored as UTF-8 text
  Statement& BindBytes(int index, const BYTE* data, DWORD size);

  // True while a row is available; false when done.
  bool Step();
  // Runs a statement that returns no row of interest.
  void Run();

  std::int64_t Int(int column) const;
  std::u16string Text(int column) const;
  std::vector<BYTE> Bytes(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when left without Commit. Taking the write lock at the
// start keeps two processes from reading a state the other is about to change.
class WriteTransaction {
 public:
  explicit WriteTransaction(sqlite3* db);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void Commit();

 private:
  sqlite3* db_;
  bool done_ = false;
};

// Throws the registry error for a failed SQLite result.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int result);
