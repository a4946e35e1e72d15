// The key-letter tables of the view, rebuilt whenever the keys' places, the keyboard's size or
// mistyping correction change.

#include "engine/api/surface_provider.h"
#include "ime/core/config/config_store.h"
#include "ime/panels/surface/bottom_row.h"
#include "ime/panels/surface/space_key.h"
#include "ime/panels/surface/surface_view.h"

void SurfaceView::RebuildLetterTables() {
  letterTables_ = {};
  if (provider_ == nullptr || Engine() == nullptr) return;
  const ConfigStore& config = *ConfigStore::Instance();
  letterTables_ = BuildKeyLetterTables(
      *provider_, *Engine(),
      {.mistypingCorrection = config.Settings.MistypingCorrection != 0,
       // The keys' own places, whatever the registry managed to store.
       .arrangement = ArrangementOfSpaceCell(space_->Position()),
       .wideNeighbours = ConfigStore::IsLandscape() || config.Settings.KeyboardSize == kMinKeyboardSize,
       .letterKeys = !IsStrokeSurface()});
}
