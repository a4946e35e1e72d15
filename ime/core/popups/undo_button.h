#pragma once
// The small square on top of the letter window that takes back the last partial conversion.

#include "ime/core/popups/popup_button.h"

class UndoButton final : public PopupButton {
 public:
  static constexpr const char16_t* kClassName =
      u"{7B20D4E8-A16C-4f93-8E07-C59A2F3B1D60} - Skarlund Uodo Button";

  static UndoButton* Instance();

  void Paint(HDC dc, const RECT& rect) override;
  // A 28-unit square standing on y, its left edge at x.
  RECT GetRect(int x, int y) override;
  const char16_t* ClassName() const override { return kClassName; }
  void OnClick() override;

 private:
  UndoButton() = default;
  WNDPROC Procedure() const override;
};
