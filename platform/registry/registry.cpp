/*
 * Carries out registry calls on an SQLite database in which a key is known by a numeric id.
 * WithKey turns a handle into an OpenKey, a database path and key id, and runs the call's lambda
 * through RunRegistryCall. Paths and names are checked inside that lambda, because SplitKeyPath
 * and ValueNameOf report bad input by throwing RegistryError. Calls that walk a path and then
 * change keys do both inside one WriteTransaction. RegistryChangeStamp needs no handle: it
 * compares database counters with those of its previous call.
 */
#include "platform/registry/registry.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/registry/registry_database.h"
#include "platform/registry/registry_handles.h"
#include "platform/registry/registry_tree.h"

namespace {

// A null name counts as the empty name, so null and "" address the same value, or the key itself
// when used as a path.
std::u16string_view NameOf(LPCWSTR name) { return name ? std::u16string_view(name) : std::u16string_view(); }

// The components of a subkey path; throws ERROR_BAD_PATHNAME for an empty component and
// ERROR_INVALID_PARAMETER for one longer than a key name may be.
std::vector<std::u16string_view> SplitKeyPath(LPCWSTR subKey) {
  std::vector<std::u16string_view> components;
  const std::u16string_view path = NameOf(subKey);
  if (path.empty()) return components;
  std::size_t start = 0;
  while (true) {
    // At the last component find gives npos, which min turns into the path's length. For "A\B" end
    // is 1 and then 3, giving "A" and "B"; for "A\" the second round starts at 2 with nothing
    // left, so a trailing separator is refused as an empty component.
    const std::size_t end = std::min(path.find(u'\\', start), path.size());
    const std::u16string_view component = path.substr(start, end - start);
    if (component.empty()) throw RegistryError{ERROR_BAD_PATHNAME};
    if (component.size() > kMaxRegistryKeyNameLength) throw RegistryError{ERROR_INVALID_PARAMETER};
    components.push_back(component);
    if (end == path.size()) return components;
    start = end + 1;
  }
}

std::u16string_view ValueNameOf(LPCWSTR valueName) {
  const std::u16string_view name = NameOf(valueName);
  if (name.size() > kMaxRegistryValueNameLength) throw RegistryError{ERROR_INVALID_PARAMETER};
  return name;
}

// The key a path names below parent, or nullopt when a component is missing.
std::optional<std::int64_t> FindKeyPath(sqlite3* db, std::int64_t parent,
                                        const std::vector<std::u16string_view>& components) {
  // Each component is looked up below the key found before it, so no components at all give parent
  // itself.
  std::int64_t key = parent;
  for (std::u16string_view component : components) {
    auto found = FindSubkey(db, key, component);
    if (!found) return std::nullopt;
    key = *found;
  }
  return key;
}

using KeyCall = std::function<LONG(sqlite3* db, const OpenKey& key)>;

// Runs call on the key behind a handle, once the handle is known to be open and its key to exist.
LONG WithKey(HKEY handle, const KeyCall& call) {
  // Resolved before the call starts, since the handle decides which database file is opened.
  const std::optional<OpenKey> key = ResolveKey(handle);
  if (!key) return ERROR_INVALID_HANDLE;
  return RunRegistryCall(key->databasePath, [&](sqlite3* db) -> LONG {
    // The handle holds only an id, and the key may have been deleted since it was opened. Root
    // handles skip this check.
    if (!IsRootKey(handle) && !KeyExists(db, key->id)) return ERROR_KEY_DELETED;
    return call(db, *key);
  });
}

// Hands out a value's type and bytes as RegQueryValueExW promises.
LONG CopyValueData(const StoredValue& value, DWORD* type, BYTE* data, DWORD* size) {
  if (type) *type = value.type;
  // Without size the caller wants at most the type, and no bytes are copied.
  if (!size) return ERROR_SUCCESS;
  const auto needed = static_cast<DWORD>(value.data.size());
  // With 8 bytes stored and room for 4, size becomes 8 and data stays untouched. A null data is a
  // question about the size and succeeds whatever size held before.
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data) std::copy(value.data.begin(), value.data.end(), data);
  *size = needed;
  return ERROR_SUCCESS;
}

