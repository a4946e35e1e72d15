/*
 * Turns the gestures on a bar key into calls on the host: showing a panel, opening a menu,
 * switching the language or changing the keyboard size. A menu is shown with the key itself as
 * listener, so the choice comes back to OnItemChosen, where the entry's kind selects the action
 * and its id the slot or surface. A long press on a slot entry arrives before the choice of the
 * same release, and longPress_ carries that fact from one call to the other.
 */
#include "ime/panels/function_keys/function_key.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "ime/core/config/config_store.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/element_codes.h"
#include "ime/core/keys/static_keys.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/core/words/list_item.h"
#include "ime/panels/function_keys/bar_button.h"
#include "ime/panels/function_keys/function_key_menus.h"
#include "ime/panels/function_keys/slot_store.h"
#include "ime/panels/surface/press_effect.h"
#include "ime/panels/surface/text_keys.h"
#include "platform/services/message_box.h"

namespace {

// A function-local static is built on first use, so it exists whenever the source is installed or
// read. It holds an empty function until then.
SurfaceNameSource& InstalledSurfaceNames() {
  static SurfaceNameSource source;
  return source;
}

// Has to equal the menu size in function_key_menus.cpp: the second menu starts at 1 + 4 = 5, right
// after slots 1..4 of the first.
constexpr int kSentenceSlotsPerMenu = 4;

}  // namespace

void InstallSurfaceNameSource(SurfaceNameSource source) { InstalledSurfaceNames() = std::move(source); }

FunctionKey::FunctionKey(KeyboardHost* host, int mode, int notCurrent)
    : UiElement(host), mode_(mode), notCurrent_(notCurrent) {
  // The key has its rectangle as soon as it is built. Layout ignores the position passed here and
  // works from the mode and the settings.
  Layout(0, 4 * ConfigStore::Instance()->RowHeight(), 1);
}

void FunctionKey::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  // The enlarged key is drawn over the bar.
  if (const auto* effect = dynamic_cast<const PressEffect*>(host_->PressEffect()); effect && effect->Source())
    return;
  const ConfigStore& config = *ConfigStore::Instance();
  const SkinCache& skin = *SkinCache::Instance();
  const int unit = config.Unit();
  // Only the column width and key height are painted, from the rectangle's top left corner,
  // although the rectangle itself is a full row high.
  const RECT area{rect_.left, rect_.top, rect_.left + config.NarrowColumnWidth(),
                  rect_.top + config.KeyHeight()};
  const RECT region{0, 0, 34 * unit, 20 * unit};
  // The state picks the background and the icon strip together; the mode is the cell number in
  // either strip.
  if (notCurrent_) {
    DrawBarButton(dc, area, skin.TopButtonNormal(), region, skin.TopElement(), mode_);
  } else {
    DrawBarButton(dc, area, skin.TopButtonHighlighted(), region, skin.TopStrip(), mode_);
  }
}

void FunctionKey::Layout(int /*x*/, int /*y*/, int redraw) {
  const ConfigStore& config = *ConfigStore::Instance();
  const int narrow = config.NarrowColumnWidth();
  // Keys stand side by side in mode order: with a column of 48, mode 2 covers 96..144.
  RECT rect{mode_ * narrow, 0, mode_ * narrow + narrow, config.RowHeight()};
  // The backspace control then sits at the left end of the bar.
  if (config.Settings.BackspaceAtLeft) OffsetRect(&rect, narrow + 3 * config.Unit(), 0);
  if (ConfigStore::IsLandscape()) OffsetRect(&rect, config.LandscapeOffset(), 0);
  SetRect(rect.left, rect.top, rect.right, rect.bottom, redraw != 0);
}

int FunctionKey::KeyCode() { return elementcode::kFunctionKey; }

KeyObject* FunctionKey::OnAction(int result, int /*argument*/) {
  // A new gesture on the key starts clean, so a flag left by an earlier menu cannot swallow the
  // next choice.
  longPress_ = false;
  // Taken first because on this key both slides mean a size step; further down they would bring up
  // the panel.
  if (mode_ == static_cast<int>(PanelKind::kOptionsView) &&
      (result == gesture::kDown || result == gesture::kUp)) {
    StepKeyboardSize(result == gesture::kDown ? -1 : 1);
    return nullptr;
  }
  if (result == gesture::kDown) {
    switch (static_cast<PanelKind>(mode_)) {
      case PanelKind::kSurfaceHost:
        ShowLanguageMenu();
        return nullptr;
      case PanelKind::kNumberPad:
        ShowSentenceMenu1to4();
        return nullptr;
      case PanelKind::kSymbolPad:
        ShowSentenceMenu5to8();
        return nullptr;
      case PanelKind::kEditPad:
        ShowEditMenu();
        return nullptr;
      default:
        break;
    }
  }
  if (result == gesture::kUp && mode_ == static_cast<int>(PanelKind::kSurfaceHost)) {
    host_->ToggleEnglish();
    return nullptr;
  }
  // Reached by a tap and also by gestures the key has no special use for, such as a slide up on
  // the number pad key.
  host_->ShowPanel(static_cast<PanelKind>(mode_));
  return nullptr;
}

