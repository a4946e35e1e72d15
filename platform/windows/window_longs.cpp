/*
 * Reads and replaces the values behind the four public window-long calls. All four go through
 * AccessLong, which takes the system mutex, finds the window and picks a store: a non-negative
 * index is a byte offset into the window's extra bytes, a negative one names a field of Window. A
 * null `value` makes the call a plain read. Failure returns 0, which a stored zero also gives, so
 * the last error tells them apart.
 */
#include <cstring>
#include <optional>

#include "platform/windows/window_system.h"

namespace {

// The value behind a GWL_* index; none for an unknown index.
std::optional<LONG_PTR> ReadField(const Window& window, int index) {
  switch (index) {
    case GWL_USERDATA:
      return window.userData;
    case GWL_ID:
      return window.id;
    case GWL_STYLE:
      return LONG_PTR(window.style);
    case GWL_EXSTYLE:
      return LONG_PTR(window.exStyle);
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(window.procedure);
    case GWL_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(window.instance);
    default:
      return std::nullopt;
  }
}

void StoreField(Window& window, int index, LONG_PTR value) {
  switch (index) {
    case GWL_USERDATA:
      window.userData = value;
      break;
    case GWL_ID:
      window.id = value;
      break;
    case GWL_STYLE:
      window.style = DWORD(value);
      break;
    case GWL_EXSTYLE:
      window.exStyle = DWORD(value);
      break;
    case GWL_WNDPROC:
      window.procedure = reinterpret_cast<WNDPROC>(value);
      break;
    case GWL_HINSTANCE:
      window.instance = reinterpret_cast<HINSTANCE>(value);
      break;
  }
}

bool HoldsPointer(int index) { return index == GWL_WNDPROC || index == GWL_HINSTANCE; }

// Reads or, with `value`, replaces a window long of `width` bytes; returns the previous value.
LONG_PTR AccessLong(HWND handle, int index, std::size_t width, const LONG_PTR* value) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  Window* window = FindWindow(system, handle);
  if (!window) return 0;
  if (index >= 0) {
    // With 16 extra bytes, an 8-byte access at offset 8 fits (8 + 8 = 16) and one at offset 9 is
    // refused (17).
    if (std::size_t(index) + width > window->extraBytes.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    BYTE* bytes = window->extraBytes.data() + index;
    std::int64_t previous = 0;
    // Copied bytewise because an offset need not be aligned for its width.
    std::memcpy(&previous, bytes, width);  // the host is little-endian like the device
    if (width == sizeof(LONG)) previous = std::int32_t(previous);
    if (value) std::memcpy(bytes, value, width);
    return LONG_PTR(previous);
  }
  const std::optional<LONG_PTR> field = ReadField(*window, index);
  // The check comes before the store, so a refused 32-bit write leaves the whole pointer as it
  // was.
  if (!field || (width == sizeof(LONG) && HoldsPointer(index))) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  const LONG_PTR previous = *field;
  // Changes the field and nothing else: a new style set here neither repaints nor restacks the
  // window.
  if (value) StoreField(*window, index, *value);
  return width == sizeof(LONG) ? LONG(previous) : previous;
}

}  // namespace

LONG GetWindowLongW(HWND window, int index) { return LONG(AccessLong(window, index, sizeof(LONG), nullptr)); }

LONG SetWindowLongW(HWND window, int index, LONG value) {
  const LONG_PTR wide = value;
  return LONG(AccessLong(window, index, sizeof(LONG), &wide));
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  return AccessLong(window, index, sizeof(LONG_PTR), nullptr);
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  return AccessLong(window, index, sizeof(LONG_PTR), &value);
}
