// The count stands in front of glibc's malloc: the allocation functions below take the place of
// glibc's for the whole process, the dlopen()ed keyboard included, and pass every call on to it.
// Only the keyboard's live allocations are kept, in a table of their own outside the heap, so
// the count changes neither the heap it measures nor the figures read from mallinfo2.

#include "bench/keyboard_typing/keyboard_heap.h"

#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unwind.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>

extern "C" {
void* __libc_malloc(std::size_t size);
void __libc_free(void* pointer);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

enum class Owner { Neither, Program, Keyboard };

// The address ranges of the objects loaded when the count began, sorted by start.
struct LoadedRange {
  std::uintptr_t start;
  std::uintptr_t end;
  Owner owner;
};
constexpr std::size_t kMaxRanges = 1024;
LoadedRange ranges[kMaxRanges];
std::size_t rangeCount = 0;
std::atomic<bool> counting{false};

// An address outside every range lies in a module loaded since the count began: the keyboard's.
Owner OwnerOf(std::uintptr_t address) {
  const LoadedRange* first = ranges;
  const LoadedRange* after =
      std::upper_bound(first, first + rangeCount, address,
                       [](std::uintptr_t a, const LoadedRange& range) { return a < range.start; });
  if (after == first || address >= (after - 1)->end) return Owner::Keyboard;
  return (after - 1)->owner;
}

// Walks the stack from the allocation function's caller out to the first frame that decides.
struct StackWalk {
  std::uintptr_t caller;
  bool reachedCaller = false;
  Owner owner = Owner::Program;
};

_Unwind_Reason_Code VisitFrame(_Unwind_Context* context, void* argument) {
  auto& walk = *static_cast<StackWalk*>(argument);
  const std::uintptr_t address = _Unwind_GetIP(context);
  if (address == 0) return _URC_END_OF_STACK;
  if (!walk.reachedCaller) {
    if (address != walk.caller) return _URC_NO_REASON;  // the count's own frames
    walk.reachedCaller = true;
  }
  const Owner owner = OwnerOf(address);
  if (owner == Owner::Neither) return _URC_NO_REASON;
  walk.owner = owner;
  return _URC_END_OF_STACK;
}

// The keyboard's live allocations: an open-addressed table of address and size in pages of its
// own, made again without its removed slots when half full, twice the size when a quarter holds
// live ones. Its pages are all touched when made, so that filling it does not show as growth of
// the resident memory measured meanwhile.
struct Slot {
  std::uintptr_t address;  // 0 empty, 1 removed
  std::size_t size;
};
constexpr std::uintptr_t kEmpty = 0;
constexpr std::uintptr_t kRemoved = 1;
constexpr std::size_t kFirstCapacity = std::size_t{1} << 20;

std::mutex tableMutex;
Slot* table = nullptr;
std::size_t capacity = 0;  // a power of two
std::size_t live = 0;
std::size_t occupied = 0;  // live and removed slots
std::size_t liveBytes = 0;
// Whether the table holds anything to forget, read by every free().
std::atomic<bool> holding{false};
thread_local bool inCount = false;

Slot* MapSlots(std::size_t count) {
  void* pages =
      mmap(nullptr, count * sizeof(Slot), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return nullptr;
  std::memset(pages, 0, count * sizeof(Slot));
  return static_cast<Slot*>(pages);
}

std::size_t SlotOf(std::uintptr_t address, std::size_t mask) {
  return (address >> 4) * 0x9E3779B97F4A7C15ull & mask;
}

void PlaceSlot(Slot* slots, std::size_t mask, std::uintptr_t address, std::size_t size) {
  std::size_t i = SlotOf(address, mask);
  while (slots[i].address != kEmpty && slots[i].address != kRemoved) i = (i + 1) & mask;
  slots[i] = {address, size};
}

bool Rehash() {
  const std::size_t newCapacity = capacity == 0         ? kFirstCapacity
                                  : live * 4 > capacity ? capacity * 2
                                                        : capacity;
  Slot* slots = MapSlots(newCapacity);
  if (!slots) return false;
  for (std::size_t i = 0; i < capacity; ++i) {
    if (table[i].address > kRemoved) PlaceSlot(slots, newCapacity - 1, table[i].address, table[i].size);
  }
  if (table) munmap(table, capacity * sizeof(Slot));
  table = slots;
  capacity = newCapacity;
  occupied = live;
  holding.store(true, std::memory_order_release);
  return true;
}

void Remember(void* pointer) {
  const std::lock_guard lock(tableMutex);
  if ((occupied + 1) * 2 > capacity && !Rehash()) return;
  const std::size_t size = malloc_usable_size(pointer);
  PlaceSlot(table, capacity - 1, reinterpret_cast<std::uintptr_t>(pointer), size);
  ++occupied;
  ++live;
  liveBytes += size;
}

void Forget(void* pointer) {
  const std::lock_guard lock(tableMutex);
  if (!table) return;
  const auto address = reinterpret_cast<std::uintptr_t>(pointer);
  for (std::size_t i = SlotOf(address, capacity - 1);; i = (i + 1) & (capacity - 1)) {
    if (table[i].address == kEmpty) return;
    if (table[i].address == address) {
      liveBytes -= table[i].size;
      table[i].address = kRemoved;
      --live;
      return;
    }
  }
}

// Keeps a new allocation when the keyboard's code asked for it.
void Allocated(void* pointer, void* caller) {
  if (!pointer || !counting.load(std::memory_order_acquire) || inCount) return;
  inCount = true;
  StackWalk walk{reinterpret_cast<std::uintptr_t>(caller)};
  _Unwind_Backtrace(&VisitFrame, &walk);
  if (walk.owner == Owner::Keyboard) Remember(pointer);
  inCount = false;
}

void Freed(void* pointer) {
  if (pointer && holding.load(std::memory_order_acquire)) Forget(pointer);
}

bool IsUnder(const char* path, const std::string& folder) {
  return std::string_view(path).starts_with(folder) && path[folder.size()] == '/';
}

int AddRanges(dl_phdr_info* info, std::size_t, void* keyboardFolder) {
  // The program is the first object reported.
  const Owner owner = rangeCount == 0 ? Owner::Program
                      : IsUnder(info->dlpi_name, *static_cast<const std::string*>(keyboardFolder))
                          ? Owner::Keyboard
                          : Owner::Neither;
  for (int i = 0; i < info->dlpi_phnum && rangeCount < kMaxRanges; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
    ranges[rangeCount++] = {start, start + header.p_memsz, owner};
  }
  return 0;
}

int AddLaterModule(dl_phdr_info* info, std::size_t, void* argument) {
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    if (OwnerOf(info->dlpi_addr + header.p_vaddr) == Owner::Keyboard && info->dlpi_name[0] != '\0') {
      static_cast<std::vector<std::string>*>(argument)->push_back(
          std::filesystem::path(info->dlpi_name).filename().string());
    }
    break;
  }
  return 0;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  void* pointer = __libc_malloc(size);
  Allocated(pointer, __builtin_return_address(0));
  return pointer;
}

void free(void* pointer) {
  Freed(pointer);
  __libc_free(pointer);
}

void* calloc(std::size_t count, std::size_t size) {
  void* pointer = __libc_calloc(count, size);
  Allocated(pointer, __builtin_return_address(0));
  return pointer;
}

void* realloc(void* pointer, std::size_t size) {
  Freed(pointer);
  void* moved = __libc_realloc(pointer, size);
  // A failed realloc keeps the old block, which is then the caller's again.
  Allocated(moved ? moved : (size ? pointer : nullptr), __builtin_return_address(0));
  return moved;
}

void* memalign(std::size_t alignment, std::size_t size) {
  void* pointer = __libc_memalign(alignment, size);
  Allocated(pointer, __builtin_return_address(0));
  return pointer;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  void* pointer = __libc_memalign(alignment, size);
  Allocated(pointer, __builtin_return_address(0));
  return pointer;
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* pointer = __libc_memalign(alignment, size);
  if (!pointer) return ENOMEM;
  Allocated(pointer, __builtin_return_address(0));
  *result = pointer;
  return 0;
}

}  // extern "C"