void FunctionKey::StepKeyboardSize(int step) {
  ConfigStore& config = *ConfigStore::Instance();
  // From the stored portrait size: landscape has one size of its own, and stepping from that would
  // make a large keyboard small when the user asks for a larger one.
  config.SetKeyboardSize(std::clamp(config.Settings.KeyboardSize + step, kMinKeyboardSize, kMaxKeyboardSize));
  // Runs after each step, even when the clamp left the size unchanged.
  host_->Relayout();
}

void FunctionKey::ShowMenu(const std::vector<ListItem>& items) { host_->ShowListPopup(items, this, 1, 0, 0); }

void FunctionKey::ShowLanguageMenu() {
  const SurfaceNameSource& names = InstalledSurfaceNames();
  // Calling an empty std::function throws, so without a source the menu is built from an empty
  // list.
  ShowMenu(LanguageMenuItems(names ? names() : std::vector<std::u16string>{}, host_->CurrentSurfaceIndex()));
}

void FunctionKey::ShowSentenceMenu1to4() { ShowSentenceMenu(1); }
void FunctionKey::ShowSentenceMenu5to8() { ShowSentenceMenu(1 + kSentenceSlotsPerMenu); }
void FunctionKey::ShowSentenceMenu(int firstSlot) { ShowMenu(SentenceMenuItems(firstSlot)); }
void FunctionKey::ShowEditMenu() { ShowMenu(EditMenuItems()); }

// Parses the slot afresh from the settings and uses only the entry's id, not its label. An empty
// or malformed slot falls through to the default action of the same number.
void FunctionKey::RunCommandSlot(const ListItem& item) {
  const int n = item.id;
  // Guards the array index: ids count from 1, the array from 0.
  if (n >= 1 && n <= kCommandSlotCount) {
    const std::optional<CommandSlot> command =
        ParseCommandSlot(TextOf(ConfigStore::Instance()->CommandSlots[static_cast<std::size_t>(n - 1)]));
    if (command) {
      // The text's flags run key down, no character, Ctrl, Shift, Alt.
      LetterKey key = LetterKey::CommandSlotKey({.keyDown = command->Flags[0],
                                                 .noCharacter = command->Flags[1],
                                                 .shift = command->Flags[3],
                                                 .alt = command->Flags[4],
                                                 .ctrl = command->Flags[2],
                                                 .virtualKey = command->FirstByte,
                                                 .character = command->SecondByte});
      // The key lives in this block, so the host can use it only during the call.
      host_->OnKey(&key, 0, 0);
      return;
    }
  }
  StaticKeySet& keys = StaticKeys();
  switch (n) {
    case 1:
      host_->OnKey(&keys.undo, 0, 0);
      break;
    case 2:
      // The order matters: the copy takes what the key before it selected.
      host_->OnKey(&keys.selectAll, 0, 0);
      host_->OnKey(&keys.copy, 0, 0);
      break;
    case 3:
      host_->OnKey(&keys.paste, 0, 0);
      break;
    case 4:
      host_->OnKey(&keys.selectAll, 0, 0);
      host_->OnKey(&keys.deleteForward, 0, 0);
      break;
    default:
      break;
  }
}

void FunctionKey::SendSentence(const ListItem& item) {
  // An unfilled slot's entry carries the placeholder as its label, so this comparison tells
  // whether there is a sentence to type.
  if (std::u16string_view(item.label).substr(0, kMaxSettingTextLength) != kEmptySlotText) {
    MacroKey key(item.label);
    host_->OnKey(&key, 0, 0);
    return;
  }
  MessageBoxW(host_->Window(),
              u"Please copy the string to clipboard, press and hold 3 seconds to setup this slot.",
              u"Halvex Skarlund", MB_ICONINFORMATION);
}

void FunctionKey::OnItemChosen(const ListItem& item, const std::vector<ListItem>& /*items*/) {
  switch (item.kind) {
    case ListItemKind::kLanguageMenu:
      // The id is the surface's index in the list of names that LanguageMenuItems was given.
      host_->SelectSurface(item.id);
      return;
    case ListItemKind::kCommandSlotMenu:
      RunCommandSlot(item);
      break;
    case ListItemKind::kSentenceSlotMenu:
      if (!longPress_) SendSentence(item);
      break;
    default:
      break;
  }
  longPress_ = false;
}

void FunctionKey::OnItemLongPress(const ListItem& item, const std::vector<ListItem>& /*items*/) {
  if (item.kind != ListItemKind::kSentenceSlotMenu && item.kind != ListItemKind::kCommandSlotMenu) return;
  // Set before the store is tried, so a sentence entry sends nothing on release even when the
  // clipboard held no usable text.
  longPress_ = true;
  StoreSlotFromClipboard(item, host_->Window());
}
