#pragma once
// One button of the list pop-up: a candidate of the current page in the 3 x 3 grid, one of the
// two page-turn arrows beside it, or a menu entry (a full-width row, or a key cell for a key's
// alternatives).

#include <vector>

#include "ime/core/elements/ui_element.h"
#include "ime/core/words/list_item.h"

class ListItemButton : public UiElement {
 public:
  enum class Kind { kPageItem, kArrow, kMenuEntry };
  // The arrows' directions.
  static constexpr int kLowerArrow = 0;
  static constexpr int kUpperArrow = 1;

  // A page item or menu entry showing items[itemIndex] at place `index` of its page or menu.
  ListItemButton(KeyboardHost* host, Kind kind, const std::vector<ListItem>& items, int itemIndex, int index,
                 bool sizeToCount);
  // An arrow.
  ListItemButton(KeyboardHost* host, const std::vector<ListItem>& items, int direction);

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  void Layout(int x, int y, int flag) override;
  int KeyCode() override { return 0; }

  Kind ButtonKind() const { return kind_; }
  int ItemIndex() const { return itemIndex_; }
  int Direction() const { return direction_; }

 private:
  const ListItem& Item() const { return (*items_)[static_cast<std::size_t>(itemIndex_)]; }
  void PaintPageItem(HDC dc, RECT r) const;
  void PaintArrow(HDC dc, RECT r) const;
  void PaintKeyEntry(HDC dc) const;
  void PaintMenuEntry(HDC dc, RECT r) const;

  Kind kind_;
  const std::vector<ListItem>* items_;
  int itemIndex_ = -1;
  int index_ = -1;
  bool sizeToCount_ = false;
  int direction_ = kLowerArrow;
};

// The text a menu entry shows: a hidden text ("***...") as ten asterisks, a long one cut to 30
// units and "...".
std::u16string MenuEntryText(std::u16string_view text);
