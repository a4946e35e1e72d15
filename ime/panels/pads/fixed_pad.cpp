/*
 * Records a pad's side controls as its keys are added; FinishSides must follow the last AddKey, as
 * it completes the set with the space control and then positions them.
 */
#include "ime/panels/pads/fixed_pad.h"

#include "ime/core/config/config_store.h"
#include "ime/panels/surface/space_key.h"

namespace {
// Where the space control starts; SetSide moves it to its corner.
constexpr int kSpaceCell = 14;
}  // namespace

void FixedPad::AddKey(UiElement* key, int cell, int side) {
  AddChild(key);
  // `side` is ignored for fixed cells.
  if (cell == kSideSlot) sideControls_[static_cast<std::size_t>(side)] = key;
}

void FixedPad::FinishSides() {
  auto* space = new PadSpaceKey(host_, kSpaceCell);
  AddChild(space);
  sideControls_[0] = space;
  const ConfigStore& config = *ConfigStore::Instance();
  Layout(0, config.KeyboardHeight(), 0);
  SetSide(config.Settings.PadSideMirrored != 0, false);
}
