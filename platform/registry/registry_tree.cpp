/*
 * Runs the SQL behind registry keys and values, one prepared statement per step, on a connection
 * that the caller passes in. Names are stored twice: as first spelled, for enumeration, and folded
 * to lower case, for lookups. Lookups give nullopt when no row matches.
 */
#include "platform/registry/registry_tree.h"

#include <sqlite3.h>

#include "platform/registry/registry_database.h"
#include "platform/text/utf16.h"

namespace {

// The form in which names are compared.
std::u16string Folded(std::u16string_view name) {
  // Folds one UTF-16 unit at a time, so the length stays the same: "CLSID" becomes "clsid".
  std::u16string folded(name);
  for (char16_t& unit : folded) unit = WideToLower(unit);
  return folded;
}

StoredValue ValueOfRow(const Statement& row) {
  // Relies on the column order name, type, data, which each SELECT that ends here must keep.
  return StoredValue{row.Text(0), static_cast<DWORD>(row.Int(1)), row.Bytes(2)};
}

}  // namespace

bool KeyExists(sqlite3* db, std::int64_t key) {
  Statement query(db, "SELECT 1 FROM registry_keys WHERE id = ?");
  return query.Bind(1, key).Step();
}

std::optional<std::int64_t> FindSubkey(sqlite3* db, std::int64_t parent, std::u16string_view name) {
  Statement query(db, "SELECT id FROM registry_keys WHERE parent = ? AND folded = ?");
  if (!query.Bind(1, parent).Bind(2, Folded(name)).Step()) return std::nullopt;
  return query.Int(0);
}

std::int64_t FindOrCreateSubkey(sqlite3* db, std::int64_t parent, std::u16string_view name, bool* created) {
  // Looking first and inserting after is sound only while no other writer can come between, hence
  // the write transaction.
  if (auto existing = FindSubkey(db, parent, name)) {
    *created = false;
    return *existing;
  }
  Statement insert(db, "INSERT INTO registry_keys(parent, name, folded) VALUES(?, ?, ?)");
  insert.Bind(1, parent).Bind(2, name).Bind(3, Folded(name)).Run();
  *created = true;
  // SQLite keeps this id per connection, so inserts by other processes do not affect it.
  return sqlite3_last_insert_rowid(db);
}

void DeleteKeyTree(sqlite3* db, std::int64_t key) {
  // Subkeys and values go with it through the tables' cascading references.
  Statement remove(db, "DELETE FROM registry_keys WHERE id = ?");
  remove.Bind(1, key).Run();
}

std::optional<std::u16string> SubkeyAt(sqlite3* db, std::int64_t parent, DWORD index) {
  // Ids stand for creation order, and OFFSET skips index rows: index 2 gives the third subkey.
  // Past the end there is no row.
  Statement query(db, "SELECT name FROM registry_keys WHERE parent = ? ORDER BY id LIMIT 1 OFFSET ?");
  if (!query.Bind(1, parent).Bind(2, std::int64_t{index}).Step()) return std::nullopt;
  return query.Text(0);
}

std::optional<StoredValue> FindValue(sqlite3* db, std::int64_t key, std::u16string_view name) {
  Statement query(db, "SELECT name, type, data FROM registry_values WHERE key = ? AND folded = ?");
  if (!query.Bind(1, key).Bind(2, Folded(name)).Step()) return std::nullopt;
  return ValueOfRow(query);
}

std::optional<StoredValue> ValueAt(sqlite3* db, std::int64_t key, DWORD index) {
  Statement query(db,
                  "SELECT name, type, data FROM registry_values WHERE key = ? ORDER BY id LIMIT 1 OFFSET ?");
  if (!query.Bind(1, key).Bind(2, std::int64_t{index}).Step()) return std::nullopt;
  return ValueOfRow(query);
}

void StoreValue(sqlite3* db, std::int64_t key, std::u16string_view name, DWORD type, const BYTE* data,
                DWORD size) {
  // On a conflict the existing row is updated, so its id and name stay, and with them its place
  // and first spelling. Deleting and inserting again would move the value to the end.
  Statement upsert(db,
                   "INSERT INTO registry_values(key, name, folded, type, data) VALUES(?, ?, ?, ?, ?) "
                   "ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
  upsert.Bind(1, key)
      .Bind(2, name)
      .Bind(3, Folded(name))
      .Bind(4, std::int64_t{type})
      .BindBytes(5, data, size);
  upsert.Run();
}

bool DeleteStoredValue(sqlite3* db, std::int64_t key, std::u16string_view name) {
  Statement remove(db, "DELETE FROM registry_values WHERE key = ? AND folded = ?");
  remove.Bind(1, key).Bind(2, Folded(name)).Run();
  // The count belongs to the DELETE just run; 0 means that no such value existed.
  return sqlite3_changes(db) > 0;
}