// Hands out an enumerated name, terminated, into a buffer of *length units.
LONG CopyName(std::u16string_view name, LPWSTR buffer, DWORD* length) {
  const DWORD capacity = *length;
  *length = static_cast<DWORD>(name.size());
  // The capacity includes the terminator but the length handed back does not: "abc" needs room for
  // 4 units and reports 3. Hence the test is <=, as equality leaves no room for the terminator.
  if (capacity <= name.size()) return ERROR_MORE_DATA;
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = u'\0';
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD /*options*/, REGSAM /*desired*/, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return WithKey(key, [&](sqlite3* db, const OpenKey& parent) -> LONG {
    // A null or empty subKey finds the parent, so the call then registers a handle for the same
    // key.
    const std::optional<std::int64_t> found = FindKeyPath(db, parent.id, SplitKeyPath(subKey));
    if (!found) return ERROR_FILE_NOT_FOUND;
    *result = RegisterOpenKey(OpenKey{parent.databasePath, *found});
    return ERROR_SUCCESS;
  });
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD /*reserved*/, LPWSTR /*keyClass*/, DWORD /*options*/,
                     REGSAM /*desired*/, void* /*securityAttributes*/, HKEY* result, DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return WithKey(key, [&](sqlite3* db, const OpenKey& parent) -> LONG {
    const std::vector<std::u16string_view> components = SplitKeyPath(subKey);
    // One transaction spans all components, so a failure halfway does not commit part of the path.
    // The handle is registered only after the commit and so names a stored key.
    WriteTransaction transaction(db);
    std::int64_t id = parent.id;
    bool created = false;
    for (std::u16string_view component : components) id = FindOrCreateSubkey(db, id, component, &created);
    transaction.Commit();
    *result = RegisterOpenKey(OpenKey{parent.databasePath, id});
    // Anything below a newly created key must be new too, so created is also right for the last
    // component. An empty path creates nothing and reports an existing key.
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  });
}

