/*
 * Builds the keys of one surface from its provider's key records and chooses which of them the
 * panel shows. The constructor makes three key sets once; after that a layout change swaps the
 * child list for another set and builds nothing. The view owns its keys and the faces it makes for
 * them, while the sets, the letter slots and the bottom-row arrays hold plain pointers to those
 * keys. On the Phone Pad, typed keys flow back in and put the letters of a typed group on four of
 * its keys. A view without a provider keeps empty sets.
 */
#include "ime/panels/surface/surface_view.h"

#include <algorithm>

#include "engine/api/surface_provider.h"
#include "ime/core/config/config_store.h"
#include "ime/core/config/settings_key.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/char_key_registry.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/static_keys.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/panels/surface/bottom_row.h"
#include "ime/panels/surface/face_key.h"
#include "ime/panels/surface/key_cells.h"
#include "ime/panels/surface/space_key.h"
#include "ime/panels/surface/surface_drawing.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_key.h"
#include "platform/clock/clock.h"

namespace {

// Each Vexa key carries two consecutive Full QWERTY letters, so the 14 keys cover 272 to 299.
constexpr std::uint16_t kFirstQwertyLetter = 272;
// The first and last letters of the three Full QWERTY letter rows.
constexpr std::array<std::uint16_t, 3> kRowFirstLetters = {272, 282, 292};
// The rows have 10, 10 and 8 letters: the space control takes one of the five cells of the bottom
// row.
constexpr std::array<std::uint16_t, 3> kRowLastLetters = {281, 291, 299};
constexpr int kVexaKeyCount = 14;
// The Vexa keys of the bottom row, which move with the space control.
constexpr std::uint16_t kFirstBottomVexaKey = 266;

// The Phone Pad: the key code of each cell but the space control's (cell 14).
constexpr std::array<std::uint16_t, 14> kPhonePadCodes = {256, 300, 301, 302, 260, 261, 303,
                                                          304, 305, 265, 266, 306, 307, 308};
constexpr std::uint16_t kPhonePadEnterCode = 260;
constexpr std::size_t kPhonePadEnterCell = 4;
// RedrawPhonePadEnterKey finds ENTER by its cell and MakeKey by its code, so both constants must
// name the same entry.
static_assert(kPhonePadCodes[kPhonePadEnterCell] == kPhonePadEnterCode);
constexpr std::uint16_t kPhonePadBackspaceCode = 265;
constexpr int kPhonePadSpaceCell = 14;
// The cells that show a typed group's letters, in letter order: the first column from top to
// bottom, then the second cell of the top row.
constexpr std::array<int, 4> kLetterSlotOrder = {0, 5, 10, 1};

// The extra key record of a Phone Pad or Vexa key: a group's is that of the cell it stands in.
int ExtraRecordIndex(std::uint16_t code, int cell) { return IsGroupCode(code) ? cell : code - kVexaKeyFirst; }

}  // namespace

// The Phone Pad setting wins: with both settings on, the Phone Pad is shown, and FullQwerty counts
// only when PhonePad is 0.
KeyLayout LayoutInForce() {
  const HeldSettings& settings = ConfigStore::Instance()->Settings;
  if (settings.PhonePad != 0) return KeyLayout::kPhonePad;
  return settings.FullQwerty != 0 ? KeyLayout::kFullQwerty : KeyLayout::kVexa;
}

// Changes the settings only. The keys shown stay as they are until SelectKeySet runs.
void SaveKeyLayout(int fullQwerty, int phonePad) {
  ConfigStore& config = *ConfigStore::Instance();
  config.Settings.FullQwerty = fullQwerty;
  config.SaveSetting(kSettingFullQwerty, &config.Settings.FullQwerty);
  config.Settings.PhonePad = phonePad;
  config.SaveSetting(kSettingPhonePad, &config.Settings.PhonePad);
}

// The sets must exist before SelectKeySet copies one of them into the child list. With no surface
// host, or no provider at the index, construction stops early and provider_ stays null, so methods
// that can run on such a view have to test for it.
SurfaceView::SurfaceView(KeyboardHost* host, int index, SurfaceHost* surfaceHost)
    : PanelBase(host), surfaceHost_(surfaceHost), tracker_(*this, host, GetTickCount()) {
  if (surfaceHost_ != nullptr) provider_ = surfaceHost_->ProviderAt(index);
  if (provider_ == nullptr) return;
  BuildKeySets();
  SelectKeySet();
  RebuildLetterTables();
}

SurfaceView::~SurfaceView() {
  // The keys belong to keys_, not to the child list the panel base would delete.
  children_.clear();
}

// The returned pointer stays valid while the vector grows, because the vector moves the owning
// pointers and not the faces. A face lives as long as the view, so keys can share it freely.
KeyObject* SurfaceView::Keep(std::unique_ptr<KeyObject> face) {
  faces_.push_back(std::move(face));
  return faces_.back().get();
}

