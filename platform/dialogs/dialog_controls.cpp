/*
 * BUTTON, EDIT and STATIC windows share one scheme: WM_CREATE allocates a ControlState, the
 * window's user data holds it, and WM_DESTROY frees it. The button and edit procedures handle
 * their own input first and pass everything else to ControlProcedure, which deals with text,
 * lifetime and painting through the paint function it is given. Input and text messages change the
 * state and invalidate the window; drawing waits for WM_PAINT. A completed click leaves the
 * control as a WM_COMMAND sent to its parent.
 */
#include "platform/dialogs/dialog_controls.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/dialogs.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/text.h"

namespace {

// What a control holds besides its window.
struct ControlState {
  std::u16string text;
  bool checked = false;
  // True from a press until its release, so that a release without a press here is not taken for a
  // click.
  bool pressed = false;
};

// The control owns the state. The result is null once WM_DESTROY has cleared the slot, so callers
// must check it.
ControlState* StateOf(HWND window) {
  return reinterpret_cast<ControlState*>(GetWindowLongPtrW(window, GWL_USERDATA));
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }
// The button kind is a number in the low four bits, not a set of flags, so it is compared whole
// after masking: WS_TABSTOP with BS_AUTORADIOBUTTON is 0x10009 and gives 0x9.
bool IsRadio(HWND window) { return (StyleOf(window) & BS_TYPEMASK) == BS_AUTORADIOBUTTON; }

// Draws `text` in the dialog font, in `colour`, on a transparent background.
void DrawControlText(HDC dc, std::u16string_view text, RECT rect, UINT format, COLORREF colour) {
  const HFONT previousFont = SelectObject(dc, DialogFont());
  const COLORREF previousColour = SetTextColor(dc, colour);
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  const std::u16string copy(text);
  // DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand
  // in the text as a plain character.
  DrawTextW(dc, copy.c_str(), static_cast<int>(copy.size()), &rect, format | DT_SINGLELINE | DT_NOPREFIX);
  SetBkMode(dc, previousMode);
  SetTextColor(dc, previousColour);
  SelectObject(dc, previousFont);
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// A circle of `radius` around (x, y) in the pen selected, and a dot inside when `dot`.
void DrawRadioMark(HDC dc, int x, int y, int radius, bool dot) {
  constexpr int kSides = 24;
  // One point more than there are sides: the last repeats the first, because Polyline does not
  // close the figure.
  std::array<POINT, kSides + 1> ring{};
  for (int i = 0; i <= kSides; ++i) {
    const double angle = 2 * std::numbers::pi * i / kSides;
    ring[static_cast<std::size_t>(i)] = {x + static_cast<LONG>(std::lround(radius * std::cos(angle))),
                                         y + static_cast<LONG>(std::lround(radius * std::sin(angle)))};
  }
  Polyline(dc, ring.data(), static_cast<int>(ring.size()));
  if (dot) {
    // FillRect leaves out the right and bottom edges, hence the + 1 below. A radius of 3 gives an
    // inner of 1 and a square three pixels wide, centred on x and y.
    const int inner = std::max(1, radius / 2);
    Fill(dc, {x - inner, y - inner, x + inner + 1, y + inner + 1}, kDialogText);
  }
}

void PaintButton(HWND window, HDC dc, const ControlState& state) {
  RECT rect;
  GetClientRect(window, &rect);
  Fill(dc, rect, kDialogFace);
  if (IsRadio(window)) {
    // A control 9 pixels high gets a radius of 3. With a left edge of 0 the ring spans 1 to 7, and
    // at pixel unit 1 the label starts at 9, clear of it.
    const int radius = (rect.bottom - rect.top) / 3;
    const int centreY = (rect.top + rect.bottom) / 2;
    DrawRadioMark(dc, rect.left + radius + 1, centreY, radius, state.checked);
    RECT label = rect;
    label.left += 2 * radius + 3 * DialogPixelUnit();
    DrawControlText(dc, state.text, label, DT_LEFT | DT_VCENTER, kDialogText);
    return;
  }
  RECT frame = rect;
  DrawEdge(dc, &frame, state.pressed ? BDR_SUNKENOUTER : BDR_RAISEDOUTER, BF_RECT);
  DrawControlText(dc, state.text, rect, DT_CENTER | DT_VCENTER, kDialogText);
}

// The field's tail shows when its text is wider than the field, as automatic scrolling keeps
// the end in view; the caret follows the text while the field has the focus.
void PaintEdit(HWND window, HDC dc, const ControlState& state) {
  RECT rect;
  GetClientRect(window, &rect);
  Fill(dc, rect, kFieldFace);
  RECT frame = rect;
  DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
  const int margin = 2 * DialogPixelUnit();
  RECT inside{rect.left + margin, rect.top, rect.right - margin, rect.bottom};
  // The text must be measured in the font it is drawn with, or the overflow test and the caret
  // position would be wrong.
  const HFONT previousFont = SelectObject(dc, DialogFont());
  SIZE extent{};
  GetTextExtentPoint32W(dc, state.text.c_str(), static_cast<int>(state.text.size()), &extent);
  SelectObject(dc, previousFont);
  const bool overflows = extent.cx > inside.right - inside.left;
  DrawControlText(dc, state.text, inside, (overflows ? DT_RIGHT : DT_LEFT) | DT_VCENTER, kDialogText);
  if (GetFocus() == window) {
    // Overflowing text is aligned right, so its end, and the caret, sit at the right margin;
    // otherwise the caret stands just after the measured text.
    const int caretX = overflows ? inside.right : inside.left + extent.cx;
    Fill(dc,
         {caretX, rect.top + margin, caretX + std::max(1, DialogPixelUnit() / 2 + 1), rect.bottom - margin},
         kDialogText);
  }
}

void PaintStatic(HWND window, HDC dc, const ControlState& state) {
  RECT rect;
  GetClientRect(window, &rect);
  Fill(dc, rect, kDialogFace);
  DrawControlText(dc, state.text, rect, DT_LEFT | DT_VCENTER, kDialogText);
}

// No background erase is asked for, since each paint function fills the whole client area first.
void Redraw(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// An automatic radio button checks itself; the dialog unchecks the others beside it.
void Click(HWND window) {
  // The check is set before the parent hears of the click, so a handler that reads the button sees
  // the new state.
  if (IsRadio(window)) SendMessageW(window, BM_SETCHECK, BST_CHECKED, 0);
  // Only the low 16 bits of the id travel in WM_COMMAND; an id of -1 arrives as 0xFFFF.
  const int id = GetWindowLongW(window, GWL_ID);
  SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
               reinterpret_cast<LPARAM>(window));
}

// Returns -1 for a message it does not handle. The real results are TRUE or a length, so they
// cannot be mistaken for it.
LRESULT TextMessage(HWND window, ControlState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      state.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
      Redraw(window);
      return TRUE;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(state.text.size());
    case WM_GETTEXT: {
      auto* out = reinterpret_cast<LPWSTR>(lParam);
      if (!out || wParam == 0) return 0;
      // wParam counts the terminator too: ten characters with a capacity of 8 copy seven and put
      // the zero at index 7. A capacity of 0 has to be turned away above, as the subtraction would
      // wrap around.
      const std::size_t count = std::min<std::size_t>(state.text.size(), wParam - 1);
      state.text.copy(out, count);
      out[count] = u'\0';
      return static_cast<LRESULT>(count);
    }
    default:
      return -1;
  }
}

LRESULT ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                         void (*paint)(HWND, HDC, const ControlState&)) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* state = new ControlState{create->lpszName ? create->lpszName : u""};
    SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return 0;
  }
  ControlState* state = StateOf(window);
  if (!state) return DefWindowProcW(window, message, wParam, lParam);
  if (const LRESULT handled = TextMessage(window, *state, message, wParam, lParam); handled != -1)
    return handled;
  switch (message) {
    case WM_DESTROY:
      // The slot is cleared before the state is freed, so a message that comes later finds null
      // and goes to DefWindowProcW.
      SetWindowLongPtrW(window, GWL_USERDATA, 0);
      delete state;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paintStruct;
      const HDC dc = BeginPaint(window, &paintStruct);
      paint(window, dc, *state);
      EndPaint(window, &paintStruct);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // At WM_CREATE there is no state yet; ControlProcedure makes it.
  ControlState* state = message == WM_CREATE ? nullptr : StateOf(window);
  if (state) {
    switch (message) {
      case BM_GETCHECK:
        return state->checked ? BST_CHECKED : BST_UNCHECKED;
      case BM_SETCHECK:
        state->checked = wParam == BST_CHECKED;
        Redraw(window);
        return 0;
      case WM_LBUTTONDOWN:
        // With the capture, the release comes to this button even when the pointer has moved off
        // it; the rectangle test at the release then decides whether it was a click.
        SetCapture(window);
        state->pressed = true;
        Redraw(window);
        return 0;
      case WM_LBUTTONUP: {
        if (!state->pressed) return 0;
        ReleaseCapture();
        state->pressed = false;
        Redraw(window);
        RECT rect;
        GetClientRect(window, &rect);
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The click comes last because the parent's handler may destroy this control, which frees
        // the state; nothing may use it afterwards.
        if (PtInRect(&rect, point)) Click(window);
        return 0;
      }
      default:
        break;
    }
  }
  return ControlProcedure(window, message, wParam, lParam, PaintButton);
}

LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlState* state = message == WM_CREATE ? nullptr : StateOf(window);
  if (state) {
    switch (message) {
      case WM_LBUTTONDOWN: {
        const HWND previous = SetFocus(window);
        // The field that loses the focus must be painted again, or its caret would stay on the
        // screen.
        if (previous && previous != window) InvalidateRect(previous, nullptr, FALSE);
        Redraw(window);
        return 0;
      }
      case WM_CHAR:
        // A backspace in an empty field does nothing, as pop_back needs a character to remove.
        // Other codes below 0x20, such as tab or return, add nothing.
        if (wParam == 8) {
          if (!state->text.empty()) state->text.pop_back();
        } else if (wParam >= 0x20) {
          state->text += static_cast<char16_t>(wParam);
        }
        Redraw(window);
        return 0;
      default:
        break;
    }
  }
  return ControlProcedure(window, message, wParam, lParam, PaintEdit);
}

LRESULT StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProcedure(window, message, wParam, lParam, PaintStatic);
}

void Register(const char16_t* name, WNDPROC procedure) {
  const WNDCLASSW windowClass{0, procedure, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, name};
  RegisterClassW(&windowClass);  // a class already there is the same one
}

}  // namespace

bool IsAutoRadioButton(HWND control) { return IsRadio(control); }

void RegisterDialogControlClasses() {
  Register(kButtonClass, ButtonProcedure);
  Register(kEditClass, EditProcedure);
  Register(kStaticClass, StaticProcedure);
}
