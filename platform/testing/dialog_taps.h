#pragma once
// For tests: a person's tap, down and up, at the centre of a control of a dialog.

#include "platform/dialogs/dialogs.h"
#include "platform/windows/window_host.h"
#include "platform/windows/windows.h"

inline void TapDialogControl(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  InjectPointer(PointerAction::Down, centre);
  InjectPointer(PointerAction::Up, centre);
}