UiElement* SurfaceView::Keep(std::unique_ptr<UiElement> key) {
  keys_.push_back(std::move(key));
  return keys_.back().get();
}

void SurfaceView::BuildKeySets() {
  const BottomRowCells bottom = BottomRowCellsOf(SpaceArrangement());
  space_ = static_cast<SpaceKey*>(Keep(std::make_unique<SpaceKey>(host_, bottom.space)));

  // Made in code order, which gives the half keys their symbol faces; listed in cell order.
  struct Placed {
    int cell;
    UiElement* vexa;
    std::array<UiElement*, 2> halves;
  };
  // The one space control stands in both letter sets. Its second half is null, so that it is
  // listed once in the Full QWERTY set and not twice.
  std::vector<Placed> placed{{bottom.space, space_, {space_, nullptr}}};
  for (int i = 0; i < kVexaKeyCount; ++i) {
    const auto code = static_cast<std::uint16_t>(kVexaKeyFirst + i);
    const bool bottomKey = code >= kFirstBottomVexaKey;
    // The first ten keys stand in the cell of their own number; the last four take the cells the
    // space arrangement leaves them.
    const int cell = bottomKey ? bottom.keys[static_cast<std::size_t>(code - kFirstBottomVexaKey)] : i;
    Placed entry{cell, MakeKey(code, cell, KeyLayout::kVexa), {}};
    for (int half = 0; half < 2; ++half) {
      const auto own = static_cast<std::uint16_t>(kFirstQwertyLetter + 2 * i + half);
      // A letter at the end of a row is its own neighbour, so a slide never reaches into another
      // row: 281 (p) gets 280 (o) on its left and itself on its right.
      const bool rowStart = std::ranges::find(kRowFirstLetters, own) != kRowFirstLetters.end();
      const bool rowEnd = std::ranges::find(kRowLastLetters, own) != kRowLastLetters.end();
      entry.halves[static_cast<std::size_t>(half)] =
          MakeHalfKey(cell, half, rowStart ? own : own - 1, rowEnd ? own : own + 1, own);
    }
    // Key 267 has k = 1, so its halves go to entries 2 and 3 of bottomHalves_.
    if (bottomKey) {
      const auto k = static_cast<std::size_t>(code - kFirstBottomVexaKey);
      bottomVexa_[k] = AsSurfaceKey(entry.vexa);
      bottomHalves_[2 * k] = AsSurfaceKey(entry.halves[0]);
      bottomHalves_[2 * k + 1] = AsSurfaceKey(entry.halves[1]);
    }
    placed.push_back(entry);
  }
  // The space control was placed first and has to move to its cell. With space arrangement 1 it
  // stands in cell 10, which makes it element 10 of the Vexa set and element 20 of Full QWERTY,
  // after ten cells of two halves.
  std::ranges::stable_sort(placed, {}, &Placed::cell);
  for (const Placed& entry : placed) {
    vexaSet_.push_back(entry.vexa);
    for (UiElement* half : entry.halves) {
      if (half != nullptr) qwertySet_.push_back(half);
    }
  }

  // Pushed in cell order with the space control last, so an index into padSet_ is also a cell
  // number; the letter slots and the ENTER redraw rely on that. These keys are separate from the
  // Vexa keys of the same codes, so new tap faces on a slot leave the Vexa set alone.
  for (int cell = 0; cell < static_cast<int>(kPhonePadCodes.size()); ++cell) {
    padSet_.push_back(MakeKey(kPhonePadCodes[static_cast<std::size_t>(cell)], cell, KeyLayout::kPhonePad));
  }
  padSpace_ = static_cast<SpaceKey*>(Keep(std::make_unique<SpaceKey>(host_, kPhonePadSpaceCell)));
  padSet_.push_back(padSpace_);
  for (std::size_t slot = 0; slot < letterSlots_.size(); ++slot) {
    letterSlots_[slot] = AsSurfaceKey(padSet_[static_cast<std::size_t>(kLetterSlotOrder[slot])]);
  }
}

// Makes a face from one half of a record: entry 0 holds the unshifted values, entry 1 the shifted
// ones. Only the label is normalized; the face is given the record's character unchanged. A
// character of 0 gives an empty label.
KeyObject* SurfaceView::MakeFace(const KeyRecord& record, bool shifted) {
  const int v = shifted ? 1 : 0;
  const char16_t character = record.character[v];
  const char16_t label = NormalizeKeyChar(character);
  const KeyFlags flags{.isCharacter = record.characterFlag[v] != 0,
                       .endsWord = record.endsWordFlag[v] != 0,
                       .addsSpace = record.addsSpaceFlag[v] != 0};
  return Keep(std::make_unique<LetterKey>(
      character, character == 0 ? std::u16string_view() : std::u16string_view(&label, 1), flags,
      record.glyphIndex[v], shifted));
}

