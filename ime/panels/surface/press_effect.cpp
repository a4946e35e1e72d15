#include "ime/panels/surface/press_effect.h"

#include "ime/core/config/config_store.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/panels/surface/key_cells.h"
#include "platform/windows/windows.h"

namespace {
// The overlay overlaps the pressed key by this many units.
constexpr int kOverlapUnits = 2;
}  // namespace

void PressEffect::ShowOver(PressedKeyPainter* painter, int cell, int half) {
  const ConfigStore& config = *ConfigStore::Instance();
  source_ = painter;
  // The grid's rows count from the window top, so the cell itself lies one row above the key.
  RECT area;
  GridCellRect(&area, cell);
  OffsetRect(&area, 0, kOverlapUnits * config.Unit());
  if (config.Settings.FullQwerty != 0) KeepHalf(area, half);
  if (ConfigStore::IsLandscape()) OffsetRect(&area, config.LandscapeOffset(), 0);
  SetRect(area.left, area.top, area.right, area.bottom, true);
}

void PressEffect::Hide() {
  source_ = nullptr;
  Repaint();
}

void PressEffect::Invalidate() {
  if (source_ != nullptr) Repaint();
}

void PressEffect::Repaint() {
  const HWND window = host_->Window();
  InvalidateRect(window, &rect_, FALSE);
  UpdateWindow(window);
}

void PressEffect::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  if (ConfigStore::Instance()->Settings.ButtonPressEffect == 0 || source_ == nullptr) return;
  source_->PaintPressedKey(dc, rect_);
}
