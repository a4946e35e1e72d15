#pragma once
// The top row of the keyboard. While nothing is composed it shows the five function keys; while
// the controller has a typed word it shows over them a row of candidate items: the typed word,
// then as many candidates as fit, and in list mode on Chinese surfaces an "Others" item that
// turns to the next page. The backspace control stays at one end; dragging it to the other end
// moves it there for good. A long press on a candidate opens its word menu.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/api/candidate.h"
#include "ime/core/elements/panel_base.h"
#include "ime/core/gestures/gesture_listener.h"
#include "ime/core/gestures/gesture_tracker.h"
#include "ime/core/host/panel_listener.h"
#include "ime/panels/candidate_items/candidate_item.h"

class BackspaceKey;
class FunctionKey;

// The window timer of the held backspace control.
inline constexpr UINT kBackspaceRepeatTimerId = 3;

class CandidateBar : public PanelBase, public GestureListener, public PanelListener, public CandidatePager {
 public:
  explicit CandidateBar(KeyboardHost* host);
  ~CandidateBar() override;

  void OnPointerMove(HWND window, int x, int y) override;
  void OnPointerUp(HWND window, int x, int y) override;
  void OnPointerDown(HWND window, int x, int y) override;
  void OnTimer(HWND window, UINT id) override;
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  void Invalidate() override { UiElement::Invalidate(); }
  void Layout(int x, int y, int flag) override;

  void OnGestureEnd(int result, UiElement* element) override;
  void OnSlideUp(UiElement*) override {}
  // A long press on a candidate opens its word menu; any change stops the backspace repeat.
  void OnGestureChange(HWND window, int result, UiElement* element) override;

  void OnListDismissed(const std::vector<ListItem>&) override {}
  // A word-menu choice: mark the word high or low priority, or remove it.
  void OnItemChosen(const ListItem& item, const std::vector<ListItem>& items) override;
  void OnItemLongPress(const ListItem&, const std::vector<ListItem>&) override {}

  // Shows the typed word and the candidates (copied). `capsLock` and `associated` go to every
  // item; `typedWordIsDefault` makes the typed word the default; `listMode` pages with "Others"
  // on Chinese surfaces; `noDefault` highlights no candidate; `typedConsumed` is the typed item's
  // spaced byte.
  void SetCandidates(const std::vector<Candidate>& candidates, const char16_t* typedWord, int typedLength,
                     std::u16string compositionText, int capsLock, int typedWordIsDefault, int associated,
                     int listMode, int noDefault, int typedConsumed);
  void ClearCandidates();
  // The word of the default item (the typed word when it is the default or alone, else the first
  // candidate), in the engine's case; nullopt without items.
  std::optional<std::u16string> DefaultWord() const;
  // The width of an item showing `word`, measured in `dc`.
  int ItemWidth(std::u16string_view word, HDC dc) const;

  int PagePosition() const override { return pagePosition_; }
  void SetPagePosition(int position) override { pagePosition_ = position; }
  int CandidateCount() const override { return static_cast<int>(candidates_.size()); }
  void RebuildItems() override;

  // What the typing code reads back.
  int TypedLength() const { return typedLength_; }
  const std::u16string& CompositionText() const { return compositionText_; }
  int Associated() const { return associated_; }
  int TypedConsumed() const { return typedConsumed_; }
  int ListMode() const { return listMode_; }
  std::size_t ItemCount() const { return items_.size(); }
  const CandidateItem* Item(std::size_t index) const { return items_[index].get(); }
  FunctionKey* FunctionKeyOf(int mode) const { return functionKeys_[static_cast<std::size_t>(mode)]; }
  BackspaceKey* Backspace() const { return backspace_; }

 private:
  // Keeps the bar's own objects alive while one of its events runs: items replaced meanwhile
  // (a tap that commits, "Others", a slide whose key the controller is still using) are freed
  // when the outermost event ends.
  class EventScope {
   public:
    explicit EventScope(CandidateBar& bar) : bar_(bar) { ++bar_.eventDepth_; }
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

   private:
    CandidateBar& bar_;
  };

  void RetireItems();
  void ResetCandidateState();
  void FollowBackspaceDrag(int x, int y);
  void ShowWordMenu(const CandidateItem& item);
  bool IsItem(UiElement* element) const;
  // Fit mode and paging mode of RebuildItems, measuring in `dc`.
  void PlaceFittingItems(HDC dc, int left);
  void PlacePageItems(HDC dc, int left);
  void AddItem(const Candidate& candidate, int left, int width, bool isDefault, int capsLock, int associated,
               int listMode, int spacing);
  bool UsesPaging(HDC dc) const;

  std::array<FunctionKey*, 5> functionKeys_{};
  BackspaceKey* backspace_ = nullptr;
  GestureTracker tracker_;
  UiElement* pressed_ = nullptr;
  // The press has been acted on already (the backspace control moved, the word menu opened).
  bool moved_ = false;
  std::vector<std::unique_ptr<CandidateItem>> items_;
  std::vector<std::unique_ptr<CandidateItem>> retired_;
  int eventDepth_ = 0;
  std::optional<Candidate> typedWord_;
  std::vector<Candidate> candidates_;
  int typedLength_ = 0;
  std::u16string compositionText_;
  int capsLock_ = 0;
  int typedWordIsDefault_ = 0;
  int associated_ = 0;
  int listMode_ = 0;
  int noDefault_ = 0;
  int typedConsumed_ = 0;
  int pagePosition_ = 0;
};
