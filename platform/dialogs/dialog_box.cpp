/*
 * Runs modal dialogs from in-memory templates. DialogBoxIndirectParamW creates the hidden window
 * and its controls, attaches a DialogState through GWL_USERDATA, sends WM_INITDIALOG and then
 * pumps messages until EndDialog marks the state as ended. The state belongs to that call and is
 * detached before the window is destroyed. DialogProcedure and the item functions reach it through
 * the window, so they work only between those two points.
 */
#include <memory>
#include <vector>

#include "platform/dialogs/dialog_controls.h"
#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/dialogs.h"
#include "platform/graphics/gdi.h"
#include "platform/screen/screen.h"
#include "platform/services/host_services.h"
#include "platform/services/message_box.h"
#include "platform/windows/window_host.h"

namespace {

constexpr char16_t kDialogClass[] = u"Dialog";

// The dialogs running on this thread, innermost last.
thread_local std::vector<HWND> runningDialogs;

// Lives as long as the DialogBoxIndirectParamW call that owns it. EndDialog only sets ended and
// result; the window stays until the modal loop notices.
struct DialogState {
  DLGPROC procedure = nullptr;
  std::u16string title;
  std::vector<HWND> controls;
  bool ended = false;
  INT_PTR result = 0;
};

// Meant for windows of the dialog class only, since the user data is cast unchecked. Null before
// the state is attached and after it is detached.
DialogState* StateOf(HWND dialog) {
  return reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, GWL_USERDATA));
}

void PaintFrame(HWND dialog, const DialogState& state) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(dialog, &paint);
  RECT client;
  GetClientRect(dialog, &client);
  const HBRUSH face = CreateSolidBrush(kDialogFace);
  FillRect(dc, &client, face);
  DeleteObject(face);
  // The caption is painted inside the client area, which is why CreateControls shifts the controls
  // down by the same height.
  RECT caption{0, 0, client.right, DialogCaptionHeight()};
  const HBRUSH bar = CreateSolidBrush(kDialogCaption);
  FillRect(dc, &caption, bar);
  DeleteObject(bar);
  RECT frame = client;
  DrawEdge(dc, &frame, BDR_RAISEDOUTER, BF_RECT);
  caption.left += 3 * DialogPixelUnit();
  const HFONT previousFont = SelectObject(dc, DialogFont());
  SetTextColor(dc, kDialogCaptionText);
  SetBkMode(dc, TRANSPARENT);
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX draws an ampersand in the
  // title as it is.
  DrawTextW(dc, state.title.c_str(), static_cast<int>(state.title.size()), &caption,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The device context gets its former font back before EndPaint releases it.
  SelectObject(dc, previousFont);
  EndPaint(dialog, &paint);
}

