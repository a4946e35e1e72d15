// The smallest input method the input panel can load: a COM server whose one class draws two
// buttons in its window, "hi" (sends the string "hi") and "back" (sends a Backspace key); its
// options only log that they were asked for (in the setup log). At its
// first paint it asks the panel for 20 pixels more than GetInfo gave, as the real keyboard asks
// for its toolbar, so tests see the panel follow SetImInfo.

#include <dlfcn.h>

#include <atomic>
#include <string>

#include "host/test_modules/test_module_ids.h"
#include "host/window_object.h"
#include "platform/com/input_method.h"
#include "platform/graphics/text.h"
#include "platform/modules/modules.h"
#include "platform/registry/registry.h"
#include "platform/screen/screen.h"
#include "platform/windows/windows.h"

// C linkage keeps the function names unmangled, and default visibility exports them even if the
// library is built with hidden symbols, so they can be looked up by name.
#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr char16_t kWindowClass[] = u"Test Input Method Window";
constexpr int kGrowthAtFirstPaint = 20;
// Counts the living COM objects plus the locks taken through LockServer; DllCanUnloadNow allows
// unloading only at zero.
std::atomic<long> liveObjects{0};

// dladdr finds the loaded object that contains the given address. Passing a function of this
// library gives the library's own base, not that of the program that loaded it.
HMODULE ThisModule() {
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&ThisModule), &info);
  return static_cast<HMODULE>(info.dli_fbase);
}

// A quarter of the screen: 160 on a screen 640 high.
int StartHeight() { return CurrentScreenSize().height / 4; }

// IUnknown of a test object that has one interface besides it; the module stays loaded while any
// lives.
template <typename Interface, const IID& kInterfaceId>
class ComObject : public Interface {
 public:
  ComObject() { ++liveObjects; }
  virtual ~ComObject() { --liveObjects; }

  HRESULT QueryInterface(REFIID iid, void** object) final {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != kInterfaceId) return E_NOINTERFACE;
    *object = static_cast<Interface*>(this);
    this->AddRef();
    return S_OK;
  }
  ULONG AddRef() final { return ++references_; }
  // The count is copied first because the member is gone once the object has deleted itself.
  ULONG Release() final {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  // Starts at zero, so whoever creates an object must call AddRef before anything that may call
  // Release.
  ULONG references_ = 0;
};

class TestInputMethod final : public ComObject<IInputMethod, IID_IInputMethod> {
 public:
  // The window class has to exist before the window is created. The object itself travels as the
  // creation parameter, and WindowProc gets it back through WindowObject.
  HRESULT Select(HWND panelWindow) override {
    const WNDCLASSW windowClass{0,       &WindowProc, 0,       0,       nullptr,
                                nullptr, nullptr,     nullptr, nullptr, kWindowClass};
    if (!RegisterClassW(&windowClass)) return E_FAIL;
    RECT panel{};
    GetClientRect(panelWindow, &panel);
    window_ = CreateWindowExW(0, kWindowClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, panel.right, panel.bottom,
                              panelWindow, nullptr, nullptr, this);
    return window_ ? S_OK : E_FAIL;
  }
  HRESULT Deselect() override {
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    DestroyWindow(window_);
    window_ = nullptr;
    UnregisterClassW(kWindowClass, nullptr);
    return S_OK;
  }
  HRESULT Showing() override { return S_OK; }
  HRESULT Hiding() override { return S_OK; }
  HRESULT GetInfo(IMINFO* info) override {
    info->fdwFlags = SIPF_DOCKED;
    info->rcSipRect = {0, 0, CurrentScreenSize().width, StartHeight()};
    return S_OK;
  }
  // Only the size is used: the window is a child at the panel's origin, so the panel's place on
  // the screen does not matter here.
  HRESULT ReceiveSipInfo(SIPINFO* info) override {
    MoveWindow(window_, 0, 0, info->rcSipRect.right - info->rcSipRect.left,
               info->rcSipRect.bottom - info->rcSipRect.top, TRUE);
    return S_OK;
  }
  HRESULT RegisterCallback(IIMCallback* callback) override {
    // The pointer is kept without AddRef, so the callback must outlive its use here. Paint and Tap
    // do nothing with it while it is null.
    callback_ = callback;
    return S_OK;
  }
  HRESULT GetImData(DWORD, void*) override { return E_NOTIMPL; }
  HRESULT SetImData(DWORD, void*) override { return E_NOTIMPL; }
  HRESULT UserOptionsDlg(HWND) override {
    AppendToSetupLog(u"UserOptionsDlg");
    return S_OK;
  }

