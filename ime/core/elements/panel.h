#pragma once
// The base of the number pad, the editing pad and the symbol pages: a panel whose children are
// keys. A press on a key sends the key's action for the finished gesture; a held key repeats its
// tap every 50 ms after a first wait of 500 ms, until the gesture changes or the pointer lifts.
// Six side controls (the space control first) can change sides: dragging the space control from
// its bottom corner into the opposite one mirrors them on every panel and saves the choice as
// setting 5; that press sends no key.

#include <array>
#include <vector>

#include "ime/core/elements/panel_base.h"
#include "ime/core/gestures/gesture_listener.h"
#include "ime/core/gestures/gesture_tracker.h"

// The window timer of a held key.
inline constexpr UINT kKeyRepeatTimerId = 1;

class Panel : public PanelBase, public GestureListener {
 public:
  static constexpr int kSideControlCount = 6;

  // Joins the process's panel list; the destructor takes the panel out of it again.
  explicit Panel(KeyboardHost* host);
  ~Panel() override;

  void OnPointerDown(HWND window, int x, int y) override;
  void OnPointerMove(HWND window, int x, int y) override;
  void OnPointerUp(HWND window, int x, int y) override;
  // Only the key-repeat timer acts, and only while a key is held.
  void OnTimer(HWND window, UINT id) override;

  // Sends the element's key for `result`, unless the press moved the side controls.
  void OnGestureEnd(int result, UiElement* element) override;
  // A slide or a long press stops the key repeat.
  void OnGestureChange(HWND window, int result, UiElement* element) override;
  void OnSlideUp(UiElement* /*element*/) override {}

  // Puts the side controls on their right-hand (0) or mirrored (1) cells; nothing unless all
  // six are set. With `redraw` each is repainted.
  virtual void SetSide(bool mirrored, bool redraw);
  // SetSide without redraw on every panel of the list but `except`, in list order.
  static void BroadcastSide(bool mirrored, const Panel* except);

 protected:
  // Filled by the subclass; the first is the space control.
  std::array<UiElement*, kSideControlCount> sideControls_{};
  // The child under the pointer since the last pointer-down.
  UiElement* pressedChild_ = nullptr;
  // The current press moved the side controls: it sends no key.
  bool blocked_ = false;
  GestureTracker tracker_;

 private:
  // Mirrors the side controls when the dragged space control reaches the opposite corner.
  void FollowSpaceDrag(int x, int y);
  void ChangeSide(bool mirrored);
};

// Every panel alive in the process, in the order they were made.
const std::vector<Panel*>& PanelList();
