/*
 * Places, draws and carries out a single toolbar button, with everything that differs between
 * buttons chosen by a switch on its id. Paint asks IconCell for a strip and a cell in it, and
 * IconCell reads the live state from the host and the configuration, so a change of state shows
 * only after a repaint. OnAction either calls the host directly or sends it a key made for the
 * purpose. Sizes are in units and are multiplied by the configured unit when drawing.
 */
#include "ime/panels/toolbar/toolbar_button.h"

#include <string>

#include "ime/core/config/config_store.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/letter_key.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/panels/surface/text_keys.h"
#include "ime/panels/toolbar/toolbar_geometry.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/text.h"

namespace {

using namespace toolbar;

// Cells of "Resources\tl_itms.png" (42u x 21u each).
enum ToolbarIcon : int {
  kIconShift = 0,
  kIconCapsLock = 1,
  kIconPreviousPage = 2,
  kIconNextPage = 3,
  kIconPredictionOn = 4,
  kIconPredictionOff = 5,
  // Cells 6 and 16 of the strip have no name here, so the numbers must not be closed up: each one
  // is a position in the picture.
  kIconUndo = 7,
  kIconRedo = 8,
  kIconClear = 9,
  kIconSelectAll = 10,
  kIconPanelMark = 11,
  kIconSymbolPad = 12,
  kIconPinOff = 13,
  kIconPinOn = 14,
  kIconEnter = 15,
  kIconBack = 17,
  kIconAm = 18,
  kIconPm = 19,
  kIconHours = 20,
  kIconMins = 21,
};
// "Resources\lang.png" holds one cell per language number (0..8), then cells of their own for the
// Chinese input modes: the languages' cells are taken, so the modes cannot share them.
constexpr int kFirstChineseModeCell = 9;
// The size of a cell in the picture as well as of the icon on the button. At unit 2 a cell is 84
// by 42 pixels, and cell 4 starts at pixel 336.
constexpr int kIconWidthUnits = 42;
constexpr int kIconHeightUnits = 21;
// "Resources\tl_bk.png": cell 0 plain, cell 1 for the buttons that end or leave something.
constexpr int kBackgroundWidthUnits = 48;
constexpr int kBackgroundHeightUnits = 23;
// A pressed button draws smaller by this much on each side.
constexpr int kPressedInsetXUnits = 5;
constexpr int kPressedInsetYUnits = 2;

// The command keys the buttons send are made on the spot; the controller reads them at once.
void SendCommand(KeyboardHost* host, std::uint16_t code, std::u16string_view label = u"",
                 KeyFlags flags = kCommandKeyFlags) {
  LetterKey key(code, label, flags);
  host->OnKey(&key, 0, 0);
}

// The label of a word key is the whole text, so "hours" reaches the host as one key and not as
// five letters.
void SendWord(KeyboardHost* host, std::u16string_view word) {
  WordKey key(word, WordKey::kNoLearn);
  host->OnKey(&key, 0, 0);
}

int BackgroundCell(int id) { return id == kEnter || id == kBack ? 1 : 0; }

// The source row is fixed at 0, so a strip must hold its cells side by side in a single row. The
// cell is stretched to fill the target rectangle.
void Blit(HDC dc, const RECT& to, HDC source, int sourceX, int sourceWidth, int sourceHeight) {
  StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, source, sourceX, 0, sourceWidth,
             sourceHeight, SRCCOPY);
}

}  // namespace

void ToolbarButton::Layout(int /*x*/, int /*y*/, int /*flag*/) {
  const ConfigStore& config = *ConfigStore::Instance();
  const int width = config.ColumnWidth();
  const int top = ToolbarTop(config);
  const int shift = ToolbarShift(config);
  // Uses the same geometry helpers as Toolbar::Layout, which keeps the buttons inside the bar.
  // With columns of 48 pixels and no shift, cell 3 spans 144 to 192, and its right edge is the
  // left edge of cell 4.
  SetRect(cell_ * width + shift, top, (cell_ + 1) * width + shift, top + ToolbarBarHeight(config), false);
}

