#pragma once
// What the number and editing pads share: fixed keys in the grid, five of them side controls that
// change sides with the space control by setting 5.

#include "ime/core/elements/panel.h"

class FixedPad : public Panel {
 public:
  // In a pad's key table, a key that is a side control rather than in a fixed cell.
  static constexpr int kSideSlot = -1;

 protected:
  explicit FixedPad(KeyboardHost* host) : Panel(host) {}

  // Adds `key`; for a `cell` of kSideSlot it becomes side control `side` (1..5).
  void AddKey(UiElement* key, int cell, int side);
  // Adds the pad's space control (side control 0), lays the pad out and puts the side controls
  // on the side setting 5 picks.
  void FinishSides();
  // The cell a table key is made in; SetSide moves the side controls to theirs.
  static int StartCell(int cell) { return cell == kSideSlot ? 0 : cell; }
};