KeyboardHeapCount::KeyboardHeapCount(const std::string& keyboardFolder) {
  // The unwinder's first use may load a library of its own: before the snapshot.
  StackWalk warmUp{0};
  _Unwind_Backtrace(&VisitFrame, &warmUp);
  rangeCount = 0;
  const std::string folder = std::filesystem::weakly_canonical(keyboardFolder).string();
  dl_iterate_phdr(&AddRanges, const_cast<std::string*>(&folder));
  std::sort(ranges, ranges + rangeCount,
            [](const LoadedRange& a, const LoadedRange& b) { return a.start < b.start; });
  {
    const std::lock_guard lock(tableMutex);
    Rehash();
  }
  counting.store(true, std::memory_order_release);
}

KeyboardHeapCount::~KeyboardHeapCount() {
  counting.store(false, std::memory_order_release);
  const std::lock_guard lock(tableMutex);
  holding.store(false, std::memory_order_release);
  if (table) munmap(table, capacity * sizeof(Slot));
  table = nullptr;
  capacity = live = occupied = liveBytes = 0;
}

std::size_t KeyboardHeapCount::LiveBytes() const {
  const std::lock_guard lock(tableMutex);
  return liveBytes;
}

std::vector<std::string> KeyboardHeapCount::Modules() const {
  std::vector<std::string> modules;
  dl_iterate_phdr(&AddLaterModule, &modules);
  return modules;
}

std::size_t HeapInUseBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}
