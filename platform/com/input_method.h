#pragma once
// The input panel's interfaces with its input methods. The input panel loads an input method (an
// in-process COM server), gives it a child window of the panel to draw in, and hands it an
// IIMCallback through which the keyboard's characters, strings and keys reach the application
// that has the focus.
//
// What the input panel calls, in order: IClassFactory::CreateInstance, RegisterCallback, GetInfo,
// Select (with the panel's window), Showing; on the way out Hiding, Deselect, Release. When the
// method tells its size through IIMCallback::SetImInfo, the panel moves to it and answers with
// ReceiveSipInfo.

#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "platform/com/sip.h"
#include "platform/graphics/rect.h"

// What an input method tells of itself: its icons for the panel's button and the rectangle it
// wants, in screen coordinates (GetInfo gives its size; SetImInfo its place too).
struct IMINFO {
  DWORD cbSize;
  HIMAGELIST hImageNarrow;
  HIMAGELIST hImageWide;
  int iNarrow;
  int iWide;
  DWORD fdwFlags;
  RECT rcSipRect;
};

// The panel's state as it tells an input method: where the panel now is (rcSipRect, screen
// coordinates) and what remains of the screen above it.
struct SIPINFO {
  DWORD cbSize;
  DWORD fdwFlags;
  RECT rcVisibleDesktop;
  RECT rcSipRect;
  DWORD dwImDataSize;
  void* pvImData;
};

// Key-state bits of IIMCallback::SendCharEvents and SendVirtualKey.
inline constexpr UINT KeyStateDownFlag = 0x80;
inline constexpr UINT KeyStatePrevDownFlag = 0x40;
inline constexpr UINT KeyShiftNoCharacterFlag = 0x10000;
inline constexpr UINT KeyShiftLeftAltFlag = 0x01000000;
inline constexpr UINT KeyShiftLeftShiftFlag = 0x02000000;
inline constexpr UINT KeyShiftLeftCtrlFlag = 0x04000000;
inline constexpr UINT KeyShiftAnyAltFlag = 0x10000000;
inline constexpr UINT KeyShiftAnyShiftFlag = 0x20000000;
inline constexpr UINT KeyShiftAnyCtrlFlag = 0x40000000;

// Virtual keys the keyboard sends.
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_DELETE = 0x2E;

inline constexpr IID IID_IInputMethod{
    0x42429666, 0xAE04, 0x11D0, {0xA4, 0xF8, 0x00, 0xAA, 0x00, 0xA7, 0x49, 0xB9}};
inline constexpr IID IID_IIMCallback{
    0x42429667, 0xAE04, 0x11D0, {0xA4, 0xF8, 0x00, 0xAA, 0x00, 0xA7, 0x49, 0xB9}};
inline constexpr IID IID_IIMCallback2{
    0x0576F2E0, 0xAA6B, 0x11D2, {0xA1, 0x46, 0x00, 0x00, 0xF8, 0x75, 0x72, 0x70}};

// The panel's side, implemented by the input panel. Pointers handed in stay the caller's.
class IIMCallback : public IUnknown {
 public:
  // The input method's new size and place; the panel moves there and answers with ReceiveSipInfo.
  virtual HRESULT SetImInfo(IMINFO* info) = 0;
  // One key event of a virtual key without a character.
  virtual HRESULT SendVirtualKey(BYTE virtualKey, DWORD keyState) = 0;
  // Key events of one virtual key: `count` characters of `characters` with their shift states.
  virtual HRESULT SendCharEvents(UINT virtualKey, UINT keyState, UINT count, UINT* shiftStates,
                                 UINT* characters) = 0;
  // Text for the application, in place of its selection; `length` units of the string.
  virtual HRESULT SendString(BSTR text, DWORD length) = 0;

 protected:
  ~IIMCallback() = default;
};

// The newer callback: the input panel answers QueryInterface for it, and the keyboard keeps it
// without calling anything beyond IIMCallback.
class IIMCallback2 : public IIMCallback {
 protected:
  ~IIMCallback2() = default;
};

// The input method's side.
class IInputMethod : public IUnknown {
 public:
  // The panel's window, in which the method makes its own child window.
  virtual HRESULT Select(HWND panelWindow) = 0;
  virtual HRESULT Deselect() = 0;
  virtual HRESULT Showing() = 0;
  virtual HRESULT Hiding() = 0;
  virtual HRESULT GetInfo(IMINFO* info) = 0;
  virtual HRESULT ReceiveSipInfo(SIPINFO* info) = 0;
  virtual HRESULT RegisterCallback(IIMCallback* callback) = 0;
  virtual HRESULT GetImData(DWORD size, void* data) = 0;
  virtual HRESULT SetImData(DWORD size, void* data) = 0;
  virtual HRESULT UserOptionsDlg(HWND owner) = 0;

 protected:
  ~IInputMethod() = default;
};
