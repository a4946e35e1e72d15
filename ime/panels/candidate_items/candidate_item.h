#pragma once
// One word button of the candidate bar: the typed word or one of the engine's candidates, or the
// "Others" item that turns the bar to its next page. A tap enters the word; slides left, right
// and up send the engine's variant forms of it; a slide down lists the dictionary's completions
// of it in the list pop-up. The bar makes the items, hit-tests them and hands them its gestures;
// an item is never laid out again.

#include <memory>
#include <string>
#include <vector>

#include "engine/api/candidate.h"
#include "ime/core/elements/forward_long_press.h"
#include "ime/core/elements/ui_element.h"
#include "ime/panels/surface/text_keys.h"

// What the "Others" item turns: the bar's pages of candidates.
class CandidatePager {
 public:
  // The number of items earlier pages used up (the typed word counts as one); 0 before any page.
  virtual int PagePosition() const = 0;
  virtual void SetPagePosition(int position) = 0;
  virtual int CandidateCount() const = 0;
  virtual void RebuildItems() = 0;
  virtual void Invalidate() = 0;

 protected:
  ~CandidatePager() = default;
};

// Set when a candidate item entered its word; the controller reads it after the commit.
int& WordChosenFlag();

class CandidateItem : public UiElement, public ForwardLongPressToChosen {
 public:
  // A candidate (or the typed word) at the given rectangle. `spacing` is the spaced byte handed
  // to the controller with the word.
  CandidateItem(KeyboardHost* host, const Candidate& candidate, int left, int top, int right, int bottom,
                bool isDefault, int capsLock, int associated, int listMode, int spacing);
  // The "Others" item of `pager`.
  CandidateItem(KeyboardHost* host, CandidatePager* pager, int left, int top, int right, int bottom);
  ~CandidateItem() override;

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  void Layout(int, int, int) override {}
  int KeyCode() override;
  KeyObject* OnAction(int result, int argument) override;

  void OnListDismissed(const std::vector<ListItem>&) override {}
  // A completion chosen in the list pop-up: committed like a typed word.
  void OnItemChosen(const ListItem& item, const std::vector<ListItem>& items) override;

  // The candidate's own word, in the engine's case (empty for "Others").
  std::u16string_view Text() const { return candidate_.word.View(); }
  bool IsDefault() const { return isDefault_; }
  bool IsOthers() const { return pager_ != nullptr; }
  // The word lower-cased and in the dictionary's coding, as the engine's word queries take it.
  const std::u16string& DictionaryForm() const { return dictionaryForm_; }
  bool HasDictionaryEntry() const { return hasVariants_; }

 private:
  KeyObject* TurnPage();
  KeyObject* EnterWord();
  KeyObject* SendVariant(int result);
  KeyObject* ShowCompletions();
  void HideCompletionList();

  Candidate candidate_;
  std::u16string dictionaryForm_;
  bool isDefault_ = false;
  bool hasVariants_ = false;
  int associated_ = 0;
  int listMode_ = 0;
  int spacing_ = 0;
  // The variant keys the item's slides sent; the controller uses each within its OnKey.
  std::vector<std::unique_ptr<WordKey>> keys_;
  std::vector<int> capitalPositions_;
  CandidatePager* pager_ = nullptr;
};
