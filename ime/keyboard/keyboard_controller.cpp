/*
 * Builds the keyboard's panels for one window, takes them down again, and answers small questions
 * about what is open at the moment. Init makes the panels with the controller as their host, then
 * enters the full-size ones twice: in the stack, which knows what is on top, and in a list used
 * for layout. Both hold bare pointers while the unique_ptr members own the panels, so they are
 * filled after the panels exist and emptied before they go. Before Init and after Shutdown the
 * panel pointers are null, and the list pop-up calls then do nothing.
 */
#include "ime/keyboard/keyboard_controller.h"

#include <string>
#include <vector>

#include "engine/api/surface_provider.h"
#include "ime/core/config/config_store.h"
#include "ime/core/elements/panel_base.h"
#include "ime/core/elements/ui_element.h"
#include "ime/core/providers/surface_provider_manager.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/function_keys/function_key.h"
#include "ime/panels/list_popup/list_popup.h"
#include "ime/panels/options/options_view.h"
#include "ime/panels/pads/edit_pad.h"
#include "ime/panels/pads/number_pad.h"
#include "ime/panels/surface/press_effect.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/symbol_pad/symbol_pad.h"
#include "ime/panels/tips/tip_window.h"
#include "ime/panels/toolbar/toolbar.h"

KeyboardController* KeyboardController::Instance(HWND window, IIMCallback* callback,
                                                 IIMCallback2* callback2) {
  // Known before Init runs: the panels it builds repaint, and those paints reach the controller.
  static KeyboardController* controller = nullptr;
  if (!controller) {
    controller = new KeyboardController();
    controller->Init(HostConnection{window, callback, callback2});
  }
  return controller;
}

// The class declares providers_ before providerList_, and must go on doing so: members are built
// in that order and the list's initialiser reads the reference.
KeyboardController::KeyboardController(SurfaceProviderManager& providers) : providers_(providers) {}

// Defined here and not in the header, because the unique_ptr members need the complete panel types
// to delete them and the header only declares those types.
KeyboardController::~KeyboardController() = default;

void KeyboardController::Init(const HostConnection& connection) {
  window_ = connection.window;
  callback_ = connection.callback;
  callback2_ = connection.callback2;
  InstallSurfaceNameSource([this] { return ReachableSurfaceNames(); });
  pressEffect_ = std::make_unique<::PressEffect>(this);
  surfaceHost_ = std::make_unique<SurfaceHost>(this, providerList_);
  candidateBar_ = std::make_unique<CandidateBar>(this);
  listPopup_ = std::make_unique<ListPopup>(this);
  // Shutdown leaves the tip window alive, so a second Init finds it here and goes on using it.
  if (!tipWindow_) tipWindow_ = std::make_unique<TipWindow>(this);
  // Shutdown resets this pointer, so an Init with the toolbar hidden leaves it null; code that
  // uses the toolbar has to test for that.
  if (ConfigStore::Instance()->Settings.ToolbarHidden == 0) toolbar_ = std::make_unique<Toolbar>(this);
  numberPad_ = std::make_unique<NumberPad>(this);
  symbolPad_ = std::make_unique<SymbolPad>(this);
  editPad_ = std::make_unique<EditPad>(this);
  optionsView_ = std::make_unique<OptionsView>(this);
  panelStack_.SetPanel(PanelKind::kSurfaceHost, surfaceHost_.get());
  panelStack_.SetPanel(PanelKind::kNumberPad, numberPad_.get());
  panelStack_.SetPanel(PanelKind::kSymbolPad, symbolPad_.get());
  panelStack_.SetPanel(PanelKind::kEditPad, editPad_.get());
  panelStack_.SetPanel(PanelKind::kOptionsView, optionsView_.get());
  // OnLayout walks this list from front to back, so a new full-size panel needs an entry here as
  // well as in the stack.
  panelList_ = {surfaceHost_.get(), numberPad_.get(), symbolPad_.get(), editPad_.get(), optionsView_.get()};
  panelStack_.BringToTop(PanelKind::kSurfaceHost);
  capture_ = Capture::kNothing;
  ShowTip(kTipLayoutSwitch);
  // The function keys repaint as they are built, before any panel exists, and those paints take
  // the window's whole pending update with them; nothing else may repaint the keys before a touch.
  InvalidateKeyboard();
}

void KeyboardController::Shutdown() {
  // The stack and the list go first, since they point at the panels destroyed below.
  panelStack_ = PanelStack();
  panelList_.clear();
  candidateBar_.reset();
  surfaceHost_.reset();
  numberPad_.reset();
  symbolPad_.reset();
  editPad_.reset();
  optionsView_.reset();
  listPopup_.reset();
  toolbar_.reset();
  pressEffect_.reset();
}

void KeyboardController::SetCallbacks(IIMCallback* callback, IIMCallback2* callback2) {
  callback_ = callback;
  callback2_ = callback2;
}

void KeyboardController::SetPendingSizeTarget(PendingSizeTarget* target) { pendingSizeTarget_ = target; }

HWND KeyboardController::Window() { return window_; }

UiElement* KeyboardController::PressEffect() { return pressEffect_.get(); }

// Hands out the address of the member itself, so a caller can set the flag directly; the pointer
// is good only as long as the controller lives.
int* KeyboardController::OneShotFlags() { return &noTrailingSpace_; }

void KeyboardController::ShowListPopup(const std::vector<ListItem>& items, PanelListener* listener,
                                       int hideOnChoice, int sizeToCount, int twoColumns) {
  if (listPopup_) listPopup_->ShowMenu(items, listener, hideOnChoice, sizeToCount, twoColumns);
}

void KeyboardController::HideListPopup() {
  if (listPopup_) listPopup_->Hide(0);
}

ListPopup* KeyboardController::OpenList() const {
  // The pop-up object exists from Init on, so its existence says nothing about being open; holding
  // items does.
  return listPopup_ && listPopup_->HoldsItems() ? listPopup_.get() : nullptr;
}

void KeyboardController::AdoptWindow(HWND window) { window_ = window; }

// Collected anew on each call, because the open list and the top panel change between events. The
// pointers own nothing, and the toolbar and list entries may be null.
PressTargets KeyboardController::CurrentTargets() {
  PressTargets targets;
  targets.toolbar = toolbar_.get();
  targets.listPopup = OpenList();
  targets.topPanel = panelStack_.Top();
  targets.candidateBar = candidateBar_.get();
  return targets;
}

int KeyboardController::ManagerProviderList::ProviderCount() { return manager_.Count(); }

SurfaceProvider* KeyboardController::ManagerProviderList::ProviderAt(int index) { return manager_.At(index); }

int KeyboardController::ManagerProviderList::FindProviderByName(const char16_t* name) {
  // A null name is answered with -1 here and never reaches the manager.
  return name ? manager_.FindProviderByName(name) : -1;
}

void KeyboardController::OnItemLongPress(const ListItem& item, const std::vector<ListItem>& items) {
  OnItemChosen(item, items);
}
