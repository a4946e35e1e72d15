/*
 * Handles the messages of the keyboard's main window and passes painting, timers and pointer input
 * to the keyboard controller. Each of these first refreshes the controller from the session, so it
 * works with the callbacks and input method registered last. A size message lays the keyboard out
 * again only when the orientation has changed, and a paint first reports any pending size. The
 * session's size guard keeps messages that arrive during either step from starting it again.
 */
#include "ime/com/main_window.h"

#include <utility>

#include "ime/com/input_method_object.h"
#include "ime/com/input_panel_session.h"
#include "ime/com/skarlund_class.h"
#include "ime/core/config/config_store.h"
#include "ime/core/providers/surface_provider_manager.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/keyboard/keyboard_controller.h"

namespace {

// The orientation the window saw last, so that a rotation lays the keyboard out once.
struct OrientationMemory {
  bool known = false;
  bool landscape = false;
};

// Outlives the window, so a rotation between a Deselect and the next Select is still noticed when
// the new window is made.
OrientationMemory& Orientation() {
  static OrientationMemory memory;
  return memory;
}

// A paint was left to the default handling under the size guard; the window is invalidated again
// once the guard is down, so the relayout's paint is not lost.
bool paintSwallowed = false;

// The controller, told the input panel's current callbacks and input-method object.
KeyboardController& ControllerFor(HWND window) {
  const InputPanelSession& session = CurrentSession();
  KeyboardController* controller = KeyboardController::Instance(window, session.callback, session.callback2);
  controller->SetCallbacks(session.callback, session.callback2);
  controller->SetPendingSizeTarget(session.inputMethod);
  return *controller;
}

void OnCreate(HWND window) {
  SurfaceProviderManager::Instance()->Purge();
  SkinCache::Instance()->Load();
  OrientationMemory& orientation = Orientation();
  const bool landscape = ConfigStore::IsLandscape();
  if (orientation.known && landscape != orientation.landscape) {
    // Sent while the memory still holds the old orientation, because OnSize compares against it;
    // storing the new one first would skip the relayout. The very first window has nothing to
    // compare with and only records its orientation.
    SendMessageW(window, WM_SIZE, 0, 0);
  } else {
    orientation.known = true;
  }
  orientation.landscape = landscape;
}

void OnSize(HWND window) {
  KeyboardController& controller = ControllerFor(window);
  InputPanelSession& session = CurrentSession();
  if (session.sizeGuard) return;
  // Size and paint messages caused by the relayout come back into this window procedure and must
  // find the guard up.
  session.sizeGuard = true;
  const bool landscape = ConfigStore::IsLandscape();
  if (session.inputMethod && landscape != Orientation().landscape) controller.Relayout();
  Orientation().landscape = landscape;
  session.sizeGuard = false;
  // Reads and clears the mark in one step, so one swallowed paint leads to one new invalidation.
  if (std::exchange(paintSwallowed, false)) InvalidateRect(window, nullptr, FALSE);
}

// False when the paint is left to the default handling.
bool OnPaint(HWND window) {
  KeyboardController& controller = ControllerFor(window);
  InputPanelSession& session = CurrentSession();
  if (session.sizeGuard) {
    paintSwallowed = true;
    // The caller then goes on to DefWindowProcW, which validates the window; without that,
    // WM_PAINT would keep coming.
    return false;
  }
  // Comes before BeginPaint, so the panel hears of the new size before any drawing starts.
  if (session.inputMethod) session.inputMethod->SendPendingSipInfo();
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  RECT rect = paint.rcPaint;
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  controller.OnPaint(window, dc, &rect);
  EndPaint(window, &paint);
  return true;
}

LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read as signed values, so a pointer left of or above the window gives negative coordinates.
  // Only the pointer messages use them.
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      break;
    case WM_DESTROY:
      SurfaceProviderManager::Instance()->UnloadAll();
      break;
    case WM_SIZE:
      OnSize(window);
      break;
    case WM_PAINT:
      if (OnPaint(window)) return 0;
      break;
    case WM_TIMER:
      ControllerFor(window).OnTimer(window, static_cast<UINT>(wParam));
      break;
    case WM_MOUSEMOVE:
      ControllerFor(window).OnPointerMove(window, x, y);
      break;
    case WM_LBUTTONDOWN:
      ControllerFor(window).OnPointerDown(window, x, y);
      break;
    case WM_LBUTTONUP:
      ControllerFor(window).OnPointerUp(window, x, y);
      break;
    default:
      break;
  }
  // Everything but a finished paint also gets the default handling, even messages the controller
  // has already seen.
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// False also when the class is already registered, which Select turns into E_FAIL.
bool RegisterMainWindowClass() {
  const WNDCLASSW windowClass{0,       &MainWindowProc, 0,       0,       SkarlundModule(),
                              nullptr, nullptr,         nullptr, nullptr, kMainWindowClass};
  return RegisterClassW(&windowClass) != 0;
}

void UnregisterMainWindowClass() { UnregisterClassW(kMainWindowClass, SkarlundModule()); }

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // No C++ exception may pass into the window system that called this procedure, so a failed
  // message falls back to the default handling.
  try {
    return HandleMessage(window, message, wParam, lParam);
  } catch (...) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
}
