#pragma once
// Keys and values as rows of the registry database, by key id. Names are matched without regard
// to case. Every function throws RegistryError when the database fails.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

struct sqlite3;

struct StoredValue {
  std::u16string name;
  DWORD type = 0;
  std::vector<BYTE> data;
};

bool KeyExists(sqlite3* db, std::int64_t key);
std::optional<std::int64_t> FindSubkey(sqlite3* db, std::int64_t parent, std::u16string_view name);
// Inside a write transaction: the subkey, created when missing (created tells which).
std::int64_t FindOrCreateSubkey(sqlite3* db, std::int64_t parent, std::u16string_view name, bool* created);
// The key with everything under it.
void DeleteKeyTree(sqlite3* db, std::int64_t key);
// The name of the index-th subkey in creation order.
std::optional<std::u16string> SubkeyAt(sqlite3* db, std::int64_t parent, DWORD index);

std::optional<StoredValue> FindValue(sqlite3* db, std::int64_t key, std::u16string_view name);
std::optional<StoredValue> ValueAt(sqlite3* db, std::int64_t key, DWORD index);
// Replaces the value's type and bytes, keeping its place in the enumeration; throws
// ERROR_KEY_DELETED when the key no longer exists.
void StoreValue(sqlite3* db, std::int64_t key, std::u16string_view name, DWORD type, const BYTE* data,
                DWORD size);
bool DeleteStoredValue(sqlite3* db, std::int64_t key, std::u16string_view name);
