/*
 * Sends letters to a librime session as key events and reads the first menu candidate after each
 * one. Whole-sentence mode returns the candidate seen after the last key, while tap-first goes on
 * selecting until the engine commits. The factory sets up the library on its first successful pass
 * and opens a new session per converter, which the converter destroys.
 */
#include "bench/chinese_conversion/pinyin_converter.h"

#if SKARLUND_HAVE_RIME
#include <rime_api.h>

#include <filesystem>

#include "platform/text/utf16.h"

namespace {

// librime with its Simplified luna pinyin schema, its user data in a folder of the build tree.
// The library is set up once a run: it cannot be set up again after it was finalized.
class RimeConverter final : public PinyinConverter {
 public:
  RimeConverter(RimeApi* api, RimeSessionId session) : api_(api), session_(session) {}
  ~RimeConverter() override { api_->destroy_session(session_); }
  std::string Name() const override { return "librime luna_pinyin_simp"; }
  std::optional<std::u16string> Convert(const std::string& pinyin, ConversionMode mode,
                                        ConversionScore& score) override {
    std::u16string first;
    for (const char letter : pinyin) {
      const auto start = std::chrono::steady_clock::now();
      api_->process_key(session_, letter, 0);
      // RIME_STRUCT zeroes the struct and fills in its size, which librime needs to tell which
      // fields the caller knows.
      RIME_STRUCT(RimeContext, context);
      if (api_->get_context(session_, &context)) {
        // Copied to UTF-16 before free_context releases the candidate strings.
        first = context.menu.num_candidates > 0 ? Utf8ToUtf16(context.menu.candidates[0].text) : u"";
        api_->free_context(&context);
      }
      score.AddKey(MillisecondsSince(start));
    }
    if (mode == ConversionMode::kTapFirst) first = TakeFirstUntilCommitted();
    // Whole-sentence mode commits nothing, so its letters would otherwise still be there when the
    // next line is typed.
    api_->clear_composition(session_);
    return first;
  }

 private:
  // The first candidate chosen until the whole input is chosen, when the engine commits it.
  std::u16string TakeFirstUntilCommitted() {
    // The commit is asked for before each selection: if one choice takes everything, round 0 finds
    // none and selects, and round 1 returns the text. The inclusive bound lets the commit after
    // choice 64 be read too.
    for (std::size_t choice = 0; choice <= kMaxChoices; ++choice) {
      RIME_STRUCT(RimeCommit, commit);
      if (api_->get_commit(session_, &commit)) {
        const std::u16string text = commit.text ? Utf8ToUtf16(commit.text) : u"";
        api_->free_commit(&commit);
        return text;
      }
      if (!api_->select_candidate(session_, 0)) break;
    }
    return u"";
  }
  static constexpr std::size_t kMaxChoices = 64;

  RimeApi* api_;
  RimeSessionId session_;
};

}  // namespace

std::unique_ptr<PinyinConverter> MakeRimeConverter(const std::string& userFolder) {
  static const std::string shared = "/usr/share/rime-data";
  if (!std::filesystem::exists(shared + "/build/luna_pinyin_simp.schema.yaml")) return nullptr;
  std::filesystem::create_directories(userFolder);
  // Doubles as the mark that setup was done, so later calls keep the first folder whatever they
  // pass. It is static because the traits hold a bare pointer to its characters.
  static std::string user;
  RimeApi* api = rime_get_api();
  if (user.empty()) {
    user = userFolder;
    RIME_STRUCT(RimeTraits, traits);
    traits.shared_data_dir = shared.c_str();
    traits.user_data_dir = user.c_str();
    traits.distribution_name = "skarlund bench";
    traits.distribution_code_name = "skarlund-bench";
    traits.distribution_version = "1";
    traits.app_name = "rime.skarlund-bench";
    traits.min_log_level = 3;
    api->setup(&traits);
    api->initialize(&traits);
    // Maintenance runs on a thread of its own; waiting for it keeps that work out of the timed
    // keys.
    if (api->start_maintenance(False)) api->join_maintenance_thread();
  }
  const RimeSessionId session = api->create_session();
  if (!session) return nullptr;
  if (!api->select_schema(session, "luna_pinyin_simp")) {
    // No converter owns the session yet, so it is released by hand.
    api->destroy_session(session);
    return nullptr;
  }
  return std::make_unique<RimeConverter>(api, session);
}

#else

std::unique_ptr<PinyinConverter> MakeRimeConverter(const std::string&) { return nullptr; }

#endif
