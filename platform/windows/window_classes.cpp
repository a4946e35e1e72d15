/*
 * Keeps the list of window classes and finds them by name or atom. Registering and unregistering
 * take the window system's lock themselves, while the lookups expect the caller to hold it.
 * FindClass points into the list itself, so its result is good only until the list changes;
 * FindWindowClass hands out a shared pointer that does not depend on it.
 */
#include <algorithm>

#include "platform/text/utf16.h"
#include "platform/windows/window_system.h"

namespace {

// A class name is a string or, below 0x10000, the atom RegisterClassW returned.
std::shared_ptr<WindowClass>* FindClass(WindowSystem& system, LPCWSTR name) {
  const auto atom = reinterpret_cast<std::uintptr_t>(name);
  auto found = std::find_if(system.classes.begin(), system.classes.end(), [&](const auto& windowClass) {
    // The atom test comes first, so a small number is never read as a pointer to text. Names match
    // whatever their case: "Filled" finds "FILLED".
    return atom < 0x10000 ? windowClass->atom == atom
                          : WideEqualsIgnoreCase(windowClass->name, std::u16string_view(name));
  });
  if (found == system.classes.end()) return nullptr;
  return &*found;
}

}  // namespace

std::shared_ptr<WindowClass> FindWindowClass(WindowSystem& system, LPCWSTR name) {
  if (!name) return nullptr;
  std::shared_ptr<WindowClass>* found = FindClass(system, name);
  return found ? *found : nullptr;
}

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  // A name below 0x10000 would be an atom, with no text to register.
  if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
      reinterpret_cast<std::uintptr_t>(windowClass->lpszClassName) < 0x10000 || windowClass->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  // Checked under the same lock as the insertion, so two threads cannot both add one name.
  if (FindClass(system, windowClass->lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto added = std::make_shared<WindowClass>();
  added->name = windowClass->lpszClassName;
  added->atom = system.nextAtom++;
  added->procedure = windowClass->lpfnWndProc;
  added->background = windowClass->hbrBackground;
  added->windowExtraBytes = windowClass->cbWndExtra;
  system.classes.push_back(added);
  return added->atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  std::shared_ptr<WindowClass>* found = className ? FindClass(system, className) : nullptr;
  if (!found) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // AddWindow and RemoveWindow keep this count, which includes hidden windows.
  if ((*found)->liveWindows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  // `found` points at an element of the vector, so its distance from data() is the index to erase.
  system.classes.erase(system.classes.begin() + (found - system.classes.data()));
  return TRUE;
}
