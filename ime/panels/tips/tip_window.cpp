#include "ime/panels/tips/tip_window.h"

#include <utility>

#include "ime/core/config/config_store.h"
#include "ime/core/config/settings_key.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/skin/skin_cache.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/text.h"
#include "platform/services/message_box.h"
#include "platform/windows/windows.h"

namespace {

// The box leaves this many units of the key rows free at its sides and at its top and bottom.
constexpr int kSideMarginUnits = 10;
constexpr int kTopMarginUnits = 5;

HBRUSH WhiteBrush() {
  static const HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
  return brush;
}

// The follow-up tip that a dismissal offers, or 0.
int NextTip(int dismissed) {
  if (dismissed == kTipLayoutSwitch) return kTipSymbolSlide;
  if (dismissed == kTipSymbolSlide) return kTipCapitalSlide;
  return 0;
}

}  // namespace

TipWindow::TipWindow(KeyboardHost* host) : UiElement(host) {
  Layout(0, 4 * ConfigStore::Instance()->RowHeight(), 0);
}

void TipWindow::Layout(int /*x*/, int /*y*/, int flag) {
  const ConfigStore& config = *ConfigStore::Instance();
  const int u = config.Unit();
  const int rowHeight = config.RowHeight();
  RECT rect{0, rowHeight, 5 * config.ColumnWidth(), 4 * rowHeight};
  InflateRect(&rect, -kSideMarginUnits * u, -kTopMarginUnits * u);
  if (ConfigStore::IsLandscape()) OffsetRect(&rect, config.LandscapeOffset(), 0);
  SetRect(rect.left, rect.top, rect.right, rect.bottom, flag != 0);
}

bool TipWindow::ShowIfNotSeen(int id) {
  // A flag that cannot be read counts as unset: the dismissal writes it afresh.
  if (ReadSettingDwordOr(id, 0) != 0) return false;
  TipLines lines = TipText(id);
  if (lines.empty()) return false;
  id_ = id;
  Show(std::move(lines));
  return true;
}

void TipWindow::Show(TipLines lines) {
  ConfigStore& config = *ConfigStore::Instance();
  if (config.Settings.SoundEffects) MessageBeep(MB_ICONASTERISK);
  lines_ = std::move(lines);
  Layout(0, 4 * config.RowHeight(), 1);
  dismissable_ = true;
  SetTimer(host_->Window(), kTipTimerId, kTipTimerPeriod, nullptr);
  host_->InvalidateKeyboard();
}

void TipWindow::OnTimer(HWND /*window*/, UINT id) {
  if (id != kTipTimerId) return;
  dismissable_ = true;
  KillTimer(host_->Window(), kTipTimerId);
}

void TipWindow::Dismiss() {
  if (!dismissable_) return;
  KillTimer(host_->Window(), kTipTimerId);
  lines_.clear();
  const int dismissed = id_;
  if (dismissed != -1) {
    // A flag that cannot be written leaves the tip to be offered again at the next start.
    const int seen = 1;
    ConfigStore::Instance()->SaveSetting(dismissed, &seen);
  }
  id_ = -1;
  host_->InvalidateKeyboard();
  if (const int next = NextTip(dismissed)) ShowIfNotSeen(next);
}

void TipWindow::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  const std::u16string text = TipBoxText(lines_, ConfigStore::Instance()->KeyboardSize() >= 0);
  FillRect(dc, &rect_, WhiteBrush());
  RECT frame = rect_;
  const int u = ConfigStore::Instance()->Unit();
  InflateRect(&frame, -u, -u);
  DrawEdge(dc, &frame, BDR_RAISEDOUTER, BF_RECT);
  // Black on the white box in the skin's main font, whatever colours the skin left in the buffer:
  // a light skin text colour would make the tip unreadable.
  HFONT previousFont = nullptr;
  if (HFONT font = SkinCache::Instance()->Font(0)) previousFont = SelectObject(dc, font);
  const COLORREF previousColour = SetTextColor(dc, RGB(0, 0, 0));
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &frame, 0);
  SetBkMode(dc, previousMode);
  SetTextColor(dc, previousColour);
  if (previousFont) SelectObject(dc, previousFont);
}