// Returns the cell and, through `icons`, the strip it belongs to: the toolbar strip, unless the
// language or Chinese mode button swaps in the language strip. Both results must be used together.
int ToolbarButton::IconCell(HDC& icons) const {
  SkinCache& skin = *SkinCache::Instance();
  icons = skin.ToolbarIcons();
  switch (id_) {
    case kEnter:
      return kIconEnter;
    case kShift:
      return host_->IsCapsLock() ? kIconCapsLock : kIconShift;
    case kPrediction:
      return ConfigStore::Instance()->Settings.PredictiveInput != 0 ? kIconPredictionOn : kIconPredictionOff;
    case kNextPage:
      return kIconNextPage;
    case kPreviousPage:
      return kIconPreviousPage;
    case kPanelMark:
      return kIconPanelMark;
    case kBack:
      return kIconBack;
    case kUndo:
      return kIconUndo;
    case kSelectAll:
      return kIconSelectAll;
    case kClear:
      return kIconClear;
    case kPin:
      // Only the text "0" counts as unpinned; anything else draws the pinned icon.
      return host_->PageText(kPin) == u"0" ? kIconPinOff : kIconPinOn;
    case kRedo:
      return kIconRedo;
    case kHours:
      return kIconHours;
    case kMins:
      return kIconMins;
    case kAm:
      return kIconAm;
    case kPm:
      return kIconPm;
    case kSymbolPad:
      return kIconSymbolPad;
    case kLanguage: {
      icons = skin.LanguageIcons();
      int language = -1;
      // The language number is itself the cell. An unknown or negative language gives no icon.
      return host_->CurrentLanguageId(&language) && language >= 0 ? language : -1;
    }
    case kChineseMode: {
      icons = skin.LanguageIcons();
      const int mode = host_->ChineseMode();
      // Modes 1 to 3 map to cells 9 to 11, so mode 2 gives 9 + 2 - 1 = 10. Mode 0 has no picture.
      return mode >= 1 && mode <= 3 ? kFirstChineseModeCell + mode - 1 : -1;
    }
    default:
      return -1;
  }
}

void ToolbarButton::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  SkinCache& skin = *SkinCache::Instance();
  // The whole rectangle is cleared first, because a pressed button is drawn smaller and would
  // leave the edges of its unpressed picture around it.
  FillRect(dc, &rect_, skin.BackgroundBrush1());
  // The page number is live text from the host, so it has no icon or background tile, and looks
  // the same when pressed.
  if (id_ == kPageNumber) {
    const std::u16string text = host_->PageText(kPageNumber);
    const COLORREF previousText = SetTextColor(dc, skin.TextColour());
    const COLORREF previousBack = SetBkColor(dc, skin.BackgroundColour());
    // The font is chosen here: a DC from GetDC or the paint buffer holds whatever was last used.
    const HFONT previousFont = SelectObject(dc, skin.Font(0));
    RECT box = rect_;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CENTER | DT_VCENTER);
    // The DC belongs to the caller, so the font and colours are put back as they were found.
    SelectObject(dc, previousFont);
    SetBkColor(dc, previousBack);
    SetTextColor(dc, previousText);
    return;
  }
  HDC icons = nullptr;
  const int icon = IconCell(icons);
  const int u = ConfigStore::Instance()->Unit();
  RECT area = rect_;
  RECT iconArea{};
  iconArea.left = area.left + (area.right - area.left - kIconWidthUnits * u) / 2;
  iconArea.top = area.top + (area.bottom - area.top - kIconHeightUnits * u) / 2;
  iconArea.right = iconArea.left + kIconWidthUnits * u;
  iconArea.bottom = iconArea.top + kIconHeightUnits * u;
  // The background shrinks by one inset and the icon by two. At unit 1 a button of 48 by 26 gets a
  // background of 38 by 22 and an icon squeezed from 42 by 21 to 28 by 18.
  if (pressed_) {
    InflateRect(&area, -kPressedInsetXUnits * u, -kPressedInsetYUnits * u);
    iconArea = area;
    InflateRect(&iconArea, -kPressedInsetXUnits * u, -kPressedInsetYUnits * u);
  }
  Blit(dc, area, skin.SharedImageDC(u"Resources\\tl_bk.png"), BackgroundCell(id_) * kBackgroundWidthUnits * u,
       kBackgroundWidthUnits * u, kBackgroundHeightUnits * u);
  // A cell beyond the strip (a skin without that picture) draws no icon rather than garbage.
  const int iconRight = (icon + 1) * kIconWidthUnits * u - 1;
  // GetPixel fails outside the bitmap, so the last column of the cell tells whether the strip
  // reaches that far. For cell 4 at unit 1 that is pixel 5 * 42 - 1 = 209. The background tile is
  // already drawn by then and stays.
  if (icon >= 0 && GetPixel(icons, iconRight, 0) != CLR_INVALID) {
    Blit(dc, iconArea, icons, icon * kIconWidthUnits * u, kIconWidthUnits * u, kIconHeightUnits * u);
  }
}

