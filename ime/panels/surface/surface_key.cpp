/*
 * Turns a gesture on a key into the key object to send, or into none when the key has done the
 * work itself. FaceForGesture and PeekFace share one decision path, Respond, which tries the
 * stroke sequences first, then the rules of WholeKeyTap for whole keys, then the plain face table;
 * its `act` flag separates sending from asking. The table holds four unshifted faces followed by
 * four shifted ones, and the three constructors fill it in different ways. Letter slots swap their
 * tap entries while a letter is on offer and take them back from a saved pair.
 */
#include "ime/panels/surface/surface_key.h"

#include <algorithm>
#include <initializer_list>

#include "engine/api/surface_provider.h"
#include "ime/core/config/config_store.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/static_keys.h"
#include "ime/panels/surface/face_key.h"
#include "ime/panels/surface/key_cells.h"
#include "ime/panels/surface/surface_drawing.h"
#include "ime/panels/surface/symbol_faces.h"

namespace {

constexpr int kEnterCell = 4;

// The cells of a stroke surface's Phone Pad that send whole strokes, and the cells that show one.
constexpr std::initializer_list<int> kStrokeSequenceCells = {0, 5, 10, 11, 12};

struct StrokeSequence {
  int cell;
  std::vector<std::uint16_t> tap;
  std::vector<std::uint16_t> down;
};

// The table is built on the first call and then shared by the keys. An empty list means that the
// cell has no sequence for that gesture: cell 13 has one for the down slide and none for the tap.
const std::vector<StrokeSequence>& StrokeSequences() {
  static const std::vector<StrokeSequence> sequences = {
      {0, {8194, 8194, 8192}, {}},
      {5, {8191, 8192, 8191}, {}},
      {10, {8195, 8195, 8191}, {8192, 8195, 8191}},
      {11, {8194, 8194, 8191}, {8193, 8191, 8191, 8191, 8195}},
      {12, {8194, 8194, 8195}, {8191, 8192, 8193, 8194}},
      {13, {}, {8194, 8195}},
  };
  return sequences;
}

char16_t FirstChar(const KeyObject* face) {
  if (face == nullptr || face->Label().empty()) return 0;
  return face->Label().front();
}

}  // namespace

GroupChars GetGroupKeyChars(int groupCode, bool shifted, SurfaceProvider* provider, bool characters) {
  GroupChars out{};
  if (provider == nullptr || groupCode < kPhonePadGroupFirst || groupCode > kPhonePadGroupLast) return out;
  // A count above four is cut to the array's size, and positions past the count keep their initial
  // 0: a group of three letters gives three values and a final 0.
  const int count = std::min(provider->GetGroupKeyCount(groupCode), static_cast<int>(out.size()));
  const int variant = shifted ? 1 : 0;
  for (int p = 0; p < count; ++p) {
    KeyRecord record;
    provider->GetGroupKeyRecord(groupCode, p, &record);
    out[static_cast<std::size_t>(p)] = characters ? record.character[variant] : record.glyphIndex[variant];
  }
  return out;
}

int LabelPlacement(const UiElement& key) {
  const int cell = key.Position();
  if (InCells(cell, {0, 5, 10, 11, 12})) return 1;
  if (InCells(cell, {1, 2, 3, 6, 7})) return 0;
  if (InCells(cell, {8, 13})) return 2;
  return 3;
}

SurfaceKey::SurfaceKey(KeyboardHost* host, const Faces& faces, int cell, int half, SurfaceProvider* provider)
    : UiElement(host),
      faces_(faces),
      half_(half),
      kind_(half == 0 || half == 1 ? Kind::kHalf : Kind::kWhole),
      provider_(provider) {
  position_ = cell;
  if (kind_ == Kind::kHalf) {
    // Half keys take their symbol faces in the order they are constructed, so making them in
    // another order moves symbols to other keys. One face serves the down slide in both shift
    // states, entries 3 and 7.
    const bool fullWidth = provider != nullptr && provider->GetEngineType() != kEngineWestern;
    faces_[3] = faces_[kShifted + 3] = Own(NextSymbolFace(fullWidth));
  }
}