LONG RegCloseKey(HKEY key) {
  // Root handles are predefined rather than registered, so closing one succeeds and changes
  // nothing.
  if (IsRootKey(key)) return ERROR_SUCCESS;
  return ReleaseOpenKey(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// The key only selects the database; the checkpoint covers the whole file, not just this key's
// values.
LONG RegFlushKey(HKEY key) {
  return WithKey(key, [](sqlite3* db, const OpenKey&) -> LONG {
    // Copies what the write-ahead log holds into the main file, as far as no reader needs it.
    Statement(db, "PRAGMA wal_checkpoint(PASSIVE)").Run();
    return ERROR_SUCCESS;
  });
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD* /*reserved*/, DWORD* type, BYTE* data,
                      DWORD* size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  return WithKey(key, [&](sqlite3* db, const OpenKey& open) -> LONG {
    const std::optional<StoredValue> value = FindValue(db, open.id, ValueNameOf(valueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    return CopyValueData(*value, type, data, size);
  });
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD /*reserved*/, DWORD type, const BYTE* data,
                    DWORD size) {
  // Null data with size 0 is accepted and stores an empty value.
  if (!data && size > 0) return ERROR_INVALID_PARAMETER;
  return WithKey(key, [&](sqlite3* db, const OpenKey& open) -> LONG {
    StoreValue(db, open.id, ValueNameOf(valueName), type, data, size);
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  return WithKey(key, [&](sqlite3* db, const OpenKey& open) -> LONG {
    return DeleteStoredValue(db, open.id, ValueNameOf(valueName)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  return WithKey(key, [&](sqlite3* db, const OpenKey& parent) -> LONG {
    const std::vector<std::u16string_view> components = SplitKeyPath(subKey);
    // An empty path means the key behind the handle itself, which may be deleted unless it is a
    // root.
    if (components.empty() && IsRootKey(key)) return ERROR_ACCESS_DENIED;
    WriteTransaction transaction(db);
    const std::optional<std::int64_t> found = FindKeyPath(db, parent.id, components);
    if (!found) return ERROR_FILE_NOT_FOUND;
    DeleteKeyTree(db, *found);
    transaction.Commit();
    return ERROR_SUCCESS;
  });
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, DWORD* nameLength, DWORD* /*reserved*/,
                   DWORD* type, BYTE* data, DWORD* size) {
  if (!valueName || !nameLength || (data && !size)) return ERROR_INVALID_PARAMETER;
  return WithKey(key, [&](sqlite3* db, const OpenKey& open) -> LONG {
    const std::optional<StoredValue> value = ValueAt(db, open.id, index);
    if (!value) return ERROR_NO_MORE_ITEMS;
    // The name goes first: if it does not fit, type, data and size stay untouched. If only the
    // data does not fit, the name and its length have already been written. As nameLength is
    // overwritten, a caller looping over indexes must set it to the buffer's capacity again before
    // each call.
    const LONG named = CopyName(value->name, valueName, nameLength);
    if (named != ERROR_SUCCESS) return named;
    return CopyValueData(*value, type, data, size);
  });
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* /*reserved*/,
                   LPWSTR keyClass, DWORD* classLength, void* /*lastWriteTime*/) {
  if (!name || !nameLength || (keyClass && !classLength)) return ERROR_INVALID_PARAMETER;
  return WithKey(key, [&](sqlite3* db, const OpenKey& open) -> LONG {
    const std::optional<std::u16string> subkey = SubkeyAt(db, open.id, index);
    if (!subkey) return ERROR_NO_MORE_ITEMS;
    const LONG named = CopyName(*subkey, name, nameLength);
    if (named != ERROR_SUCCESS || !keyClass) return named;
    // Classes are not kept (RegCreateKeyExW ignores its own), so the class is reported as empty;
    // its buffer still needs one unit for the terminator.
    return CopyName(u"", keyClass, classLength);
  });
}

std::uint64_t RegistryChangeStamp() {
  // Atomic because the failure path at the end takes a stamp outside the call lock.
  static std::atomic<std::uint64_t> stamps{0};
  // What the last call saw, kept under the registry's call lock: this process's connection, the
  // rows it changed itself, and the version that other connections' commits move on.
  struct Seen {
    sqlite3* db = nullptr;
    std::string path;
    std::int64_t dataVersion = -1;
    std::int64_t ownChanges = -1;
    std::uint64_t stamp = 0;
  };
  static Seen seen;
  const std::string path = RegistryDatabasePath();
  std::uint64_t stamp = 0;
  const LONG result = RunRegistryCall(path, [&](sqlite3* db) -> LONG {
    // data_version moves when another connection commits but not for this connection's own writes,
    // which sqlite3_total_changes64 counts instead; dropping either would miss changes.
    Statement version(db, "PRAGMA data_version");
    const std::int64_t dataVersion = version.Step() ? version.Int(0) : -1;
    const std::int64_t ownChanges = sqlite3_total_changes64(db);
    // Both counters mean something only within one connection, so another connection or path also
    // counts as a change. The null db in the initial state makes the first successful call take a
    // stamp.
    if (db != seen.db || path != seen.path || dataVersion != seen.dataVersion ||
        ownChanges != seen.ownChanges)
      seen = {db, path, dataVersion, ownChanges, ++stamps};
    stamp = seen.stamp;
    return ERROR_SUCCESS;
  });
  // On failure nothing is known about the contents, so a fresh stamp makes callers assume a
  // change. Stamps should be compared for equality only: after a failure, the next successful call
  // may return the older seen.stamp again.
  return result == ERROR_SUCCESS ? stamp : ++stamps;
}
