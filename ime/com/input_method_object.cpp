/*
 * Connects the input panel's calls to the keyboard's window, controller and session record. Select
 * makes the main window in the panel's window and Deselect takes it down; RegisterCallback stores
 * where sizes are reported. A new size is first marked as pending and goes to the callback only
 * when the main window paints. The session holds plain pointers to the object and its callbacks,
 * so the destructor and Deselect take back what is still theirs.
 */
#include "ime/com/input_method_object.h"

#include "ime/com/input_panel_session.h"
#include "ime/com/main_window.h"
#include "ime/com/options_dialog.h"
#include "ime/com/server_objects.h"
#include "ime/com/skarlund_class.h"
#include "ime/core/config/config_store.h"
#include "ime/core/popups/floating_window.h"
#include "ime/core/popups/letter_window.h"
#include "ime/core/popups/more_button.h"
#include "ime/keyboard/toolbar_strip.h"
#include "ime/panels/candidate_items/candidate_item.h"
#include "platform/images/bitmap_resources.h"
#include "platform/images/image_list.h"

namespace {

constexpr WORD kNarrowIconBitmap = 222;
constexpr WORD kWideIconBitmap = 223;
// The grey that ImageList_AddMasked turns into the transparent part of the icons.
constexpr COLORREF kIconMaskColour = RGB(192, 192, 192);
// GetInfo reports both icons and the rectangle; the later size report leaves the rectangle's
// place to the input panel's reading of it.
constexpr DWORD kInfoFlags = 7;
constexpr DWORD kPendingInfoFlags = 3;

// The input panel's icons: made at the first GetInfo, gone with each Deselect.
struct InputPanelIcons {
  HIMAGELIST wide = nullptr;
  HIMAGELIST narrow = nullptr;
};

// One pair for the whole module: every input-method object reports these same lists, and a
// Deselect on one object destroys them for the others too.
InputPanelIcons& Icons() {
  static InputPanelIcons icons;
  return icons;
}

// If the bitmap does not load, the list comes back empty but not null, so GetInfo does not try
// again until a Deselect has cleared it. The list keeps its own copy of the image, which is why
// the bitmap can be deleted here.
HIMAGELIST MakeIconList(int width, WORD bitmap) {
  HIMAGELIST list = ImageList_Create(width, 16, ILC_MASK, 1, 1);
  if (HBITMAP image = LoadBitmapW(SkarlundModule(), MAKEINTRESOURCEW(bitmap))) {
    ImageList_AddMasked(list, image, kIconMaskColour);
    DeleteObject(reinterpret_cast<HGDIOBJ>(image));
  }
  return list;
}

void DestroyIcons() {
  InputPanelIcons& icons = Icons();
  for (HIMAGELIST* list : {&icons.wide, &icons.narrow}) {
    if (*list) ImageList_Destroy(*list);
    *list = nullptr;
  }
}

int KeyRowsHeight(const ConfigStore& config) { return 4 * config.RowHeight(); }

// The windows that float above the input panel go when it hides or changes method.
void HideFloatingWindows() {
  LetterWindow::Instance()->Hide();
  HideFloatingWindow(MoreButton::Instance()->Window());
}

}  // namespace

// The first size is pending from birth, so the first paint after Select reports it once a callback
// is registered.
InputMethod::InputMethod() {
  server_objects::Add();
  const ConfigStore& config = *ConfigStore::Instance();
  SetPendingSipSize(config.ScreenWidth(), KeyRowsHeight(config));
}

// Another object may have taken over the session by now, so a pointer is cleared only while it is
// still this object's. The live count drops last, after the window and the held callback are gone.
InputMethod::~InputMethod() {
  InputPanelSession& session = CurrentSession();
  if (session.inputMethod == this) session.inputMethod = nullptr;
  if (session.callback == callback_) session.callback = nullptr;
  if (callback2_) {
    if (session.callback2 == callback2_) session.callback2 = nullptr;
    callback2_->Release();
  }
  if (IsWindow(window_)) DestroyWindow(window_);
  server_objects::Remove();
}

HRESULT InputMethod::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IInputMethod)) return E_NOINTERFACE;
  *object = static_cast<IInputMethod*>(this);
  AddRef();
  return S_OK;
}

ULONG InputMethod::AddRef() { return ++references_; }

ULONG InputMethod::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

// The session must name this object before the window is made, because CreateWindowExW sends
// WM_CREATE at once and its handler may lay the keyboard out for the session's input method.
// Registration fails while the class still exists, so a second Select without a Deselect returns
// E_FAIL and leaves the first window alone.
HRESULT InputMethod::Select(HWND panelWindow) {
  if (!RegisterMainWindowClass()) return E_FAIL;
  CurrentSession().inputMethod = this;
  const ConfigStore& config = *ConfigStore::Instance();
  window_ = CreateWindowExW(0, kMainWindowClass, u"", WS_CHILD, 0, 0, config.ScreenWidth(),
                            KeyRowsHeight(config), panelWindow, nullptr, SkarlundModule(), nullptr);
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  return S_OK;
}

