#include "host/input_panel.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "host/window_object.h"
#include "platform/dialogs/dialogs.h"
#include "platform/graphics/gdi.h"
#include "platform/modules/modules.h"
#include "platform/registry/registry.h"
#include "platform/screen/screen.h"
#include "platform/services/debug_output.h"
#include "platform/text/utf16.h"

namespace {

constexpr char16_t kPanelClass[] = u"Skarlund Device Input Panel";
// Posted after the panel moved, so the method hears of its new place once the call that moved
// it (often made from inside its own painting) has returned.
constexpr UINT kTellPlaceMessage = WM_USER + 1;
constexpr COLORREF kPanelColour = RGB(64, 64, 64);

// The field of the dialog running now that has the focus, which then takes what is typed.
HWND FocusedDialogField() {
  const HWND focus = GetFocus();
  const HWND dialog = GetActiveWindow();
  return focus && dialog && GetParent(focus) == dialog ? focus : nullptr;
}

RECT ScreenRect() {
  const ScreenSize screen = CurrentScreenSize();
  return {0, 0, screen.width, screen.height};
}

// A rectangle the input method asked for, cut to the screen; nullopt when nothing remains.
std::optional<RECT> OnScreen(const RECT& wanted) {
  const RECT screen = ScreenRect();
  RECT placed{};
  if (!IntersectRect(&placed, &wanted, &screen)) return std::nullopt;
  return placed;
}

std::u16string HexResult(HRESULT result) {
  char hex[11];
  std::snprintf(hex, sizeof(hex), "0x%08X", static_cast<unsigned>(result));
  return Utf8ToUtf16(hex);
}

// The first registered input method, for a device on which none has been made current yet.
std::optional<CLSID> FirstInputMethod() {
  static std::optional<CLSID> found;
  found.reset();
  SipEnumIM([](IMENUMINFO* info) {
    found = info->clsid;
    return 0;
  });
  return found;
}

// Why no input method was found: the registry itself may be what can't be read (a damaged file),
// and then the device says so rather than that nothing is registered.
std::u16string NoInputMethodStatus() {
  HKEY key = nullptr;
  const LONG result = RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_READ, &key);
  if (key) RegCloseKey(key);
  if (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) return u"No input method is registered.";
  // One line under the field at the narrowest screen: a longer message would be cut off.
  return u"The registry can't be read (error " + WideFromInt(result) + u")";
}

}  // namespace

// The panel's side of the input method's callback. The panel owns it; references only count.
class InputPanel::Callback final : public IIMCallback2 {
 public:
  explicit Callback(InputPanel& panel) : panel_(panel) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IIMCallback && iid != IID_IIMCallback2) return E_NOINTERFACE;
    *object = static_cast<IIMCallback2*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override { return references_ > 0 ? --references_ : 0; }

  HRESULT SetImInfo(IMINFO* info) override {
    if (!info) return E_INVALIDARG;
    const std::optional<RECT> placed = OnScreen(info->rcSipRect);
    if (!placed) return E_INVALIDARG;
    panel_.Place(*placed);
    PostMessageW(panel_.window_, kTellPlaceMessage, 0, 0);
    return S_OK;
  }
  HRESULT SendVirtualKey(BYTE virtualKey, DWORD keyState) override {
    panel_.SendKeyEvent(virtualKey, keyState, keyState, 0);
    return S_OK;
  }
  HRESULT SendCharEvents(UINT virtualKey, UINT keyState, UINT count, UINT* shiftStates,
                         UINT* characters) override {
    for (UINT i = 0; i < count; ++i) {
      panel_.SendKeyEvent(virtualKey, keyState, shiftStates ? shiftStates[i] : keyState,
                          characters ? characters[i] : 0);
    }
    return S_OK;
  }
  HRESULT SendString(BSTR text, DWORD length) override {
    // The length may not claim more than the string holds.
    panel_.SendText(std::u16string_view(text ? text : u"", std::min<DWORD>(length, SysStringLen(text))));
    return S_OK;
  }

 private:
  InputPanel& panel_;
  ULONG references_ = 0;
};

InputPanel::InputPanel(TextField& field, ChangeListener onChange)
    : field_(field), onChange_(std::move(onChange)), callback_(std::make_unique<Callback>(*this)) {
  background_ = CreateSolidBrush(kPanelColour);
  const WNDCLASSW windowClass{0,       &PanelWindowProc, 0,           0,       nullptr,
                              nullptr, nullptr,          background_, nullptr, kPanelClass};
  RegisterClassW(&windowClass);
  const RECT screen = ScreenRect();
  window_ = CreateWindowExW(WS_EX_TOPMOST, kPanelClass, u"Input Panel", WS_POPUP, 0, screen.bottom / 2,
                            screen.right, screen.bottom / 2, nullptr, nullptr, nullptr, this);
}

InputPanel::~InputPanel() {
  Unload();
  DestroyWindow(window_);
  UnregisterClassW(kPanelClass, nullptr);
  DeleteObject(background_);
}

void InputPanel::Follow() {
  CLSID wanted{};
  if (!SipGetCurrentIM(&wanted) || !FindInputMethod(wanted)) {
    const std::optional<CLSID> first = FirstInputMethod();
    if (!first) {
      Unload();
      hasCurrent_ = false;
      return Fail(NoInputMethodStatus());
    }
    wanted = *first;
    SipSetCurrentIM(&wanted);
  }
  // A method that failed to load is tried again only once another one was made current.
  if (!hasCurrent_ || wanted != current_) Load(wanted);
  ShowPanel(SipIsShown());
}

int InputPanel::Top() const {
  RECT rect{};
  if (!IsWindowVisible(window_) || !GetWindowRect(window_, &rect)) return CurrentScreenSize().height;
  return rect.top;
}

