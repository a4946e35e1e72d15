/*
 * Puts each key in the cell of its index and turns a finished gesture into keys for the host. The
 * element's OnAction picks the key; a null result means there is nothing left to send.
 */
#include "ime/panels/symbol_pad/symbol_page.h"

#include "ime/core/config/config_store.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/letter_key.h"
#include "ime/panels/symbol_pad/symbol_keys.h"

SymbolPage::SymbolPage(KeyboardHost* host, std::vector<KeyButton*> keys) : Panel(host) {
  for (std::size_t cell = 0; cell < keys.size(); ++cell) {
    // A null entry still uses up its index, so later keys keep their cells.
    if (keys[cell] == nullptr) continue;
    keys[cell]->SetPosition(static_cast<int>(cell));
    AddChild(keys[cell]);
  }
  Layout(0, (kGridRows + 1) * ConfigStore::Instance()->RowHeight(), 0);
}

void SymbolPage::OnGestureEnd(int result, UiElement* element) {
  if (element == nullptr) return;
  KeyObject* key = element->OnAction(result, 0);
  if (key == nullptr || blocked_) return;
  host_->OnKey(key, 0, 0);
  // The cursor moves belong to the pressed element, not to the key object it returned, so the
  // element is asked again here, after its text has been sent.
  auto* pair = dynamic_cast<PairKey*>(element);
  if (pair == nullptr) return;
  for (int i = 0; i < pair->CursorMoves(); ++i) {
    LetterKey left(keycode::kLeft, u"", kCommandKeyFlags);
    host_->OnKey(&left, 0, 0);
  }
}
