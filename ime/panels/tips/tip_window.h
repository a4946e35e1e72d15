#pragma once
// The framed box over the key rows that teaches one slide gesture until it is dismissed. Each tip
// shows at most once per installation: its dismissal sets its flag in the settings, and a tip
// whose flag is set is never offered again. While a tip shows, the controller gives the box every
// timer and turns the next pointer release into its dismissal.

#include "ime/core/elements/child_container.h"
#include "ime/core/elements/page_control.h"
#include "ime/core/elements/ui_element.h"
#include "ime/panels/tips/tip_text.h"

// Set when a tip shows; it only marks the tip as dismissable, which showing already does.
inline constexpr UINT kTipTimerId = 63332;
inline constexpr UINT kTipTimerPeriod = 3000;

class TipWindow : public UiElement, public ChildContainer, public PageControl {
 public:
  explicit TipWindow(KeyboardHost* host);

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND window, UINT id) override;
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  // The three key rows under the candidate bar, inset; x and y are not used, flag redraws.
  void Layout(int x, int y, int flag) override;

  // Shows tip `id` unless its flag is set or it has no text; true when it shows. A tip that
  // shows already is replaced and stays unseen.
  bool ShowIfNotSeen(int id);
  // Hides the tip, sets its flag and offers the tip that follows it.
  void Dismiss();

  bool Shows() const { return !lines_.empty(); }
  int ShownId() const { return id_; }

 private:
  void Show(TipLines lines);

  TipLines lines_;
  bool dismissable_ = false;
  int id_ = -1;
};
