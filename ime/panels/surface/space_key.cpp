/*
 * Turns gestures on the space control into keys and paints the control. OnAction returns a shared
 * static key for the caller to handle or, for the full stop, sends keys straight to the host and
 * returns null. The enabled_ flag separates a surface's control from a pad's and governs the full
 * stop, the shift slide and the icon. Layout derives from position_ the rectangle that Paint draws
 * into.
 */
#include "ime/panels/surface/space_key.h"

#include "engine/api/language_engine.h"
#include "ime/core/config/config_store.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/element_codes.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/static_keys.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/panels/surface/surface_drawing.h"
#include "ime/panels/surface/text_keys.h"

SpaceKey::SpaceKey(KeyboardHost* host, int cell, bool enabled) : UiElement(host), enabled_(enabled) {
  position_ = cell;
}

int SpaceKey::KeyCode() { return elementcode::kSpaceKey; }

KeyObject* SpaceKey::OnAction(int gesture, int /*argument*/) {
  switch (gesture) {
    case gesture::kTap:
      return &StaticKeys().space;
    case gesture::kDoubleTap:
    case gesture::kLeft:
      CommitFullStop(gesture);
      return nullptr;
    case gesture::kRight:
      return &StaticKeys().tab;
    case gesture::kUp:
      return enabled_ && !host_->IsStrokeSurface() ? &StaticKeys().shift : nullptr;
    default:
      return nullptr;
  }
}

// Sends its keys in a fixed order: a long backspace while composing, a backspace with automatic
// spacing, then the full stop. The deletions come first, as a later backspace could take the full
// stop itself. Without a Western engine nothing is sent.
void SpaceKey::CommitFullStop(int gesture) {
  if (!enabled_) return;
  LanguageEngine* engine = host_->ActiveEngine();
  if (engine == nullptr || !engine->IsWestern()) return;
  if (host_->HasActiveEngine() && host_->IsComposing()) {
    LetterKey longBackspace(keycode::kLongBackspace, u"", kCommandKeyFlags);
    host_->OnKey(&longBackspace, gesture, 0);
  }
  if (ConfigStore::Instance()->Settings.AutoSpace != 0) {
    LetterKey backspace(keycode::kBackspace, u"", kCommandKeyFlags);
    host_->OnKey(&backspace, gesture, 0);
  }
  WordKey fullStop(u".", WordKey::kNoLearn);
  host_->OnKey(&fullStop, gesture, 0);
}

void SpaceKey::Layout(int /*x*/, int /*y*/, int /*flag*/) {
  const ConfigStore& config = *ConfigStore::Instance();
  RECT cell;
  GridCellRect(&cell, position_);
  // The grid's rows count from the window top, so the cell has to move down one row to reach the
  // control's place.
  OffsetRect(&cell, 0, config.RowHeight());
  if (ConfigStore::IsLandscape()) OffsetRect(&cell, config.LandscapeOffset(), 0);
  SetRect(cell.left, cell.top, cell.right, cell.bottom, false);
}

void SpaceKey::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  SkinCache& skin = *SkinCache::Instance();
  skin.LoadSizeImages();
  HBRUSH bufferBrush = nullptr;
  if (IsPressed()) {
    // The held control's buffer shows the colour of the skin's indicator image at (0,1).
    if (HDC indicators = skin.SharedImageDC(u"Resources\\indics.png"))
      bufferBrush = CreateSolidBrush(GetPixel(indicators, 0, 1));
  }
  // A control that is not held draws straight into dc and ignores the brush; a held one without
  // the indicator image falls back to the skin's brush.
  KeyCanvas canvas(host_->Window(), dc, rect_, IsPressed(),
                   bufferBrush != nullptr ? bufferBrush : skin.BackgroundBrush1());
  const RECT& area = canvas.Area();
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (HDC background = skin.KeyboardBitmap()) {
    StretchBlt(canvas.Target(), area.left, area.top, width, height, background, 0, 0,
               skin.LabelColumnWidth(false), height, SRCCOPY);
  }
  // Icon 2 on the pads; on surfaces 0 with automatic spacing, else 1.
  const int icon = !enabled_ ? 2 : (ConfigStore::Instance()->Settings.AutoSpace != 0 ? 0 : 1);
  const RECT cell = skin.IconCellRect(icon);
  CopyCell(canvas.Target(), area.left + (width - (cell.right - cell.left)) / 2,
           area.top + (height - (cell.bottom - cell.top)) / 2, skin.Elements(), cell);
  canvas.Finish();
  // The skin's own brush stays alive; the one created here goes once the canvas has used it.
  if (bufferBrush != nullptr) DeleteObject(bufferBrush);
}

// A double tap still reaches the base, where CommitFullStop returns at once because a pad's
// control is not enabled.
KeyObject* PadSpaceKey::OnAction(int gesture, int argument) {
  if (gesture == gesture::kLeft || gesture == gesture::kUp) return nullptr;
  return SpaceKey::OnAction(gesture, argument);
}

bool IsSpaceControl(UiElement* element) {
  // Compares codes, not types, so PadSpaceKey, which inherits KeyCode, matches too.
  return element != nullptr && element->KeyCode() == elementcode::kSpaceKey;
}