HRESULT InputMethod::Deselect() {
  DestroyIcons();
  // The window has to go before its class, since a class with a living window cannot be
  // unregistered, and the next Select would then fail to register it.
  DestroyWindow(window_);
  window_ = nullptr;
  UnregisterMainWindowClass();
  HideFloatingWindows();
  if (CurrentSession().inputMethod == this) CurrentSession().inputMethod = nullptr;
  return S_OK;
}

HRESULT InputMethod::Showing() { return S_OK; }

HRESULT InputMethod::Hiding() {
  HideFloatingWindows();
  KeyboardController::Instance(window_, callback_, nullptr)->ResetComposition();
  // A word tapped in this field must not put a space before the first word of the next one.
  WordChosenFlag() = 0;
  return S_OK;
}

HRESULT InputMethod::GetInfo(IMINFO* info) {
  if (!info) return E_POINTER;
  InputPanelIcons& icons = Icons();
  if (!icons.wide) icons.wide = MakeIconList(32, kWideIconBitmap);
  if (!icons.narrow) icons.narrow = MakeIconList(16, kNarrowIconBitmap);
  const ConfigStore& config = *ConfigStore::Instance();
  info->hImageNarrow = icons.narrow;
  info->hImageWide = icons.wide;
  info->iNarrow = 0;
  info->iWide = 0;
  info->fdwFlags = kInfoFlags;
  info->rcSipRect = RECT{0, 0, config.ScreenWidth(), KeyRowsHeight(config)};
  return S_OK;
}

// Only the size is taken from the rectangle: the main window is a child and stays at the panel's
// top left. For {0, 150, 240, 320} it becomes 240 x 170 at 0, 0.
HRESULT InputMethod::ReceiveSipInfo(SIPINFO* info) {
  if (!info) return E_POINTER;
  const RECT& place = info->rcSipRect;
  MoveWindow(window_, 0, 0, place.right - place.left, place.bottom - place.top, TRUE);
  return S_OK;
}

// The callback is kept without a reference of its own, so the caller has to keep it alive while it
// is registered. The second interface does hold one, given back here at the next registration or
// in the destructor. A null callback clears both.
HRESULT InputMethod::RegisterCallback(IIMCallback* callback) {
  InputPanelSession& session = CurrentSession();
  callback_ = callback;
  session.callback = callback;
  if (callback2_) callback2_->Release();
  callback2_ = nullptr;
  if (callback) callback->QueryInterface(IID_IIMCallback2, reinterpret_cast<void**>(&callback2_));
  session.callback2 = callback2_;
  return S_OK;
}

HRESULT InputMethod::GetImData(DWORD /*size*/, void* /*data*/) { return E_NOTIMPL; }

HRESULT InputMethod::SetImData(DWORD /*size*/, void* /*data*/) { return E_NOTIMPL; }

HRESULT InputMethod::UserOptionsDlg(HWND owner) {
  RunOptionsDialog(owner);
  return S_OK;
}

// A later call replaces a size not yet sent. With 144 pixels of key rows and a toolbar of 26, the
// pending height is 170.
void InputMethod::SetPendingSipSize(int width, int height) {
  pendingSize_ = true;
  pendingWidth_ = width;
  pendingHeight_ = height + ToolbarHeight(*ConfigStore::Instance());
}

void InputMethod::SendPendingSipInfo() {
  if (!pendingSize_ || !callback_) return;
  const int screenHeight = ConfigStore::Instance()->ScreenHeight();
  IMINFO info{sizeof(IMINFO),
              Icons().narrow,
              Icons().wide,
              0,
              0,
              kPendingInfoFlags,
              RECT{0, screenHeight - pendingHeight_, pendingWidth_, screenHeight}};
  // Cleared before the call, so neither a paint during it nor an exception from it makes the same
  // size go out twice.
  pendingSize_ = false;
  pendingWidth_ = 0;
  pendingHeight_ = 0;
  InputPanelSession& session = CurrentSession();
  session.sizeGuard = true;
  callback_->SetImInfo(&info);
  session.sizeGuard = false;
}

// Only the top left follows the window; right and bottom are the screen's own edges, whatever the
// window's size.
RECT InputMethod::SipScreenRect() const {
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  const ConfigStore& config = *ConfigStore::Instance();
  return RECT{origin.x, origin.y, config.ScreenWidth(), config.ScreenHeight()};
}