LRESULT InputPanel::PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  InputPanel* panel = WindowObject<InputPanel>(window, message, lParam);
  if (panel && message == kTellPlaceMessage) {
    panel->TellPlace();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void InputPanel::Load(const CLSID& clsid) {
  Unload();
  current_ = clsid;
  hasCurrent_ = true;
  const std::u16string name = FormatGuid(clsid);
  const std::optional<InputMethodRegistration> registration = FindInputMethod(clsid);
  if (!registration) return Fail(u"The input method " + name + u" is not registered.");
  const HMODULE module = LoadLibraryW(registration->modulePath.c_str());
  if (!module) {
    return Fail(u"The input method's module " + registration->modulePath + u" cannot be loaded (error " +
                WideFromInt(GetLastError()) + u").");
  }
  IInputMethod* method = nullptr;
  const auto getClassObject =
      reinterpret_cast<DllGetClassObjectFunction>(GetProcAddress(module, "DllGetClassObject"));
  IClassFactory* factory = nullptr;
  HRESULT result = getClassObject
                       ? getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory))
                       : CLASS_E_CLASSNOTAVAILABLE;
  if (SUCCEEDED(result) && factory) {
    result = factory->CreateInstance(nullptr, IID_IInputMethod, reinterpret_cast<void**>(&method));
    factory->Release();
  }
  if (FAILED(result) || !method) {
    FreeLibrary(module);
    return Fail(u"The input method " + registration->name + u" cannot be created (result " +
                HexResult(result) + u").");
  }
  method->RegisterCallback(callback_.get());
  PlaceAsInfoSays(*method);
  if (FAILED(method->Select(window_))) {
    method->Release();
    FreeLibrary(module);
    return Fail(u"The input method " + registration->name + u" refused the panel's window.");
  }
  method_ = method;
  module_ = module;
  status_.clear();
  shown_ = false;
  ShowPanel(SipIsShown());
  PostMessageW(window_, kTellPlaceMessage, 0, 0);
}

void InputPanel::Unload() {
  if (method_) {
    if (shown_) method_->Hiding();
    method_->Deselect();
    method_->Release();
    method_ = nullptr;
  }
  if (module_) {
    // A module whose objects live on (a lock, a leaked reference) stays loaded for good.
    const auto canUnloadNow =
        reinterpret_cast<DllCanUnloadNowFunction>(GetProcAddress(module_, "DllCanUnloadNow"));
    if (!canUnloadNow || canUnloadNow() == S_OK) FreeLibrary(module_);
    module_ = nullptr;
  }
  ShowWindow(window_, SW_HIDE);
}

void InputPanel::ShowPanel(bool shown) {
  if (!method_ || shown == shown_) return;
  shown_ = shown;
  ShowWindow(window_, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (shown) {
    // Coming into view repaints only the panel itself; the method's window, made while the
    // panel was hidden, has never painted.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    method_->Showing();
  } else {
    method_->Hiding();
  }
  onChange_();
}

void InputPanel::FitScreen() {
  if (!method_) return;
  PlaceAsInfoSays(*method_);
  PostMessageW(window_, kTellPlaceMessage, 0, 0);
}

void InputPanel::ShowOptions(HWND owner) {
  if (method_) method_->UserOptionsDlg(owner);
}

void InputPanel::PlaceAsInfoSays(IInputMethod& method) {
  IMINFO info{};
  info.cbSize = sizeof(info);
  if (FAILED(method.GetInfo(&info))) return;
  // GetInfo tells the method's size; the panel stands at the bottom of the screen.
  const RECT screen = ScreenRect();
  const LONG height = info.rcSipRect.bottom - info.rcSipRect.top;
  const LONG width = info.rcSipRect.right - info.rcSipRect.left;
  if (const std::optional<RECT> placed = OnScreen({0, screen.bottom - height, width, screen.bottom})) {
    Place(*placed);
  }
}

void InputPanel::Place(const RECT& screenRect) {
  MoveWindow(window_, screenRect.left, screenRect.top, screenRect.right - screenRect.left,
             screenRect.bottom - screenRect.top, TRUE);
  onChange_();
}

void InputPanel::TellPlace() {
  if (!method_) return;
  RECT panel{};
  GetWindowRect(window_, &panel);
  const RECT screen = ScreenRect();
  SIPINFO info{};
  info.cbSize = sizeof(info);
  info.fdwFlags = (shown_ ? SIPF_ON : SIPF_OFF) | SIPF_DOCKED;
  info.rcVisibleDesktop = {0, 0, screen.right, shown_ ? panel.top : screen.bottom};
  info.rcSipRect = panel;
  method_->ReceiveSipInfo(&info);
}

void InputPanel::SendText(std::u16string_view text) {
  if (const HWND dialogField = FocusedDialogField()) {
    for (const char16_t c : text) SendMessageW(dialogField, WM_CHAR, c, 0);
    return;
  }
  field_.Insert(text);
  onChange_();
}

void InputPanel::SendKeyEvent(UINT virtualKey, UINT keyState, UINT shiftState, UINT character) {
  if (const HWND dialogField = FocusedDialogField()) {
    // A dialog's field takes characters and Backspace, on the key's press.
    if (((keyState | shiftState) & KeyStateDownFlag) == 0) return;
    if (virtualKey == VK_BACK) character = u'\b';
    if (character != 0) SendMessageW(dialogField, WM_CHAR, character, 0);
    return;
  }
  field_.ApplyKeyEvent(virtualKey, keyState, shiftState, character);
  onChange_();
}

void InputPanel::Fail(std::u16string status) {
  if (status == status_) return;
  status_ = std::move(status);
  OutputDebugStringW((status_ + u"\n").c_str());
  onChange_();
}
