/*
 * Holds the controller's single instance, its connection to the host and small accessors for the
 * panels. Init stores the window and both callbacks, which AdoptWindow and SetCallbacks can
 * replace later. Targets for a press come from the panel stack, and a long press on a list item is
 * passed on as a choice.
 */
#include "ime/core/controller/keyboard_controller.h"

#include "ime/core/elements/panel_base.h"
#include "ime/core/elements/ui_element.h"

// The instance is made and initialized on the first call; later calls return it and ignore their
// arguments. It is never deleted, so the pointer stays valid until the process ends.
KeyboardController* KeyboardController::Instance(HWND window, IIMCallback* callback,
                                                 IIMCallback2* callback2) {
  static KeyboardController* const controller = [&] {
    auto* made = new KeyboardController();
    made->Init(HostConnection{window, callback, callback2});
    return made;
  }();
  return controller;
}

KeyboardController::KeyboardController() = default;

KeyboardController::~KeyboardController() = default;

void KeyboardController::Init(const HostConnection& connection) {
  window_ = connection.window;
  callback_ = connection.callback;
  callback2_ = connection.callback2;
  capture_ = Capture::kNothing;
}

void KeyboardController::Shutdown() {}

void KeyboardController::SetCallbacks(IIMCallback* callback, IIMCallback2* callback2) {
  callback_ = callback;
  callback2_ = callback2;
}

void KeyboardController::SetPendingSizeTarget(PendingSizeTarget* target) { pendingSizeTarget_ = target; }

HWND KeyboardController::Window() { return window_; }

UiElement* KeyboardController::PressEffect() { return nullptr; }

// The caller gets the address of the member, so it can change the flag in place.
int* KeyboardController::OneShotFlags() { return &noTrailingSpace_; }

void KeyboardController::ShowListPopup(const std::vector<ListItem>& /*items*/, PanelListener* /*listener*/,
                                       int /*hideOnChoice*/, int /*sizeToCount*/, int /*twoColumns*/) {}

void KeyboardController::HideListPopup() {}

void KeyboardController::AdoptWindow(HWND window) {
  if (window != window_) window_ = window;
}

PressTargets KeyboardController::CurrentTargets() {
  PressTargets targets;
  // Only the top panel is filled in; the other targets keep their defaults.
  targets.topPanel = panelStack_.Top();
  return targets;
}

void KeyboardController::OnItemLongPress(const ListItem& item, const std::vector<ListItem>& items) {
  OnItemChosen(item, items);
}