// On the English surface 291 (the apostrophe) has the character flag and keeps code 291, while 299
// (the full stop) lacks it and sends 46. Vexa keys use MakeFace directly, so there the apostrophe
// sends its character.
KeyObject* SurfaceView::MakeLetterFace(std::uint16_t letter, bool shifted) {
  KeyRecord record;
  provider_->GetKeyRecord(letter, &record);
  const int v = shifted ? 1 : 0;
  // A letter the engine knows is typed as its letter key; any other face sends its character.
  if (record.characterFlag[v] == 0) return MakeFace(record, shifted);
  const char16_t character = record.character[v];
  return Keep(std::make_unique<FaceKey>(letter, record.glyphIndex[v], shifted, NormalizeKeyChar(character),
                                        character));
}

// Every key made here has the extra record's unshifted face as its downward face, the same one
// with and without shift.
SurfaceKey* SurfaceView::MakeKey(std::uint16_t code, int cell, KeyLayout layout) {
  KeyRecord extra;
  provider_->GetExtraKeyRecord(ExtraRecordIndex(code, cell), &extra);
  KeyObject* x0 = MakeFace(extra, false);
  std::unique_ptr<SurfaceKey> key;
  if (layout == KeyLayout::kPhonePad) {
    // ENTER and BACKSPACE tap to shared static keys, which the view does not own and must not pass
    // to Keep. Their left and right faces are null.
    if (code == kPhonePadEnterCode || code == kPhonePadBackspaceCode) {
      KeyObject* tap =
          code == kPhonePadEnterCode ? &StaticKeys().bottomRowEnter : &StaticKeys().bottomRowLongBackspace;
      key = std::make_unique<SurfaceKey>(
          host_, SurfaceKey::Faces{tap, nullptr, nullptr, x0, tap, nullptr, nullptr, x0}, cell,
          SurfaceKey::kWholeCell, provider_);
    } else {
      key = std::make_unique<SurfaceKey>(host_, code, x0, cell, provider_);
    }
  } else {
    // Key 256 gets letters 272 and 273, key 269 gets 298 and 299.
    const auto left = static_cast<std::uint16_t>(kFirstQwertyLetter + 2 * (code - kVexaKeyFirst));
    const auto right = static_cast<std::uint16_t>(left + 1);
    KeyRecord leftRecord;
    KeyRecord rightRecord;
    provider_->GetKeyRecord(left, &leftRecord);
    provider_->GetKeyRecord(right, &rightRecord);
    KeyObject* l0 = MakeFace(leftRecord, false);
    KeyObject* l1 = MakeFace(leftRecord, true);
    KeyObject* r0 = MakeFace(rightRecord, false);
    KeyObject* r1 = MakeFace(rightRecord, true);
    key = std::make_unique<SurfaceKey>(host_, code, l0, r0, x0, l1, r1, cell, provider_);
  }
  return static_cast<SurfaceKey*>(Keep(std::move(key)));
}

SurfaceKey* SurfaceView::MakeHalfKey(int cell, int half, std::uint16_t left, std::uint16_t right,
                                     std::uint16_t own) {
  // Within each group of four the order is tap, left, right, down. The down faces stay null in
  // this array, since the symbols do not come from the letter records.
  SurfaceKey::Faces faces{};
  for (const bool shifted : {false, true}) {
    const std::size_t base = shifted ? SurfaceKey::kShifted : 0;
    faces[base + 1] = MakeLetterFace(left, shifted);
    faces[base + 2] = MakeLetterFace(right, shifted);
    faces[base] = MakeLetterFace(own, shifted);
  }
  return static_cast<SurfaceKey*>(Keep(std::make_unique<SurfaceKey>(host_, faces, cell, half, provider_)));
}

const ChildList& SurfaceView::KeySet(KeyLayout layout) const {
  switch (layout) {
    case KeyLayout::kPhonePad:
      return padSet_;
    case KeyLayout::kFullQwerty:
      return qwertySet_;
    default:
      return vexaSet_;
  }
}

// children_ is a copy of the set's pointers, so a changed layout setting shows only after this
// call. The height passed is four rows, the bottom edge of the view.
void SurfaceView::SelectKeySet() {
  children_ = KeySet(LayoutInForce());
  Layout(0, 4 * ConfigStore::Instance()->RowHeight(), 0);
}

// The tap face of ENTER depends on whether there are candidates, so its look can change without a
// press. The size test covers a view without a provider, whose set is empty.
void SurfaceView::RedrawPhonePadEnterKey() {
  if (padSet_.size() > kPhonePadEnterCell) padSet_[kPhonePadEnterCell]->Invalidate();
}

