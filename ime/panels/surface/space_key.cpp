#include "ime/panels/surface/space_key.h"

#include "engine/api/language_engine.h"
#include "ime/core/config/config_store.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/element_codes.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/static_keys.h"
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
  OffsetRect(&cell, 0, config.RowHeight());
  if (ConfigStore::IsLandscape()) OffsetRect(&cell, config.LandscapeOffset(), 0);
  SetRect(cell.left, cell.top, cell.right, cell.bottom, false);
}

// The control is drawn from the skin's keyboard background and element icons.
void SpaceKey::Paint(HWND /*window*/, HDC /*dc*/, const RECT* /*clip*/) {}

KeyObject* PadSpaceKey::OnAction(int gesture, int argument) {
  if (gesture == gesture::kLeft || gesture == gesture::kUp) return nullptr;
  return SpaceKey::OnAction(gesture, argument);
}

bool IsSpaceControl(UiElement* element) {
  return element != nullptr && element->KeyCode() == elementcode::kSpaceKey;
}