SurfaceKey::SurfaceKey(KeyboardHost* host, std::uint16_t code, KeyObject* l0, KeyObject* r0, KeyObject* x0,
                       KeyObject* l1, KeyObject* r1, int cell, SurfaceProvider* provider)
    : UiElement(host), half_(kWholeCell), kind_(Kind::kVexa), provider_(provider) {
  position_ = cell;
  // The tap faces carry the key's own code, not that of a letter. They take the first character of
  // L, or 0 when that face is null or has no label.
  faces_ = {Own(std::make_unique<FaceKey>(code, 0, false, FirstChar(l0), FirstChar(l0))), l0, r0, x0,
            Own(std::make_unique<FaceKey>(code, 0, true, FirstChar(l1), FirstChar(l1))),  l1, r1, x0};
}

SurfaceKey::SurfaceKey(KeyboardHost* host, std::uint16_t code, KeyObject* x, int cell,
                       SurfaceProvider* provider)
    : UiElement(host), half_(0), kind_(Kind::kWhole), provider_(provider) {
  position_ = cell;
  for (const bool shifted : {false, true}) {
    char16_t label = 0;
    if (IsGroupCode(code)) label = NormalizeKeyChar(GetGroupKeyChars(code, shifted, provider, true)[0]);
    const int base = shifted ? kShifted : 0;
    faces_[static_cast<std::size_t>(base)] = Own(std::make_unique<FaceKey>(code, 0, shifted, label, label));
    faces_[static_cast<std::size_t>(base + 3)] = x;
  }
  // Kept because SetTapFaces overwrites both tap entries. The other constructors leave this pair
  // null, so RestoreTapFaces suits only keys made here.
  savedTap_ = {faces_[0], faces_[kShifted]};
}

KeyObject* SurfaceKey::Own(std::unique_ptr<KeyObject> face) {
  // The vector may move its unique_ptrs as it grows, but the faces stay where they are, so the raw
  // pointers in faces_ remain valid.
  ownFaces_.push_back(std::move(face));
  return ownFaces_.back().get();
}

void SurfaceKey::SetTapFaces(KeyObject* face) { faces_[0] = faces_[kShifted] = face; }

void SurfaceKey::RestoreTapFaces() {
  faces_[0] = savedTap_[0];
  faces_[kShifted] = savedTap_[1];
}

bool SurfaceKey::IsStrokeCell() const {
  const int cell = position_;
  // Cells 4 and 9 are the Phone Pad's ENTER and backspace, which keep their ordinary faces on the
  // stroke surface too.
  if (provider_ == nullptr || cell < 0 || cell > 13 || cell == 4 || cell == 9) return false;
  return host_->IsStrokeSurfaceName(provider_->GetName());
}

KeyObject* SurfaceKey::OnAction(int gesture, int /*argument*/) {
  if (gesture < gesture::kTap || gesture > gesture::kDown) return nullptr;
  return FaceForGesture(currentShift_ == 1, gesture);
}

bool SurfaceKey::SendStrokeSequence(bool down, bool act) {
  for (const StrokeSequence& sequence : StrokeSequences()) {
    if (sequence.cell != position_) continue;
    const std::vector<std::uint16_t>& codes = down ? sequence.down : sequence.tap;
    // False makes Respond fall through to the key's ordinary face. With `act` off a sequence still
    // gives true, so PeekFace reports no face for a gesture that would send strokes.
    if (codes.empty()) return false;
    if (act) {
      for (const std::uint16_t code : codes)
        host_->OnKey(&StaticKeys().strokes[code - kStrokeKeyFirst], 0, 1);
    }
    return true;
  }
  return false;
}

KeyObject* SurfaceKey::FaceForGesture(bool shifted, int gesture) { return Respond(shifted, gesture, true); }

