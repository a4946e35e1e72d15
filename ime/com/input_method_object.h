#pragma once
// The input-method object the input panel makes through the class factory: it gives the panel
// the keyboard's icons and size, makes the main window inside the panel's window when selected,
// and tells the panel the keyboard's full height (with the toolbar) at the next paint after the
// window was made or laid out again.

#include <atomic>

#include "ime/keyboard/keyboard_controller.h"
#include "platform/com/input_method.h"

class InputMethod final : public IInputMethod, public PendingSizeTarget {
 public:
  // Reference count 0; counts as a live object of the server.
  InputMethod();

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Select(HWND panelWindow) override;
  HRESULT Deselect() override;
  HRESULT Showing() override;
  HRESULT Hiding() override;
  HRESULT GetInfo(IMINFO* info) override;
  HRESULT ReceiveSipInfo(SIPINFO* info) override;
  HRESULT RegisterCallback(IIMCallback* callback) override;
  HRESULT GetImData(DWORD size, void* data) override;
  HRESULT SetImData(DWORD size, void* data) override;
  HRESULT UserOptionsDlg(HWND owner) override;

  // Marks the size the input panel is told at the next paint: `height` and the toolbar below.
  void SetPendingSipSize(int width, int height) override;
  // Tells the input panel the pending size, at the bottom of the screen; without a callback the
  // size stays pending.
  void SendPendingSipInfo();
  bool HasPendingSize() const { return pendingSize_; }
  // The main window's place on the screen: its client origin at the top left, the screen's
  // bottom.
  RECT SipScreenRect() const;
  HWND MainWindow() const { return window_; }

 private:
  ~InputMethod();

  std::atomic<ULONG> references_{0};
  HWND window_ = nullptr;
  IIMCallback* callback_ = nullptr;
  // Asked of the callback and held, never called.
  IIMCallback2* callback2_ = nullptr;
  bool pendingSize_ = false;
  int pendingWidth_ = 0;
  int pendingHeight_ = 0;
};
