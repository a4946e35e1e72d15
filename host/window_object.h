#pragma once
// The C++ object behind a window: given to CreateWindowExW as its creation parameter, kept in the
// window's user data at WM_CREATE and found there for every later message (null before).

#include "platform/windows/windows.h"

template <typename Object>
Object* WindowObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWL_USERDATA));
}
