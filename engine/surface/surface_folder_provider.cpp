/*
 * Serves a surface's keys, character conversions and engine from the description that Load reads.
 * Load first drops the previous engine and maps, then reads the folder's file and builds the
 * character maps (Western surfaces only), the Phone Pad table and the engine. The table points at
 * records inside the stored description, so the two must be replaced together. Unload keeps the
 * description, name and table, so key queries still answer afterwards and GetEngine can make a new
 * engine.
 */
#include "engine/surface/surface_folder_provider.h"

#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/api/key_input.h"
#include "engine/api/word_limits.h"
#include "engine/surface/surface_file_reader.h"

namespace {
// The words that name a language in a surface's name, by language number, in the order searched.
constexpr std::u16string_view kLanguageWords[] = {u"English", u"\u4E2D\u6587", u"French",
                                                  u"German",  u"Italian",      u"Dutch",
                                                  u"Russian", u"Spanish",      u"Swedish"};
// Also the place of Italian in the list above, so only the return value of GetLanguageId tells an
// unknown language from Italian.
constexpr int kUnknownLanguage = 4;

// A null record writes an empty one, so after an invalid code or index the caller does not keep
// the values of an earlier query.
void CopyRecord(const KeyRecord* record, KeyRecord* out) {
  if (out == nullptr) return;
  *out = record != nullptr ? *record : KeyRecord{};
}
}  // namespace

SurfaceFolderProvider::SurfaceFolderProvider(std::u16string folder, EngineFactory factory)
    : folder_(std::move(folder)), factory_(std::move(factory)) {}

SurfaceFolderProvider::~SurfaceFolderProvider() = default;

int SurfaceFolderProvider::Load() {
  // Runs even if the read below then fails: a failed reload leaves the provider unloaded, with the
  // last good description and name still in place.
  Unload();
  std::optional<SurfaceFile> file = ReadFolderDescription(folder_);
  if (!file) return 0;
  name_ = std::move(file->name);
  description_ = std::move(file->description);
  if (IsWestern()) BuildCharMaps();
  // Must follow the move into description_, because the table stores the addresses of its records.
  BuildGroupTable();
  // Comes last because the factory receives this provider, whose maps and groups are then ready to
  // be queried. A null engine does not fail the load.
  GetEngine();
  loaded_ = true;
  return 1;
}

void SurfaceFolderProvider::Unload() {
  // An engine made on demand while the provider was not loaded goes too.
  engine_.reset();
  // The maps are filled only by Load, so a provider that is not loaded has none to clear.
  if (!loaded_) return;
  lowerCaseMap_.clear();
  upperCaseMap_.clear();
  encodeMap_.clear();
  decodeMap_.clear();
  loaded_ = false;
}

void SurfaceFolderProvider::BuildCharMaps() {
  // emplace never replaces: the first entry for a character wins.
  for (const CharMapEntry& entry : description_->charMap) {
    encodeMap_.emplace(entry.from, entry.to);
    // A non-zero caseFlag makes alt the lower-case form, so the character counts as a capital;
    // zero makes alt the upper-case form.
    decodeMap_.emplace(entry.to, entry.from);
    (entry.caseFlag != 0 ? lowerCaseMap_ : upperCaseMap_).emplace(entry.from, entry.alt);
  }
}

void SurfaceFolderProvider::BuildGroupTable() {
  groupTable_ = {};
  for (const KeyRecord& record : description_->keys) {
    if (record.group < 1 || record.group > kGroups || record.position < 1 ||
        record.position > kGroupPositions) {
      continue;
    }
    // Groups and positions count from 1 in the file: group 7, position 4 goes to [6][3]. If two
    // records claim one place, the later wins.
    groupTable_[record.group - 1][record.position - 1] = &record;
  }
}

std::uint32_t SurfaceFolderProvider::GetPopupFlag() { return description_ ? description_->popupFlag : 0; }

std::uint32_t SurfaceFolderProvider::GetEngineType() { return description_ ? description_->engineType : 0; }

void SurfaceFolderProvider::GetKeyRecord(int code, KeyRecord* out) {
  const bool valid = description_ && code >= kQwertyLetterFirst && code <= kQwertyLetterLast;
  CopyRecord(valid ? &description_->keys[code - kQwertyLetterFirst] : nullptr, out);
}

void SurfaceFolderProvider::GetExtraKeyRecord(int index, KeyRecord* out) {
  // The extra keys follow the letter keys in the same sequence, so index 0 is the record at
  // kLetterKeyRecords.
  const bool valid = description_ && index >= 0 && index < static_cast<int>(kExtraKeyRecords);
  CopyRecord(valid ? &description_->keys[kLetterKeyRecords + index] : nullptr, out);
}

const std::array<const KeyRecord*, SurfaceFolderProvider::kGroupPositions>* SurfaceFolderProvider::Group(
    int code) const {
  // This is the only bound on the index below, so the range of codes must not span more than
  // kGroups.
  if (code < kPhonePadGroupFirst || code > kPhonePadGroupLast) return nullptr;
  return &groupTable_[code - kPhonePadGroupFirst];
}