 private:
  // Messages without an object fall through to the default handling. A paint is finished here,
  // while a button release goes on to DefWindowProcW after the tap.
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TestInputMethod* self = WindowObject<TestInputMethod>(window, message, lParam);
    if (self && message == WM_PAINT) {
      self->Paint(window);
      return 0;
    }
    if (self && message == WM_LBUTTONUP) self->Tap(window, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return DefWindowProcW(window, message, wParam, lParam);
  }

  // The left half is the "hi" button, the right half "back".
  static RECT Button(HWND window, bool right) {
    RECT client{};
    GetClientRect(window, &client);
    const LONG middle = client.right / 2;
    return right ? RECT{middle + 4, 4, client.right - 4, client.bottom - 4}
                 : RECT{4, 4, middle - 4, client.bottom - 4};
  }

  void Paint(HWND window) {
    if (!grown_ && callback_) {
      // Set before the call, so that a paint arriving during SetImInfo does not ask again. With no
      // callback yet, the request waits for a later paint.
      grown_ = true;
      const ScreenSize screen = CurrentScreenSize();
      // The rectangle is in screen coordinates and grows upwards from the bottom edge: on a screen
      // 640 high, the top is 640 - 160 - 20 = 460, giving a height of 180.
      IMINFO info{sizeof(IMINFO),
                  nullptr,
                  nullptr,
                  0,
                  0,
                  SIPF_ON | SIPF_DOCKED,
                  {0, screen.height - StartHeight() - kGrowthAtFirstPaint, screen.width, screen.height}};
      callback_->SetImInfo(&info);
    }
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    for (const bool right : {false, true}) {
      RECT button = Button(window, right);
      FillRect(dc, &button, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      DrawTextW(dc, right ? u"back" : u"hi", -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(window, &paint);
  }

  void Tap(HWND window, POINT point) {
    if (!callback_) return;
    const RECT hi = Button(window, false);
    const RECT back = Button(window, true);
    if (PtInRect(&hi, point)) {
      // The string stays owned by this method, which frees it once SendString has returned.
      BSTR text = SysAllocString(u"hi");
      callback_->SendString(text, SysStringLen(text));
      SysFreeString(text);
    } else if (PtInRect(&back, point)) {
      // The count passed is 1, so the addresses of these two variables serve as arrays of one
      // element.
      UINT shift = KeyStateDownFlag;
      UINT character = 8;
      callback_->SendCharEvents(VK_BACK, KeyStateDownFlag, 1, &shift, &character);
    }
  }

  HWND window_ = nullptr;
  IIMCallback* callback_ = nullptr;
  bool grown_ = false;
};

class Factory final : public ComObject<IClassFactory, IID_IClassFactory> {
 public:
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    // The temporary reference keeps the object alive through QueryInterface. On success the count
    // goes 1, 2, 1 and the caller holds the last reference; on failure Release brings it to 0 and
    // deletes the object.
    auto* method = new TestInputMethod;
    method->AddRef();
    const HRESULT result = method->QueryInterface(iid, object);
    method->Release();
    return result;
  }
  HRESULT LockServer(BOOL lock) override {
    liveObjects += lock ? 1 : -1;
    return S_OK;
  }
};

void SetDefaultValue(const std::u16string& path, const std::u16string& text) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  // A null value name sets the key's default value. The size is in bytes and includes the
  // terminator, so "1" takes (1 + 1) * 2 = 4.
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}

}  // namespace

TEST_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != kTestInputMethodClsid) return CLASS_E_CLASSNOTAVAILABLE;
  // The same temporary reference as in CreateInstance: a factory asked for an unknown interface is
  // deleted by the Release.
  auto* factory = new Factory;
  factory->AddRef();
  const HRESULT result = factory->QueryInterface(iid, object);
  factory->Release();
  return result;
}

TEST_EXPORT HRESULT DllCanUnloadNow() { return liveObjects == 0 ? S_OK : S_FALSE; }

TEST_EXPORT HRESULT DllRegisterServer() {
  char16_t path[MAX_PATH];
  // The path is fetched before anything is written, so a failure here leaves the registry
  // untouched.
  if (GetModuleFileNameW(ThisModule(), path, MAX_PATH) == 0) return E_FAIL;
  const std::u16string key = TestClassKeyPath();
  SetDefaultValue(key, kTestInputMethodName);
  SetDefaultValue(key + u"\\InprocServer32", path);
  SetDefaultValue(key + u"\\IsSIPInputMethod", u"1");
  AppendToSetupLog(u"DllRegisterServer " + std::u16string(path));
  return S_OK;
}

TEST_EXPORT HRESULT DllUnregisterServer() {
  // The result is ignored, so a key that is already gone does not make unregistering fail.
  RegDeleteKeyW(HKEY_CLASSES_ROOT, TestClassKeyPath().c_str());
  AppendToSetupLog(u"DllUnregisterServer");
  return S_OK;
}
