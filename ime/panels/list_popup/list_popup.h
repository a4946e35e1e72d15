#pragma once
// The pop-up that lays a list over the key rows. As a menu it shows a few entries and reports the
// one tapped (or long-pressed) to the listener that came with the list; as the candidate list it
// shows every candidate in pages of nine, turned by sideways slides, the toolbar's page buttons
// or two arrows of its own, and a long press raises a candidate's priority and chooses it.
//
// Listeners get copies of the entry and the list, so they may replace or hide the list while
// they run: a menu shown from inside a choice stays up after it.

#include <string>
#include <vector>

#include "ime/core/elements/panel_base.h"
#include "ime/core/gestures/gesture_listener.h"
#include "ime/core/gestures/gesture_tracker.h"
#include "ime/core/words/list_item.h"

class ListItemButton;
class PanelListener;

// The window timer of a long press on an entry.
inline constexpr UINT kListLongPressTimerId = 5;
inline constexpr UINT kListLongPressDelay = 1000;  // milliseconds

class ListPopup : public PanelBase, public GestureListener {
 public:
  static constexpr int kPageSize = 9;

  explicit ListPopup(KeyboardHost* host);
  ~ListPopup() override;

  void OnPointerMove(HWND window, int x, int y) override;
  void OnPointerUp(HWND window, int x, int y) override;
  void OnPointerDown(HWND window, int x, int y) override;
  void OnTimer(HWND window, UINT id) override;

  void OnPageCommand(int result, int commandId) override;
  std::u16string PageLabel() override;

  void OnGestureEnd(int, UiElement*) override {}
  void OnSlideUp(UiElement*) override {}
  void OnGestureChange(HWND, int, UiElement*) override {}
  void OnHorizontalSlide(HWND window, int direction, int x, int y) override;
  // A stroke drawn over the Chinese candidate list is entered as a stroke key.
  void OnSlidePath(int pathClass) override;
  void OnSlideStart() override;

  // A menu (KeyboardHost::ShowListPopup). `sizeToCount` shares the key rows among the entries.
  void ShowMenu(const std::vector<ListItem>& items, PanelListener* listener, int hideOnChoice,
                int sizeToCount, int twoColumns);
  // The candidate list from its first page; `keepOnce` lets the next choice leave it shown.
  void Show(const std::vector<ListItem>& items, PanelListener* listener, int hideOnChoice, int keepOnce);
  // The candidate list, where the first slide's direction is already known: `forward` set makes
  // a slide right turn forward.
  void ShowFirstItems(const std::vector<ListItem>& items, PanelListener* listener, int hideOnChoice,
                      int pageCount, int forward);
  // A page out of range changes nothing.
  void ShowPage(int page, int animate, int direction);
  // Empties the pop-up, telling the listener when `notify` is set.
  void Hide(int notify);
  // Paints the given elements into `dc`.
  void PaintOffscreen(HWND window, HDC dc, const RECT* rect, const std::vector<UiElement*>& list);

  bool HoldsItems() const { return !items_.empty(); }
  const std::vector<ListItem>& Items() const { return items_; }
  bool IsPaged() const { return paged_; }
  int CurrentPage() const { return page_; }
  int PageCount() const { return (static_cast<int>(items_.size()) + kPageSize - 1) / kPageSize; }

 private:
  void DeleteButtons();
  void ShowButtons();
  void TurnPage(bool back, int direction);
  // Reports a choice (or a menu's long press) and then hides unless the list is to stay.
  void Dispatch(int itemIndex, bool longPress);
  bool RecordsPath() const;

  std::vector<ListItem> items_;
  PanelListener* listener_ = nullptr;
  bool hideOnChoice_ = false;
  bool keepOnce_ = false;
  bool sizeToCount_ = false;
  ListItemButton* pressed_ = nullptr;
  bool paged_ = false;
  int page_ = -1;
  bool slid_ = false;
  // The press was ended early (a page-turning slide, a long press): nothing more of it counts.
  bool pressEnded_ = false;
  // A listener is being told of a choice.
  bool dispatching_ = false;
  // 0 not yet known, 1 a slide left (or the upper arrow) turns forward, 2 a slide right does.
  int forward_ = 0;
  GestureTracker tracker_;
};
