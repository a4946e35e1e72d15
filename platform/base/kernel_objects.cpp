#include "platform/base/kernel_objects.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/base/last_error.h"

namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
  // Handles are multiples of 4 from 4 up, as on the device; never 0 nor INVALID_HANDLE_VALUE.
  std::uintptr_t next = 4;
};

Table& ObjectTable() {
  static Table* table = new Table;  // outlives every static that closes a handle at exit
  return *table;
}

std::uintptr_t Key(HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

HANDLE RegisterKernelObject(std::shared_ptr<KernelObject> object) {
  Table& table = ObjectTable();
  std::lock_guard lock(table.mutex);
  const std::uintptr_t key = table.next;
  table.next += 4;
  table.objects.emplace(key, std::move(object));
  return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<KernelObject> LookupKernelObject(HANDLE handle) {
  Table& table = ObjectTable();
  std::lock_guard lock(table.mutex);
  auto found = table.objects.find(Key(handle));
  if (found == table.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return found->second;
}

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<KernelObject> closing;  // destroyed after the table's lock is released
  Table& table = ObjectTable();
  std::lock_guard lock(table.mutex);
  auto found = table.objects.find(Key(handle));
  if (found == table.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  closing = std::move(found->second);
  table.objects.erase(found);
  return TRUE;
}
