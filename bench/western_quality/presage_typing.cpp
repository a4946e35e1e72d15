/*
 * Replays a list of words through presage and counts the key presses with and without its
 * predictions. The session owns the text typed so far and presage reads it back through a
 * callback, so the counting loop steers a prediction just by rewriting that text before asking. A
 * word is first looked for before any key when its sentence already has a word, then after
 * successive letters, and at last goes whole into the text. Built without presage, the same
 * function gives no result.
 */
#include "bench/western_quality/presage_typing.h"

#include <cctype>

#include "platform/text/utf16.h"

#ifdef SKARLUND_WITH_PRESAGE
#include <presage.h>

namespace {

struct Stream {
  std::string past;
};

// The pointer leads into the live string, so it holds only until the text next changes.
const char* PastStream(void* stream) { return static_cast<Stream*>(stream)->past.c_str(); }
const char* FutureStream(void*) { return ""; }

// Units from 0x80 up pass unchanged: "ÉL" becomes "Él".
std::string Lower(std::u16string_view word) {
  std::u16string lower(word);
  // presage's models are lower-cased; the comparison grants it any case.
  for (char16_t& c : lower) c = static_cast<char16_t>(c < 0x80 ? std::tolower(c) : c);
  return Utf16ToUtf8(lower);
}

class PresageSession {
 public:
  PresageSession(const std::string& language, std::size_t visible) {
    if (presage_new(PastStream, &stream_, FutureStream, nullptr, &presage_) != PRESAGE_OK) return;
    const std::string database = "/usr/share/presage/database_" + language + ".db";
    presage_config_set(presage_, "Presage.Predictors.DefaultSmoothedNgramPredictor.DBFILENAME",
                       database.c_str());
    presage_config_set(presage_, "Presage.PredictorRegistry.PREDICTORS", "DefaultSmoothedNgramPredictor");
    presage_config_set(presage_, "Presage.Selector.SUGGESTIONS", std::to_string(visible).c_str());
  }
  ~PresageSession() {
    if (presage_ != nullptr) presage_free(presage_);
  }
  // presage holds the address of stream_, so a copied session would read the other's text and free
  // the same handle twice.
  PresageSession(const PresageSession&) = delete;
  PresageSession& operator=(const PresageSession&) = delete;

  bool Opened() const { return presage_ != nullptr; }
  std::string& Past() { return stream_.past; }
  bool Shows(const std::string& lowerWord, std::size_t visible) {
    char** predictions = nullptr;
    if (presage_predict(presage_, &predictions) != PRESAGE_OK || predictions == nullptr) return false;
    bool shown = false;
    for (std::size_t i = 0; i < visible && predictions[i] != nullptr; ++i) {
      shown = shown || Lower(Utf8ToUtf16(predictions[i])) == lowerWord;
    }
    presage_free_string_array(predictions);
    return shown;
  }

 private:
  Stream stream_;
  presage_t presage_ = nullptr;
};

}  // namespace

std::optional<KeystrokeSavings> PresageSavings(const std::vector<std::u16string>& words,
                                               const std::string& language, std::size_t visible) {
  PresageSession presage(language, visible);
  if (!presage.Opened()) return std::nullopt;
  KeystrokeSavings savings;
  bool inSentence = false;
  for (const std::u16string& word : words) {
    if (word.empty()) {
      presage.Past() += ". ";
      inSentence = false;
      continue;
    }
    const std::size_t without = word.size() + 1;
    std::size_t with = without;
    const std::string lower = Lower(word);
    const std::string before = presage.Past();
    if (inSentence) ++savings.withContext;
    if (inSentence && presage.Shows(lower, visible)) {
      with = 1;
      ++savings.predictedBeforeTyping;
    } else {
      // Stops before the last letter, since the whole word and a tap cost as much as the word and
      // a space. For "hello", 6 presses unaided, a hit after "he" sets 3 and ends the loop.
      for (std::size_t typed = 1; typed <= word.size() && typed + 1 < with; ++typed) {
        // Rebuilt from the text before the word, so that prefixes don't pile up.
        presage.Past() = before + Utf16ToUtf8(word.substr(0, typed));
        if (presage.Shows(lower, visible)) {
          with = typed + 1;
          if (typed < word.size()) ++savings.chosenEarly;
        }
      }
    }
    // However the word was chosen, the next one sees it complete.
    presage.Past() = before + Utf16ToUtf8(word) + " ";
    ++savings.words;
    savings.pressesWithout += without;
    savings.pressesWith += with;
    inSentence = true;
  }
  return savings;
}

#else

std::optional<KeystrokeSavings> PresageSavings(const std::vector<std::u16string>&, const std::string&,
                                               std::size_t) {
  return std::nullopt;
}

#endif
