/*
 * Lets a test type into a real controller and read back both what the application would receive
 * and what the engine was asked and taught. TypingTest owns the device, panel, engine and keys,
 * wires them together in its constructor and shuts the controller down in its destructor. Type()
 * sends letters through OnKey; the engine answers from its dictionary and the panel turns what is
 * sent into text lines. Tests set the engine's public fields and the settings before they type, as
 * both are consulted while keys are handled.
 */
#pragma once
// For tests of typing: a controller with its panels in a test device, an input panel that writes
// down what the application receives, and an engine that answers typed letters from a word list.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ime/core/config/settings_key.h"
#include "ime/keyboard/keyboard_controller.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/keys/letter_key.h"
#include "ime/core/words/fake_language_engine.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "platform/com/bstr.h"
#include "platform/com/input_method.h"
#include "platform/registry/registry.h"

// Each event as one line: "text" for a string, "vk/keyState/shiftState/character" in hex for a
// key event.
class RecordingInputPanel final : public IIMCallback {
 public:
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The count is fixed because the fixture owns the panel as a member; Release must not delete it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT SetImInfo(IMINFO*) override { return S_OK; }
  HRESULT SendVirtualKey(BYTE, DWORD) override { return S_OK; }
  HRESULT SendCharEvents(UINT virtualKey, UINT keyState, UINT count, UINT* shiftStates,
                         UINT* characters) override {
    char line[64];
    // Numbers are in hex without leading zeros, so expectations must be written the same way. Just
    // the first shift state and character are read, which is why the count is expected to be 1.
    std::snprintf(line, sizeof line, "%X/%X/%X/%X", virtualKey, keyState, *shiftStates, *characters);
    EXPECT_EQ(count, 1u);
    events.push_back(std::u16string(line, line + std::char_traits<char>::length(line)));
    return S_OK;
  }
  HRESULT SendString(BSTR text, DWORD length) override {
    // A length that differs from the BSTR's own fails the running test, even if the text itself
    // looks right.
    EXPECT_EQ(SysStringLen(text), length);
    events.emplace_back(u"\"" + std::u16string(text, length) + u"\"");
    return S_OK;
  }
  // Empties the list as it returns it, so each call yields the events since the last one.
  std::vector<std::u16string> Take() { return std::exchange(events, {}); }

  std::vector<std::u16string> events;
};

// Follows the strings of typed text and committed words in the expected event lists.
inline const std::u16string kShiftEvent = u"10/10080/10080/0";

// Answers the letters typed so far with the words of `dictionary` that start with them, in the
// order given, priority 5 unless `priorities` says otherwise; records what it is taught.
class WordListEngine : public FakeLanguageEngine {
 public:
  explicit WordListEngine(bool western = true) : FakeLanguageEngine(western) {}

  std::vector<std::u16string> dictionary;
  // Priorities other than 5.
  std::map<std::u16string, int> priorities;
  // Followers by the word committed last, compared exactly, including case.
  std::map<std::u16string, std::vector<std::u16string>> nextWords;
  // Makes each query throw after it has been recorded, so failed queries still count.
  bool failQueries = false;
  bool knowsEveryWord = true;
  std::vector<std::u16string> learned;
  std::vector<std::u16string> added;
  std::vector<std::vector<KeyInput>> queries;
  // One entry per query, in step with `queries`: how many leading keys the user has fixed by
  // choosing a reading.
  std::vector<int> fixedKeyCounts;

  std::vector<Candidate>* GetCandidates(const std::vector<KeyInput>& keys, const std::vector<KeyInput>&, bool,
                                        bool, int, LetterTable, LetterTable, RecentWords*, bool, bool,
                                        int chosenSpellingKeys, std::u16string*) override {
    queries.push_back(keys);
    fixedKeyCounts.push_back(chosenSpellingKeys);
    if (failQueries) throw std::runtime_error("engine fault");
    std::u16string typed;
    for (const KeyInput& key : keys) typed += static_cast<char16_t>(key.Code());
    // The caller gets a pointer to this one list, so every query that gets this far, and every
    // successful look-up of next words, replaces what earlier pointers show.
    result_.clear();
    for (const std::u16string& word : dictionary) {
      // Only a Western engine filters by prefix. Otherwise the whole dictionary is returned, since
      // Latin keys are no prefix of Chinese words.
      if (!word.starts_with(typed) && IsWestern()) continue;
      const auto priority = priorities.find(word);
      // The reading is cut to the first two typed letters, so "nihao" gives "ni".
      result_.emplace_back(word.c_str(), typed.substr(0, 2),
                           priority == priorities.end() ? 5 : priority->second, 0, 0);
    }
    return &result_;
  }
  std::vector<Candidate>* GetAssociatedCandidates(const std::vector<KeyInput>&, bool,
                                                  RecentWords* recent) override {
    char16_t last[kWordBufferUnits] = {};
    // Null, not an empty list, when there is no recent word or it has no followers.
    if (!recent || recent->Last(last) == 0) return nullptr;
    const auto found = nextWords.find(last);
    if (found == nextWords.end()) return nullptr;
    result_.clear();
    for (const std::u16string& word : found->second) result_.emplace_back(word.c_str(), 5);
    return &result_;
  }
  bool IsKnownWord(const char16_t*, int, bool) override { return knowsEveryWord; }
  void LearnWord(const char16_t* word, int, const std::u16string&) override { learned.emplace_back(word); }
  int AddUserWord(const char16_t* word, int, int level, const std::u16string&) override {
    EXPECT_EQ(level, 4);
    added.emplace_back(word);
    return 1;
  }

 private:
  std::vector<Candidate> result_;
};

class TypingTest : public ::testing::Test {
 protected:
  // Settings outlive a single test, so they are reset here, before Init. The test engine is set
  // after Init, and messages posted meanwhile are handled before the first key.
  TypingTest() {
    HKEY key;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    Settings() = HeldSettings{};
    engine_.dictionary = {u"hello", u"help", u"world"};
    controller_.Init({device_.Window(), &panel_, nullptr});
    controller_.SetEngineForTesting(&engine_);
    DispatchPendingMessages();
  }
  // Runs before the members are destroyed, so the panel, the device and the typed keys still exist
  // while the controller shuts down.
  ~TypingTest() override { controller_.Shutdown(); }

  static HeldSettings& Settings() { return KeyboardTestDevice::Config().Settings; }

  // A letter key as the surfaces make it: the character is its code.
  KeyObject* Letter(char16_t c) {
    // The controller's key lists hold plain pointers, so every key made is kept until the test
    // ends.
    letters_.push_back(std::make_unique<LetterKey>(c, std::u16string(1, c), kCharacterKeyFlags));
    return letters_.back().get();
  }
  void Type(std::u16string_view text) {
    for (char16_t c : text) controller_.OnKey(Letter(c), 0, 0);
  }
  // What SPACE would commit now.
  std::u16string DefaultWord() { return controller_.Bar()->DefaultWord().value_or(u"-"); }
  std::vector<std::u16string> CandidateWords() {
    std::vector<std::u16string> words;
    // No list at all and an empty list both come out as no words.
    if (auto* list = controller_.Composition().currentCandidates) {
      for (const Candidate& candidate : *list) words.emplace_back(candidate.word.View());
    }
    return words;
  }

  // The controller is declared after the device, panel and engine it points to, so it is destroyed
  // before them.
  KeyboardTestDevice device_{1};
  RecordingInputPanel panel_;
  WordListEngine engine_;
  KeyboardController controller_;
  std::vector<std::unique_ptr<LetterKey>> letters_;
};