int SurfaceFolderProvider::GetGroupKeyCount(int code) {
  const auto* group = Group(code);
  if (group == nullptr) return 0;
  // Counts up to the first gap: with positions 1, 2 and 4 filled the result is 2, and
  // GetGroupKeyRecord then refuses index 3.
  int count = 0;
  while (count < kGroupPositions && (*group)[count] != nullptr) ++count;
  return count;
}

void SurfaceFolderProvider::GetGroupKeyRecord(int code, int index, KeyRecord* out) {
  // A code that is no group has a count of 0, so valid also keeps the null from Group from being
  // dereferenced.
  const bool valid = index >= 0 && index < GetGroupKeyCount(code);
  CopyRecord(valid ? (*Group(code))[index] : nullptr, out);
}

LanguageEngine* SurfaceFolderProvider::GetEngine() {
  // Before the first good Load there is no description, and the result is null without calling the
  // factory.
  if (engine_ == nullptr && description_ && factory_) {
    try {
      engine_ = factory_(description_->engineType, folder_, *this);
    } catch (const std::runtime_error&) {
      // An engine that cannot open its dictionaries is tried again at the next call.
    }
  }
  return engine_.get();
}

const char16_t* SurfaceFolderProvider::GetName() { return name_.c_str(); }

void SurfaceFolderProvider::AppendKeyOutput(char16_t c, std::vector<char16_t>* out) {
  // IsWestern also makes sure that a description exists before it is read below.
  if (!IsWestern() || out == nullptr) return;
  for (const KeyOutputEntry& entry : description_->keyOutputs) {
    if (entry.character == c) {
      out->insert(out->end(), entry.further.begin(), entry.further.end());
      return;
    }
  }
}

char16_t SurfaceFolderProvider::Lookup(const CharMap& map, char16_t c) {
  const auto found = map.find(c);
  // A character without an entry stands for itself.
  return found != map.end() ? found->second : c;
}

// The maps are only built for a Western surface, so every conversion of another is the identity.
bool SurfaceFolderProvider::IsCapital(char16_t c) { return lowerCaseMap_.contains(c); }
char16_t SurfaceFolderProvider::ToUpperChar(char16_t c) { return Lookup(upperCaseMap_, c); }
char16_t SurfaceFolderProvider::ToLowerChar(char16_t c) { return Lookup(lowerCaseMap_, c); }
char16_t SurfaceFolderProvider::UpperCodedChar(char16_t c) { return EncodeChar(ToUpperChar(DecodeChar(c))); }
// The case maps hold uncoded characters, so a coded one is decoded first and encoded again. If
// U+0152 is coded 0x8C and its lower case U+0153 is coded 0x9C, then 0x8C gives 0x9C.
char16_t SurfaceFolderProvider::LowerCodedChar(char16_t c) { return EncodeChar(ToLowerChar(DecodeChar(c))); }
char16_t SurfaceFolderProvider::EncodeChar(char16_t c) { return Lookup(encodeMap_, c); }
char16_t SurfaceFolderProvider::DecodeChar(char16_t c) { return Lookup(decodeMap_, c); }

template <typename Convert>
void SurfaceFolderProvider::ConvertString(char16_t* text, Convert convert) {
  if (text == nullptr) return;
  for (std::size_t i = 0; i < kMaxWordUnits && text[i] != 0; ++i) {
    text[i] = convert(text[i]);
    // The loop's own test would look at the next unit, so it would run on past a terminator that
    // the conversion has just written.
    if (text[i] == 0) return;
  }
}

bool SurfaceFolderProvider::LowerString(char16_t* text) {
  bool lowered = false;
  ConvertString(text, [&](char16_t c) {
    // A capital is a character with a lower-case entry, so the result tells whether the text held
    // one, not merely whether it is lower case now.
    if (!IsCapital(c)) return c;
    lowered = true;
    return ToLowerChar(c);
  });
  return lowered;
}

void SurfaceFolderProvider::UpperString(char16_t* text) {
  ConvertString(text, [&](char16_t c) { return ToUpperChar(c); });
}
void SurfaceFolderProvider::EncodeString(char16_t* text) {
  ConvertString(text, [&](char16_t c) { return EncodeChar(c); });
}
void SurfaceFolderProvider::DecodeString(char16_t* text) {
  ConvertString(text, [&](char16_t c) { return DecodeChar(c); });
}

bool SurfaceFolderProvider::GetLanguageId(int* out) {
  if (out != nullptr) *out = kUnknownLanguage;
  // The order of the list decides, not the order in the name: "French English" gives 0. The search
  // is case-sensitive and also matches inside longer words.
  for (int language = 0; language < static_cast<int>(std::size(kLanguageWords)); ++language) {
    if (name_.find(kLanguageWords[language]) != std::u16string::npos) {
      if (out != nullptr) *out = language;
      return true;
    }
  }
  return false;
}
