/*
 * Maps HKEY values to a database path and key id. The roots are recognised by value and resolved
 * against the current database path; other handles come from RegisterOpenKey, are looked up by
 * ResolveKey and end at ReleaseOpenKey, all in one table under one mutex.
 */
#include "platform/registry/registry_handles.h"

#include <mutex>
#include <unordered_map>

#include "platform/registry/registry.h"
#include "platform/registry/registry_database.h"

namespace {

struct HandleTable {
  std::mutex mutex;
  std::unordered_map<std::uintptr_t, OpenKey> keys;
  // Open keys are multiples of 4 from 0x1000 up: never null and far from the roots' values.
  std::uintptr_t next = 0x1000;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // outlives statics that close keys at exit
  return *table;
}

std::uintptr_t Key(HKEY key) { return reinterpret_cast<std::uintptr_t>(key); }

}  // namespace

bool IsRootKey(HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

std::optional<OpenKey> ResolveKey(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return OpenKey{RegistryDatabasePath(), kClassesRootId};
  if (key == HKEY_CURRENT_USER) return OpenKey{RegistryDatabasePath(), kCurrentUserId};
  if (key == HKEY_LOCAL_MACHINE) return OpenKey{RegistryDatabasePath(), kLocalMachineId};
  HandleTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto found = table.keys.find(Key(key));
  if (found == table.keys.end()) return std::nullopt;
  // A copy taken under the lock, so it stays valid when another thread releases the handle.
  return found->second;
}

HKEY RegisterOpenKey(OpenKey key) {
  HandleTable& table = Table();
  std::lock_guard lock(table.mutex);
  const std::uintptr_t handle = table.next;
  // Counting up without reusing released values keeps a closed handle from naming a later key:
  // 0x1000, then 0x1004.
  table.next += 4;
  table.keys.emplace(handle, std::move(key));
  return reinterpret_cast<HKEY>(handle);
}

bool ReleaseOpenKey(HKEY key) {
  HandleTable& table = Table();
  std::lock_guard lock(table.mutex);
  return table.keys.erase(Key(key)) > 0;
}
