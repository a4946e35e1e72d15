#pragma once
// One key of a surface view: a cell of the key grid, or the left or right half of one, with a face
// for each gesture (tap, left slide, right slide, down slide), unshifted and shifted. A face is the
// key object a finished gesture sends; its glyph index is what the key shows. The key owns only
// the faces it makes itself; the others belong to the view or are static.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ime/core/elements/ui_element.h"

class SurfaceProvider;

// The characters (or glyph indexes) of the four letter positions of a Phone Pad group.
using GroupChars = std::array<std::uint16_t, 4>;
// Zeros where a position is empty; for a code outside 300..308 all four are 0.
GroupChars GetGroupKeyChars(int groupCode, bool shifted, SurfaceProvider* provider, bool characters);

// Where a key's label stands: 1 for cells 0, 5, 10, 11, 12; 0 for 1, 2, 3, 6, 7; 2 for 8 and 13;
// 3 for the rest.
int LabelPlacement(const UiElement& key);

class SurfaceKey : public UiElement {
 public:
  enum class Kind { kHalf, kVexa, kWhole };
  // F0 tap, F1 left slide, F2 right slide, F3 down slide, then the same shifted.
  using Faces = std::array<KeyObject*, 8>;
  static constexpr int kShifted = 4;
  static constexpr int kWholeCell = -1;

  // A key of the faces given; `half` 0 or 1 makes a Full QWERTY half key, which takes the next
  // symbol face as its down faces in place of the given ones; -1 a whole key.
  SurfaceKey(KeyboardHost* host, const Faces& faces, int cell, int half, SurfaceProvider* provider);
  // A Vexa key `code` 256..269 of two letters L and R (0 unshifted, 1 shifted) and a down face X0.
  SurfaceKey(KeyboardHost* host, std::uint16_t code, KeyObject* l0, KeyObject* r0, KeyObject* x0,
             KeyObject* l1, KeyObject* r1, int cell, SurfaceProvider* provider);
  // A Phone Pad key: group `code` 300..308 or any other code without letters, down face `x`.
  SurfaceKey(KeyboardHost* host, std::uint16_t code, KeyObject* x, int cell, SurfaceProvider* provider);

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND window, HDC dc, const RECT* clip) override;
  void Layout(int x, int y, int redraw) override;
  int KeyCode() override { return 0; }
  KeyObject* OnAction(int gesture, int argument) override;

  // The face a gesture gives; may send a stroke sequence (or pin a typed letter) itself and then
  // gives none.
  KeyObject* FaceForGesture(bool shifted, int gesture);
  // The same answer without sending anything, for painting and menus.
  KeyObject* PeekFace(bool shifted, int gesture);
  // A key of the stroke-handwriting surface that draws and sends strokes.
  bool IsStrokeCell() const;

  KeyObject* Face(int index) const { return faces_[static_cast<std::size_t>(index)]; }
  // Letter slots: both tap faces show a picked letter, or get the key's own faces back.
  void SetTapFaces(KeyObject* face);
  void RestoreTapFaces();
  bool ShowsPickedLetter() const { return faces_[0] != savedTap_[0]; }

  // The shift word: the current value picks the shifted faces; the resting value is what a press
  // and the end of a gesture return to.
  int CurrentShift() const { return currentShift_; }
  void SetCurrentShift(int value) { currentShift_ = value; }
  void RestShift() { currentShift_ = restingShift_; }
  void SetShift(int value) { restingShift_ = currentShift_ = value; }

  int Half() const { return half_; }
  Kind KeyKind() const { return kind_; }
  SurfaceProvider* Provider() const { return provider_; }

 private:
  // `act` lets the answer send keys; without it the key only tells what it would give.
  KeyObject* Respond(bool shifted, int gesture, bool act);
  KeyObject* WholeKeyTap(bool shifted, bool act);
  // Sends (with `act`) the stroke keys of a stroke cell's tap (`down` false) or down slide; false
  // when the cell has no such sequence.
  bool SendStrokeSequence(bool down, bool act);
  KeyObject* Own(std::unique_ptr<KeyObject> face);

  Faces faces_{};
  std::array<KeyObject*, 2> savedTap_{};
  std::vector<std::unique_ptr<KeyObject>> ownFaces_;
  int half_;
  Kind kind_;
  SurfaceProvider* provider_;
  int restingShift_ = 0;
  int currentShift_ = 0;
};

// A key of the surface view's key sets: null for a space control or any other element.
SurfaceKey* AsSurfaceKey(UiElement* element);
