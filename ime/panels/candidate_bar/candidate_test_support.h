/*
 * Places a real CandidateBar between a test device and a mock host. Pointer helpers call the bar's
 * handlers directly, timers fired by the device go back to the bar, and what the bar sends through
 * OnKey lands in sent_ and labels_ until a test clears them. The host looks the engine up through
 * engine_ at each call, so a test may set or null it, but the items read some answers only when
 * Show builds them.
 */
#pragma once
// For tests of the candidate bar and its items: a test device, a mock host that records the keys
// sent, and an engine whose words, priorities, variants and completions a test sets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ime/core/config/settings_key.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/keys/key_object.h"
#include "ime/core/words/fake_language_engine.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "platform/registry/registry.h"
#include "platform/services/recording_host_services.h"

class WordEngine : public FakeLanguageEngine {
 public:
  using FakeLanguageEngine::FakeLanguageEngine;

  // Known words (in the dictionary's coding) with their priorities.
  std::map<std::u16string, int> known;
  std::set<std::u16string> userWords;
  std::vector<std::u16string> deleted;
  // The variant every mode answers, followed by the mode's number; empty: no variant.
  std::u16string variant;
  std::vector<std::u16string> completions;
  bool hasVariants = false;

  bool IsKnownWord(const char16_t* word, int, bool) override { return known.contains(word); }
  int GetWordPriority(const char16_t* word, int) override {
    const auto found = known.find(word);
    return found == known.end() ? 255 : found->second;
  }
  bool IsUserWord(const Candidate& candidate) override {
    return userWords.contains(std::u16string(candidate.word.View()));
  }
  // Records the request and reports success; userWords is left alone, so IsUserWord answers the
  // same after a removal.
  bool DeleteUserWord(const Candidate& candidate) override {
    deleted.emplace_back(candidate.word.View());
    return true;
  }
  char16_t* GetWordVariant1(const char16_t*, int) override { return Variant(u"1"); }
  char16_t* GetWordVariant2(const char16_t*, int) override { return Variant(u"2"); }
  char16_t* GetWordVariant3(const char16_t*, int) override { return Variant(u"3"); }
  bool HasWordVariants(const char16_t*) override { return hasVariants; }
  // Adds to what the list already holds, each word with priority 5; the result is false when there
  // is nothing to add.
  bool GetCompletions(const char16_t*, std::vector<Candidate>* out) override {
    for (const std::u16string& word : completions) out->emplace_back(word.c_str(), 5);
    return !completions.empty();
  }

 private:
  // Hands out a new[] buffer that the caller gives back through FreeBuffer. "variant" with mode
  // "2" takes 9 units, the zeroed last one being the terminator.
  char16_t* Variant(std::u16string_view mode) {
    if (variant.empty()) return nullptr;
    const std::u16string text = variant + std::u16string(mode);
    auto* buffer = new char16_t[text.size() + 1]{};
    std::copy(text.begin(), text.end(), buffer);
    return buffer;
  }
};

class CandidateBarTest : public ::testing::Test {
 protected:
  explicit CandidateBarTest(int unit = 1) : device_(unit) {
    HKEY key;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    using ::testing::_;
    using ::testing::Return;
    ON_CALL(host_, Window()).WillByDefault(Return(device_.Window()));
    // A lambda, not Return(engine_), which would fix the null pointer of this moment for the whole
    // test.
    ON_CALL(host_, ActiveEngine()).WillByDefault([this] { return engine_; });
    // The array's address goes out, so a flag the item raises shows up in oneShot_ itself.
    ON_CALL(host_, OneShotFlags()).WillByDefault(Return(oneShot_));
    // Code and label are copied during the call, because the key may be a local of the caller, as
    // in CandidateItem::OnItemChosen.
    ON_CALL(host_, OnKey(_, _, _)).WillByDefault([this](KeyObject* key, int, int) {
      sent_.push_back(key->KeyCode());
      labels_.emplace_back(key->Label());
    });
    device_.onTimer = [this](HWND window, UINT id) { bar_->OnTimer(window, id); };
    device_.Clock().Advance(1000);
    bar_ = std::make_unique<CandidateBar>(&host_);
  }

  // Priority 5 is above the layout's limit of 3 for deferring short Western words, so such words
  // keep the order given here.
  static std::vector<Candidate> Words(std::initializer_list<const char16_t*> words,
                                      std::uint8_t priority = 5) {
    std::vector<Candidate> candidates;
    for (const char16_t* word : words) candidates.emplace_back(word, priority);
    return candidates;
  }
  void Show(const std::vector<Candidate>& candidates, const char16_t* typed, int typedIsDefault = 0,
            int listMode = 0, int noDefault = 0) {
    bar_->SetCandidates(candidates, typed, static_cast<int>(std::u16string_view(typed).size()), typed, 0,
                        typedIsDefault, 0, listMode, noDefault, 0);
  }
  std::vector<std::u16string> ItemTexts() const {
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < bar_->ItemCount(); ++i) {
      const CandidateItem* item = bar_->Item(i);
      texts.emplace_back(item->IsOthers() ? u"Others" : item->Text());
    }
    return texts;
  }
  static POINT CentreOf(UiElement& element) {
    RECT rect;
    element.GetRect(&rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  // Item 0 is the typed word, so the first candidate is at 1. The point holds only until the bar
  // is laid out again.
  POINT CentreOfItem(std::size_t index) { return CentreOf(*const_cast<CandidateItem*>(bar_->Item(index))); }

  void Down(POINT p) { bar_->OnPointerDown(device_.Window(), p.x, p.y); }
  void Move(POINT p) { bar_->OnPointerMove(device_.Window(), p.x, p.y); }
  void Up(POINT p) { bar_->OnPointerUp(device_.Window(), p.x, p.y); }
  void Tap(POINT p) {
    Down(p);
    Up(p);
  }
  // A press from `from` to `to`, released there.
  void Slide(POINT from, POINT to) {
    Down(from);
    Move(to);
    Up(to);
  }

  // Members are destroyed in reverse order, so bar_, declared last, goes while the host and the
  // device still exist.
  KeyboardTestDevice device_;
  RecordingHostServices services_;
  ::testing::NiceMock<MockKeyboardHost> host_;
  WordEngine* engine_ = nullptr;
  int oneShot_[2] = {};
  std::vector<std::uint16_t> sent_;
  std::vector<std::u16string> labels_;
  std::unique_ptr<CandidateBar> bar_;
};