void SurfaceView::Layout(int x, int y, int flag) {
  PanelBase::Layout(x, y, flag);
  // The hidden sets too, so that they are ready when shown.
  for (const auto& key : keys_) key->Layout(x, y, flag);
}

LanguageEngine* SurfaceView::Engine() { return provider_ != nullptr ? provider_->GetEngine() : nullptr; }

bool SurfaceView::IsStrokeSurface() const {
  return provider_ != nullptr && host_->IsStrokeSurfaceName(provider_->GetName());
}

// For characters a, b, c and 0, cells 0, 5 and 10 take the letters and cell 1 gets its own faces
// back. Restoring matters because a slot may still hold a letter of the group shown before.
void SurfaceView::ShowGroupOnLetterSlots(std::uint16_t groupCode, bool shifted, bool redraw) {
  const GroupChars chars = GetGroupKeyChars(groupCode, shifted, provider_, true);
  const GroupChars glyphs = GetGroupKeyChars(groupCode, shifted, provider_, false);
  for (std::size_t i = 0; i < letterSlots_.size(); ++i) {
    SurfaceKey* slot = letterSlots_[i];
    if (slot == nullptr) continue;
    KeyObject* letter = chars[i] != 0 ? CharKeyRegistry::KeyForChar(chars[i], glyphs[i]) : nullptr;
    if (letter != nullptr) {
      slot->SetTapFaces(letter);
    } else {
      slot->RestoreTapFaces();
    }
    if (redraw) slot->Invalidate();
  }
}

void SurfaceView::RestoreLetterSlots(bool redraw) {
  for (SurfaceKey* slot : letterSlots_) {
    if (slot == nullptr) continue;
    slot->RestoreTapFaces();
    if (redraw) slot->Invalidate();
  }
}

// Outside the Phone Pad, without an active engine or on a stroke surface, the slots are left as
// they are, not restored.
void SurfaceView::OnTypedKeysChanged(std::span<KeyObject* const> typedKeys, bool redraw) {
  if (provider_ == nullptr || ConfigStore::Instance()->Settings.PhonePad == 0 || !host_->HasActiveEngine() ||
      IsStrokeSurface()) {
    return;
  }
  // Only the first group key counts; later ones and null entries are passed over.
  const auto group = std::ranges::find_if(
      typedKeys, [](const KeyObject* key) { return key != nullptr && IsGroupCode(key->KeyCode()); });
  if (group == typedKeys.end()) {
    RestoreLetterSlots(redraw);
  } else {
    ShowGroupOnLetterSlots((*group)->KeyCode(), (*group)->IsUpper(), redraw);
  }
}

void SurfaceView::PaintOffscreen(HWND window, HDC dc, RECT clip, const ChildList& keys) {
  // The loop runs over a copy, so a change to the caller's list during a Paint call cannot
  // invalidate it.
  const ChildList copy = keys;
  for (UiElement* key : copy) {
    if (key != nullptr) key->Paint(window, dc, &clip);
  }
}

// The set comes from the settings, not from the animation, so the new layout must be stored before
// the slide ends. The animation is destroyed with the parameter.
void SurfaceView::OnTransitionDone(std::unique_ptr<Animation> /*animation*/) { SelectKeySet(); }

void SurfaceView::PaintPressedKey(HDC dc, const RECT& rect) {
  // With the effect switched off, no key held or the space control held, the overlay gets nothing
  // from this view.
  if (ConfigStore::Instance()->Settings.ButtonPressEffect == 0 || pressed_ == nullptr ||
      IsSpaceControl(pressed_))
    return;
  SurfaceKey* key = AsSurfaceKey(pressed_);
  if (key == nullptr) return;
  DrawSurfaceKey(*key, gestureResult_, rect, false, PressEffectImage(), dc, true);
}

HDC SurfaceView::PressEffectImage() {
  SkinCache& skin = *SkinCache::Instance();
  skin.LoadSizeImages();
  const SizeImage image = ConfigStore::Instance()->Settings.FullQwerty != 0 ? SizeImage::kPressEffect
                                                                            : SizeImage::kOtherPressEffect;
  return skin.SizeImageDC(image, skin.CurrentSizeIndex());
}

LetterTables SurfaceView::CurrentLetterTables() const {
  switch (LayoutInForce()) {
    case KeyLayout::kPhonePad:
      // The Phone Pad has a single table, which serves as both the first and the second.
      return {letterTables_.phonePad, letterTables_.phonePad};
    case KeyLayout::kFullQwerty:
      return {letterTables_.qwerty, letterTables_.qwertySecond};
    default:
      return {letterTables_.vexa, letterTables_.vexaSecond};
  }
}
