/*
 * Replays a text word by word against presage and counts the key presses its predictions would
 * save. A session object owns the presage handle and the text typed so far, which presage reads
 * back through a callback each time it predicts. The measuring loop therefore sets that text first
 * and asks for predictions second. Finished sentences go back to the session, which teaches them
 * only in the learning setup. Without SKARLUND_WITH_PRESAGE the same function returns nothing.
 */
#include "bench/western_quality/presage_typing.h"

#include <cctype>
#include <filesystem>

#include "platform/text/utf16.h"

#ifdef SKARLUND_WITH_PRESAGE
#include <presage.h>

namespace {

struct Stream {
  std::string past;
};

// The pointer holds only until `past` next changes, so the text must not be altered while presage
// is reading it.
const char* PastStream(void* stream) { return static_cast<Stream*>(stream)->past.c_str(); }
const char* FutureStream(void*) { return ""; }

// Only ASCII is folded, since std::tolower is undefined for values beyond unsigned char; an
// accented capital stays as it is on both sides of the comparison.
std::string Lower(std::u16string_view word) {
  std::u16string lower(word);
  // presage's models are lower-cased; the comparison grants it any case.
  for (char16_t& c : lower) c = static_cast<char16_t>(c < 0x80 ? std::tolower(c) : c);
  return Utf16ToUtf8(lower);
}

constexpr char kPresageData[] = "/usr/share/presage/";

class PresageSession {
 public:
  PresageSession(const std::string& language, std::size_t visible, PresageSetup setup) {
    if (presage_new(PastStream, &stream_, FutureStream, nullptr, &presage_) != PRESAGE_OK) return;
    const std::string database = kPresageData + ("database_" + language + ".db");
    Set("Presage.Predictors.DefaultSmoothedNgramPredictor.DBFILENAME", database);
    Set("Presage.Selector.SUGGESTIONS", std::to_string(visible));
    if (setup == PresageSetup::kStatic) {
      Set("Presage.PredictorRegistry.PREDICTORS", "DefaultSmoothedNgramPredictor");
      Set("Presage.ContextTracker.ONLINE_LEARNING", "no");
      return;
    }
    // The default setup's predictors, the user's model in a file of this run's own.
    userModel_ = std::filesystem::temp_directory_path() / ("skarlund-presage-" + language + ".db");
    // A file left by an earlier run would bring its learned words into this one.
    std::filesystem::remove(userModel_);
    std::string predictors =
        "DefaultSmoothedNgramPredictor UserSmoothedNgramPredictor DefaultRecencyPredictor";
    const std::string abbreviations = kPresageData + ("abbreviations_" + language + ".txt");
    if (std::filesystem::exists(abbreviations)) {
      predictors = "DefaultAbbreviationExpansionPredictor " + predictors;
      Set("Presage.Predictors.DefaultAbbreviationExpansionPredictor.ABBREVIATIONS", abbreviations);
    }
    Set("Presage.PredictorRegistry.PREDICTORS", predictors);
    Set("Presage.Predictors.UserSmoothedNgramPredictor.DBFILENAME", userModel_.string());
    // Learning online from a text typed back and forth (each word's beginnings, then the word)
    // trips an assertion of presage's n-gram predictor; each finished sentence is taught instead.
    Set("Presage.ContextTracker.ONLINE_LEARNING", "no");
  }
  ~PresageSession() {
    // presage is released before the model file it was pointed at is deleted.
    if (presage_ != nullptr) presage_free(presage_);
    if (!userModel_.empty()) std::filesystem::remove(userModel_);
  }
  // presage holds the address of `stream_`, so a copy would share the handle and free it twice.
  PresageSession(const PresageSession&) = delete;
  PresageSession& operator=(const PresageSession&) = delete;

  bool Opened() const { return presage_ != nullptr; }
  // Teaches the learning setup a finished sentence; the static setup learns nothing.
  void Learn(const std::string& sentence) {
    if (!userModel_.empty() && !sentence.empty()) presage_learn(presage_, sentence.c_str());
  }
  std::string& Past() { return stream_.past; }
  // `lowerWord` must already have passed through Lower, as each prediction does here. The array
  // ends with a null and may hold fewer than `visible` entries; a failed prediction counts as not
  // shown.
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
  void Set(const char* variable, const std::string& value) {
    presage_config_set(presage_, variable, value.c_str());
  }

  Stream stream_;
  presage_t presage_ = nullptr;
  // Empty in the static setup, which is how Learn and the destructor tell the two setups apart.
  std::filesystem::path userModel_;
};

}  // namespace

std::optional<KeystrokeSavings> PresageSavings(const std::vector<std::u16string>& words,
                                               const std::string& language, std::size_t visible,
                                               PresageSetup setup) {
  PresageSession presage(language, visible, setup);
  // An empty word list still gets this far, so a call with no words tells whether presage opens.
  if (!presage.Opened()) return std::nullopt;
  KeystrokeSavings savings;
  bool inSentence = false;
  std::string sentence;
  for (const std::u16string& word : words) {
    if (word.empty()) {
      presage.Past() += ". ";
      presage.Learn(sentence);
      sentence.clear();
      inSentence = false;
      continue;
    }
    sentence += Utf16ToUtf8(word) + " ";
    // Every character and the space after it: 6 for "house".
    const std::size_t without = word.size() + 1;
    std::size_t with = without;
    const std::string lower = Lower(word);
    const std::string before = presage.Past();
    if (inSentence) ++savings.withContext;
    if (inSentence && presage.Shows(lower, visible)) {
      with = 1;
      ++savings.predictedBeforeTyping;
    } else {
      // The first hit lowers `with` and so ends the loop: "house" shown after "ho" gives 2 + 1 = 3
      // presses instead of 6.
      for (std::size_t typed = 1; typed <= word.size() && typed + 1 < with; ++typed) {
        presage.Past() = before + Utf16ToUtf8(word.substr(0, typed));
        if (presage.Shows(lower, visible)) {
          with = typed + 1;
          if (typed < word.size()) ++savings.chosenEarly;
        }
      }
    }
    // Built from `before`, because the trials above left only a beginning of the word in the past.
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
                                               std::size_t, PresageSetup) {
  return std::nullopt;
}

#endif