KeyObject* SurfaceKey::PeekFace(bool shifted, int gesture) { return Respond(shifted, gesture, false); }

KeyObject* SurfaceKey::Respond(bool shifted, int gesture, bool act) {
  if (IsStrokeCell()) {
    switch (gesture) {
      case gesture::kTap:
      case gesture::kUp:
        if (InCells(position_, kStrokeSequenceCells) && SendStrokeSequence(false, act)) return nullptr;
        break;
      case gesture::kLeft:
      case gesture::kUpLeft:
      case gesture::kRight:
      case gesture::kUpRight:
        // Without this return a sideways slide on these cells would count as a tap further down,
        // as it does on other whole keys.
        if (InCells(position_, kStrokeSequenceCells) || InCells(position_, {8, 13})) return nullptr;
        break;
      case gesture::kDown:
        if (position_ >= 10 && position_ <= 13 && SendStrokeSequence(true, act)) return nullptr;
        break;
      default:
        break;
    }
  }
  const int base = shifted ? kShifted : 0;
  const auto face = [&](int index) { return faces_[static_cast<std::size_t>(base + index)]; };
  // A whole key has no slide faces: a sideways slide is a tap that wandered, and obeys the same
  // rules (the Phone Pad ENTER, empty and picked letter slots).
  const bool whole = kind_ == Kind::kWhole;
  switch (gesture) {
    case gesture::kTap:
    case gesture::kUp:
      return whole ? WholeKeyTap(shifted, act) : face(0);
    case gesture::kLeft:
    case gesture::kUpLeft:
      return whole ? WholeKeyTap(shifted, act) : face(1);
    case gesture::kRight:
    case gesture::kUpRight:
      return whole ? WholeKeyTap(shifted, act) : face(2);
    case gesture::kDown:
      return face(3);
    default:
      return nullptr;
  }
}

KeyObject* SurfaceKey::WholeKeyTap(bool shifted, bool act) {
  // The Phone Pad ENTER under a shown toolbar only opens the candidate list, and does nothing
  // when there is no list.
  if (position_ == kEnterCell && ConfigStore::Instance()->Settings.ToolbarHidden == 0 &&
      !host_->HasCandidates()) {
    return nullptr;
  }
  KeyObject* face = faces_[shifted ? kShifted : 0];
  if (face == nullptr) return nullptr;
  const std::uint16_t code = face->KeyCode();
  if (code >= kLetterKeyFirst && code < kPhonePadGroupFirst) return nullptr;  // an empty letter slot
  if (IsGroupCode(code)) return face;
  if (host_->IsStrokeSurfaceName(provider_ != nullptr ? provider_->GetName() : u"") ||
      !host_->HasActiveEngine()) {
    return face;
  }
  // A letter on offer goes to the host as a replacement for a typed key, so there is no face left
  // to send. With `act` off the answer is also none, which keeps PeekFace in step with
  // FaceForGesture.
  if (InCells(position_, kLetterSlotCells) && face->IsCharacter()) {
    if (act) host_->ReplaceFirstLetterKey(face);
    return nullptr;
  }
  return face;
}

void SurfaceKey::Layout(int /*x*/, int /*y*/, int redraw) {
  const ConfigStore& config = *ConfigStore::Instance();
  RECT cell;
  GridCellRect(&cell, position_);
  OffsetRect(&cell, 0, config.RowHeight());
  // The kind decides here and not half_, which is also 0 for a whole key made from a code.
  if (kind_ == Kind::kHalf) KeepHalf(cell, half_);
  if (ConfigStore::IsLandscape()) OffsetRect(&cell, config.LandscapeOffset(), 0);
  SetRect(cell.left, cell.top, cell.right, cell.bottom, redraw != 0);
}

void SurfaceKey::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  DrawSurfaceKey(*this, gesture::kTap, rect_, IsPressed(), nullptr, dc, false);
}

SurfaceKey* AsSurfaceKey(UiElement* element) { return dynamic_cast<SurfaceKey*>(element); }
