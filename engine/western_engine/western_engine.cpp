/*
 * Connects the engine interface to one surface's dictionaries and letter rules. Construction loads
 * the image and the user word list; variant and completion requests then look words up in that
 * dictionary, while letter and string conversions go straight to the provider. Words for these
 * lookups first pass through KeyWithin, which checks their length and makes an 8-bit key without
 * changing case. Variant texts are buffers the caller gives back through FreeBuffer, whereas
 * completions are appended to the caller's own vector.
 */
#include "engine/western_engine/western_engine.h"

#include <algorithm>

#include "engine/core/text_conversion.h"
#include "engine/western/user_words.h"
#include "engine/western_engine/word_arguments.h"
#include "engine/western_search/candidate_makers.h"

namespace {

// The variant operations answer only for words of these lengths, completions for a wider range.
constexpr std::size_t kMinVariantUnits = 2;
constexpr std::size_t kMaxVariantUnits = 20;
constexpr std::size_t kMinCompletionUnits = 2;
constexpr std::size_t kMaxCompletionUnits = 30;

constexpr std::uint8_t kVariantMode1 = 1;
constexpr std::uint8_t kVariantMode2 = 2;
constexpr std::uint8_t kVariantMode3 = 3;

// The 8-bit word of an argument within the given length range, as given (no lower-casing).
std::optional<std::string> KeyWithin(const char16_t* word, std::size_t minUnits, std::size_t maxUnits) {
  const std::optional<std::u16string_view> text = WordArgument(word);
  if (!text || text->size() < minUnits || text->size() > maxUnits) return std::nullopt;
  return DictionaryText(*text);
}

}  // namespace

WesternEngine::WesternEngine(std::u16string folder, SurfaceProvider& provider, PeerEngineSource peers)
    : folder_(std::move(folder)), provider_(provider), peers_(std::move(peers)) {
  // The paths are built from folder_ because the folder parameter has already been moved from. The
  // peers are not asked here, only stored for later queries.
  dictionary_.LoadDictionaries(ImagePathOf(folder_), UserListPathOf(folder_), provider_);
}

void WesternEngine::ReleaseCandidate(Candidate* candidate) {
  if (candidate != nullptr) candidate->Release();
}

void WesternEngine::SetOptions(unsigned /*flags*/) {}
void WesternEngine::Reserved16() {}

// Answers null when the word is outside 2 to 20 units, cannot be made into a key, or has no
// variant for this mode. Otherwise the caller owns the returned text.
char16_t* WesternEngine::Variant(const char16_t* word, std::uint8_t mode) const {
  const std::optional<std::string> key = KeyWithin(word, kMinVariantUnits, kMaxVariantUnits);
  if (!key) return nullptr;
  const std::string_view variant = dictionary_.GetVariant(*key, mode);
  if (variant.empty()) return nullptr;
  const std::u16string wide = WidenText(variant);
  // This must stay a new[] allocation, since FreeBuffer uses delete[]; the extra unit holds the
  // terminating zero.
  char16_t* text = new char16_t[wide.size() + 1];
  std::copy(wide.begin(), wide.end(), text);
  text[wide.size()] = u'\0';
  return text;
}

char16_t* WesternEngine::GetWordVariant2(const char16_t* word, int) { return Variant(word, kVariantMode2); }
char16_t* WesternEngine::GetWordVariant1(const char16_t* word, int) { return Variant(word, kVariantMode1); }
char16_t* WesternEngine::GetWordVariant3(const char16_t* word, int) { return Variant(word, kVariantMode3); }

bool WesternEngine::GetCompletions(const char16_t* word, std::vector<Candidate>* completions) {
  if (completions == nullptr) return false;
  const std::optional<std::string> key = KeyWithin(word, kMinCompletionUnits, kMaxCompletionUnits);
  if (key) {
    const std::optional<WordNode> node = dictionary_.FindNode(*key);
    const std::optional<TaggedBlock> variants = node ? node->VariantBlock() : std::nullopt;
    if (variants) {
      for (const TaggedText& entry : *variants) PlainMaker(entry.text, 0, *completions);
    }
  }
  // The vector is never cleared here, so entries the caller left in it make the answer true even
  // if this word added none.
  return !completions->empty();
}

// Accepts 1 to kMaxWordUnits units, a different range from GetCompletions with its 2 to 30, so
// true here does not promise that completions will be delivered.
bool WesternEngine::HasWordVariants(const char16_t* word) {
  const std::optional<std::string> key = KeyWithin(word, 1, kMaxWordUnits);
  if (!key) return false;
  const std::optional<WordNode> node = dictionary_.FindNode(*key);
  return node && node->VariantBlock().has_value();
}

void WesternEngine::FreeBuffer(char16_t* text) { delete[] text; }

bool WesternEngine::IsCapital(char16_t c) { return provider_.IsCapital(c); }
char16_t WesternEngine::ToUpperChar(char16_t c) { return provider_.ToUpperChar(c); }
char16_t WesternEngine::ToLowerChar(char16_t c) { return provider_.ToLowerChar(c); }
char16_t WesternEngine::UpperCodedChar(char16_t c) { return provider_.UpperCodedChar(c); }
char16_t WesternEngine::LowerCodedChar(char16_t c) { return provider_.LowerCodedChar(c); }
char16_t WesternEngine::EncodeChar(char16_t c) { return provider_.EncodeChar(c); }
char16_t WesternEngine::DecodeChar(char16_t c) { return provider_.DecodeChar(c); }
bool WesternEngine::LowerString(char16_t* text) { return provider_.LowerString(text); }
void WesternEngine::UpperString(char16_t* text) { provider_.UpperString(text); }
void WesternEngine::EncodeString(char16_t* text) { provider_.EncodeString(text); }
void WesternEngine::DecodeString(char16_t* text) { provider_.DecodeString(text); }

bool WesternEngine::IsChinese() { return false; }
// LoadedWesternPeers picks engines by this answer, so it is what makes this engine available to
// others as a peer.
bool WesternEngine::IsWestern() { return true; }
