#pragma once
// A table of shared objects behind opaque handle values. A handle is a number, never a pointer,
// so a stale or forged handle is found missing instead of being dereferenced.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

template <typename Object>
class HandleTable {
 public:
  // Handles are multiples of 4 from `first`, so tables given different starts never share values.
  explicit HandleTable(std::uintptr_t first) : next_(first) {}

  template <typename Handle>
  Handle Add(std::shared_ptr<Object> object) {
    std::lock_guard lock(mutex_);
    const std::uintptr_t key = next_;
    next_ += 4;
    objects_.emplace(key, std::move(object));
    return reinterpret_cast<Handle>(key);
  }

  template <typename Handle>
  std::shared_ptr<Object> Find(Handle handle) const {
    std::lock_guard lock(mutex_);
    auto found = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == objects_.end() ? nullptr : found->second;
  }

  // The removed object, for the caller to release outside the table's lock.
  template <typename Handle>
  std::shared_ptr<Object> Remove(Handle handle) {
    std::lock_guard lock(mutex_);
    auto found = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == objects_.end()) return nullptr;
    std::shared_ptr<Object> removed = std::move(found->second);
    objects_.erase(found);
    return removed;
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::uintptr_t, std::shared_ptr<Object>> objects_;
  std::uintptr_t next_;
};
