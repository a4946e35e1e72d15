// The layout metrics: every size is the unit u times a factor, chosen by orientation and, in
// portrait, by the keyboard size.

#include <algorithm>

#include "ime/core/config/config_store.h"
#include "platform/screen/screen.h"

namespace {

// Layouts are drawn for 240 pixels across the shorter side; larger screens scale by whole units.
constexpr int kUnitPixels = 240;
constexpr int kColumns = 5;
constexpr int kRows = 4;

// Portrait key and row heights for keyboard sizes -2, -1, 0, 1.
constexpr int kPortraitKeyHeights[] = {24, 28, 34, 40};
constexpr int kPortraitRowHeights[] = {26, 30, 36, 42};
constexpr int kLandscapeKeyHeight = 26;
constexpr int kLandscapeRowHeight = 28;

int PortraitFactor(const int (&factors)[4], int keyboardSize) {
  return factors[std::clamp(keyboardSize, kMinKeyboardSize, kMaxKeyboardSize) - kMinKeyboardSize];
}

}  // namespace

bool ConfigStore::IsLandscape() {
  return GetSystemMetrics(SM_CXFULLSCREEN) > GetSystemMetrics(SM_CYFULLSCREEN);
}

int ConfigStore::Unit() const { return std::max(1, ShorterSide / kUnitPixels); }

int ConfigStore::KeyboardSize() const { return IsLandscape() ? kMinKeyboardSize : Settings.KeyboardSize; }

int ConfigStore::ScreenWidth() const { return IsLandscape() ? LongerSide : ShorterSide; }

int ConfigStore::ScreenHeight() const { return IsLandscape() ? ShorterSide : LongerSide; }

int ConfigStore::ColumnWidth() const {
  if (!IsLandscape()) return Unit() * 48;
  return Unit() * (WideScreen ? 80 : 64);
}

int ConfigStore::NarrowColumnWidth() const {
  if (!IsLandscape()) return Unit() * 40;
  return Unit() * (WideScreen ? 66 : 54);
}

int ConfigStore::KeyHeight() const {
  return Unit() *
         (IsLandscape() ? kLandscapeKeyHeight : PortraitFactor(kPortraitKeyHeights, Settings.KeyboardSize));
}

int ConfigStore::RowHeight() const {
  return Unit() *
         (IsLandscape() ? kLandscapeRowHeight : PortraitFactor(kPortraitRowHeights, Settings.KeyboardSize));
}

int ConfigStore::KeyboardHeight() const { return kRows * RowHeight(); }

int ConfigStore::LandscapeOffset() const { return (LongerSide - kColumns * ColumnWidth()) / 2; }
