#pragma once
// The button at the right end of the candidate bar's row that opens the whole candidate list.

#include "ime/core/popups/popup_button.h"

class MoreButton final : public PopupButton {
 public:
  static constexpr const char16_t* kClassName =
      u"{C08E5A31-D7F2-4b6a-9C4D-2E81F0B7A593} - Skarlund More Button";

  static MoreButton* Instance();

  // Shows the button standing on y at the screen's right end; x plays no part.
  void Show(int x, int y, KeyboardHost* clickTarget) { ShowAt(x, y, clickTarget); }

  void Paint(HDC dc, const RECT& rect) override;
  RECT GetRect(int x, int y) override;
  const char16_t* ClassName() const override { return kClassName; }
  // Sends the More key (531) to the host.
  void OnClick() override;

 private:
  MoreButton() = default;
  WNDPROC Procedure() const override;
};