void ToolbarButton::Back() {
  int kind = 0;
  if (host_->IsCandidateListShown()) {
    // BACKSPACE closes the candidate list.
    SendCommand(host_, keycode::kBackspace, u"BACKSPACE");
  } else if (host_->ListPopupKind(&kind)) {
    host_->HideListPopup();
  } else if (host_->TopPanelKind() != PanelKind::kSurfaceHost) {
    host_->ShowPanel(PanelKind::kSurfaceHost);
  }
  // The toolbar's own buttons depend on what was just closed, so the whole keyboard is repainted.
  host_->InvalidateKeyboard();
}

void ToolbarButton::Language() {
  // Toolbar::CurrentButtonSet has its own copy of this number; the two must agree, or the set
  // shown and the action taken would no longer match.
  constexpr int kLanguageMenuItem = 1;
  int kind = 0;
  if (host_->ListPopupKind(&kind) && kind == kLanguageMenuItem) {
    host_->ToggleEnglish();
    host_->HideListPopup();
  } else {
    host_->ShowLanguageMenu();
  }
}

// Shift, pin and the page buttons have no case here, since Toolbar::PressButton sends them to the
// host instead. The return value is null for every id.
KeyObject* ToolbarButton::OnAction(int /*result*/, int /*argument*/) {
  switch (id_) {
    case kEnter:
      if (host_->IsCandidateListShown()) host_->HideListPopup();
      SendCommand(host_, keycode::kEnter, u"ENTER", KeyFlags{.isCommand = true, .endsWord = true});
      break;
    case kPrediction:
      // Any value other than 0 counts as on and is switched to 0. The repaint is needed because
      // the icon shows this setting.
      host_->SetPrediction(ConfigStore::Instance()->Settings.PredictiveInput == 0 ? 1 : 0);
      host_->InvalidateKeyboard();
      break;
    case kLanguage:
      Language();
      break;
    case kBack:
      Back();
      break;
    case kUndo:
      SendCommand(host_, keycode::kUndo);
      break;
    case kRedo:
      SendCommand(host_, keycode::kRedo);
      break;
    case kSelectAll:
      SendCommand(host_, keycode::kSelectAll);
      break;
    case kClear:
      // Two keys in this order: the delete has to find the whole text selected.
      SendCommand(host_, keycode::kSelectAll);
      SendCommand(host_, keycode::kDelete);
      break;
    case kHours:
      SendWord(host_, u"hours");
      break;
    case kMins:
      SendWord(host_, u"mins");
      break;
    case kAm:
      SendWord(host_, u"AM");
      break;
    case kPm:
      SendWord(host_, u"PM");
      break;
    case kSymbolPad:
      host_->ShowPanel(PanelKind::kSymbolPad);
      break;
    case kChineseMode:
      host_->CycleChineseMode(host_->ChineseMode());
      Invalidate();
      break;
    default:
      break;  // the panel mark only shows
  }
  return nullptr;
}