// Automatic radio buttons of one dialog form one group: a click on one unchecks the others.
void UncheckOtherRadios(const DialogState& state, HWND clicked) {
  if (!IsAutoRadioButton(clicked)) return;
  for (const HWND control : state.controls) {
    if (control != clicked && IsAutoRadioButton(control))
      SendMessageW(control, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

LRESULT DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = StateOf(dialog);
  // Messages sent while the window and its controls are being created or destroyed find no state
  // and get default handling, so the dialog's procedure does not see them.
  if (!state) return DefWindowProcW(dialog, message, wParam, lParam);
  // Done before the dialog's procedure runs, so that it finds the other radio buttons already
  // unchecked. A zero lParam means the command came from no control.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam != 0)
    UncheckOtherRadios(*state, reinterpret_cast<HWND>(lParam));
  if (message == WM_PAINT) {
    PaintFrame(dialog, *state);
    return 0;
  }
  // Any nonzero answer stops further handling and is returned as TRUE, so the procedure's exact
  // value does not reach the sender.
  if (state->procedure(dialog, message, wParam, lParam) != 0) return TRUE;
  // Closing a dialog without an answer of its own cancels it; the loop destroys the window.
  if (message == WM_CLOSE) {
    EndDialog(dialog, IDCANCEL);
    return 0;
  }
  return message == WM_INITDIALOG ? TRUE : DefWindowProcW(dialog, message, wParam, lParam);
}

void RegisterDialogClass() {
  const WNDCLASSW windowClass{0,       DialogProcedure, 0,       0,       nullptr,
                              nullptr, nullptr,         nullptr, nullptr, kDialogClass};
  RegisterClassW(&windowClass);  // a class already there is the same one
  RegisterDialogControlClasses();
}

// The dialog across the top of the screen, centred, so the input panel below stays in reach.
RECT PlaceDialog(const DialogTemplate& dialogTemplate) {
  // Mapped from the origin, so right and bottom are the width and height in pixels.
  const RECT body = MapDialogUnits(0, 0, dialogTemplate.width, dialogTemplate.height);
  const int width = body.right;
  const int height = body.bottom + DialogCaptionHeight();
  const ScreenSize screen = CurrentScreenSize();
  // On a screen 240 wide, a dialog of 200 starts at 20; one of 300 would start at -30 and is held
  // at 0, so its left edge stays visible.
  const int left = std::max(0, (screen.width - width) / 2);
  return {left, 0, left + width, height};
}

HWND CreateControls(HWND dialog, DialogState& state, const DialogTemplate& dialogTemplate) {
  HWND first = nullptr;
  for (const DialogItemTemplate& item : dialogTemplate.items) {
    RECT rect = MapDialogUnits(item.x, item.y, item.width, item.height);
    OffsetRect(&rect, 0, DialogCaptionHeight());
    const std::u16string className(item.className);
    const std::u16string text(item.text);
    // For a child window the menu argument carries the control's id, which GetDlgItem later
    // compares. WS_POPUP is masked out because it cannot be combined with WS_CHILD.
    const HWND control =
        CreateWindowExW(0, className.c_str(), text.c_str(), (item.style | WS_CHILD | WS_VISIBLE) & ~WS_POPUP,
                        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), nullptr, nullptr);
    // A control that cannot be created is left out and the dialog still opens; GetDlgItem then
    // returns null for its id.
    if (!control) continue;
    state.controls.push_back(control);
    if (!first && (item.style & WS_TABSTOP) != 0) first = control;
  }
  return first;
}

// Runs the dialog's messages until it ends; when the host has no more input, the dialog is
// closed, and ended as cancelled should its procedure keep it open.
void RunModalLoop(HWND dialog, const DialogState& state) {
  bool closing = false;
  for (;;) {
    DispatchPendingMessages();
    // Checked right after dispatching, so the loop does not wait for input once a handler has
    // ended the dialog. If the window was destroyed without EndDialog, the result stays 0.
    if (state.ended || !IsWindow(dialog)) return;
    if (CurrentHostServices().WaitForInput()) continue;
    // The second time input runs out, the posted WM_CLOSE has already been dispatched and the
    // dialog is still open, so it is ended without asking again.
    if (closing) {
      EndDialog(dialog, IDCANCEL);
      return;
    }
    closing = true;
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  }
}

}  // namespace

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM initParam) {
  if (!dialogTemplate || !procedure) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  RegisterDialogClass();
  auto state = std::make_unique<DialogState>();
  state->procedure = procedure;
  state->title = dialogTemplate->title;
  const RECT place = PlaceDialog(*dialogTemplate);
  const HWND dialog =
      CreateWindowExW(WS_EX_TOPMOST, kDialogClass, state->title.c_str(),
                      (dialogTemplate->style | WS_POPUP) & ~(WS_VISIBLE | WS_CHILD), place.left, place.top,
                      place.right - place.left, place.bottom - place.top, owner, nullptr, instance, nullptr);
  if (!dialog) return -1;
  const HWND firstControl = CreateControls(dialog, *state, *dialogTemplate);
  // Attached before WM_INITDIALOG, whose handler may already call GetDlgItem or EndDialog.
  SetWindowLongPtrW(dialog, GWL_USERDATA, reinterpret_cast<LONG_PTR>(state.get()));
  // Saved before initialization, which moves the focus.
  const HWND previousFocus = GetFocus();
  if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstControl), initParam) != 0 &&
      firstControl)
    SetFocus(firstControl);
  // An owner that was already disabled, perhaps by another dialog, must not be enabled when this
  // one closes.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  // A dialog ended during WM_INITDIALOG is never shown and skips the loop, but its result is still
  // returned.
  if (!state->ended) {
    ShowWindow(dialog, SW_SHOW);
    runningDialogs.push_back(dialog);
    RunModalLoop(dialog, *state);
    runningDialogs.pop_back();
  }
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  // Detached first, so that messages sent by DestroyWindow do not reach the dialog's procedure.
  SetWindowLongPtrW(dialog, GWL_USERDATA, 0);
  DestroyWindow(dialog);
  // The window that had the focus may have been destroyed while the dialog ran; then no window
  // gets it.
  SetFocus(IsWindow(previousFocus) ? previousFocus : nullptr);
  return state->result;
}

// Counts only dialogs whose loop is running: during WM_INITDIALOG of a nested dialog it still
// returns the outer one.
HWND GetActiveWindow() { return runningDialogs.empty() ? nullptr : runningDialogs.back(); }

// May be called more than once before the loop notices; the last result wins.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* state = IsWindow(dialog) ? StateOf(dialog) : nullptr;
  if (!state) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  state->ended = true;
  state->result = result;
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  const DialogState* state = IsWindow(dialog) ? StateOf(dialog) : nullptr;
  if (!state) return nullptr;
  // Searches in template order, so the first of several controls with the same id is returned.
  for (const HWND control : state->controls) {
    if (GetWindowLongW(control, GWL_ID) == id) return control;
  }
  return nullptr;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int capacity) {
  const HWND control = GetDlgItem(dialog, id);
  // 0 stands for a missing control as well as for empty text.
  if (!control || !text || capacity <= 0) return 0;
  return static_cast<UINT>(
      SendMessageW(control, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(text)));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  const HWND control = GetDlgItem(dialog, id);
  return control ? static_cast<BOOL>(SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)))
                 : FALSE;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!IsWindow(dialog)) return FALSE;
  // With ids 10 to 12 and check 11, 10 and 12 are cleared and 11 is set. Ids without a control are
  // skipped, and a check outside the range clears them all.
  for (int id = first; id <= last; ++id) {
    if (const HWND control = GetDlgItem(dialog, id))
      SendMessageW(control, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  // A missing control reads as 0, the same as BST_UNCHECKED.
  return control ? static_cast<UINT>(SendMessageW(control, BM_GETCHECK, 0, 0)) : 0;
}
