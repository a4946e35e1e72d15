#pragma once
// A key of the number pad, the editing pad and the symbol pad: a cell of the key grid that sends
// its tap key, or on a slide down its second key when it has one. Its picture is the tap key's
// glyph, with the second key's small glyph under it.

#include <cstdint>
#include <memory>

#include "ime/core/elements/ui_element.h"
#include "ime/core/keys/key_object.h"
#include "ime/panels/surface/surface_drawing.h"

class KeyButton : public UiElement {
 public:
  // A key that owns its key objects; `second` may be null.
  KeyButton(KeyboardHost* host, int cell, std::unique_ptr<KeyObject> tap, std::unique_ptr<KeyObject> second,
            std::uint16_t glyph = 0);
  // A key whose tap key is static (alive until the process ends, not owned).
  KeyButton(KeyboardHost* host, int cell, KeyObject* staticTap, std::uint16_t glyph);

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  // The key's grid cell, under the candidate bar's row and centred in landscape.
  void Layout(int x, int y, int flag) override;
  int KeyCode() override { return 0; }
  // Null while disabled; the second key for a slide down when there is one; else the tap key.
  KeyObject* OnAction(int result, int argument) override;

  KeyObject* TapKey() const { return tap_; }
  KeyObject* SecondKey() const { return second_; }
  std::uint16_t Glyph() const { return glyph_; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 protected:
  // Puts an owned tap key in place of the current one (which is destroyed when owned).
  void ReplaceTapKey(std::unique_ptr<KeyObject> tap);

  // A canvas over the key with its face drawn: the window's context, or for a held key the key
  // buffer, which KeyCanvas::Finish then shrinks into the key so that it looks pushed in.
  KeyCanvas BeginPaint(HDC dc);

 private:
  std::unique_ptr<KeyObject> ownedTap_;
  std::unique_ptr<KeyObject> ownedSecond_;
  KeyObject* tap_;
  KeyObject* second_;
  std::uint16_t glyph_;
  bool enabled_ = true;
};

// The picture of a glyph code: a cell of the glyph strip (below 0xF000; 0x3000 is the ellipsis
// cell) or of the button-icon strip (from 0xF000 on), or with `small` of the small-glyph strip.
struct GlyphPicture {
  HDC strip;
  RECT cell;
};
GlyphPicture PictureOf(std::uint16_t glyph, bool small);
