/*
 * Queries the Chinese engine after each letter with all the keys typed so far, and takes the front
 * candidate of the last query. The factory opens a session, finds the surface's engine and builds
 * the layout, giving null if the session or engine is missing. The converter holds the session as
 * long as it uses the engine reached through it. The timing helper shared by the other converters
 * also lives here, outside any build switch.
 */
#include "bench/chinese_conversion/pinyin_converter.h"
#include "platform/paths/device_path.h"
#include "platform/text/utf16.h"
#include "tools/probe/letter_tables.h"
#include "tools/probe/surface_session.h"
#include "tools/probe/word_typing.h"

namespace {

constexpr unsigned kWholeSentenceOption = 1u << 4;

// The Simplified Chinese engine of the build's device tree, opened as the input method opens it.
class SkarlundConverter final : public PinyinConverter {
 public:
  SkarlundConverter(std::unique_ptr<SurfaceSession> session, LanguageEngine& engine, LetterLayout layout)
      : session_(std::move(session)), engine_(engine), layout_(std::move(layout)) {
    engine_.SetOptions(kWholeSentenceOption);
  }
  std::string Name() const override { return "skarlund"; }
  std::u16string Convert(const std::string& pinyin, ConversionScore& score) override {
    std::vector<KeyInput> keys;
    std::vector<std::u16string> candidates;
    for (const char letter : pinyin) {
      const std::optional<KeyInput> key = KeyFor(layout_, engine_, static_cast<char16_t>(letter));
      // A letter without a key on the layout is dropped: it makes no query and is not counted in
      // the score.
      if (!key) continue;
      keys.push_back(*key);
      const auto start = std::chrono::steady_clock::now();
      // Nothing is ever added to recent_, so no sentence gets an earlier one as context.
      candidates = CandidatesFor(engine_, layout_, keys, recent_, false);
      score.AddKey(MillisecondsSince(start));
    }
    return candidates.empty() ? u"" : candidates.front();
  }

 private:
  std::unique_ptr<SurfaceSession> session_;
  LanguageEngine& engine_;
  LetterLayout layout_;
  CommittedWords recent_;
};

}  // namespace

// The result keeps fractions: 1,500 microseconds give 1.5.
double MillisecondsSince(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<PinyinConverter> MakeSkarlundConverter(bool mistypingCorrection) {
  SetDeviceRoot(SKARLUND_BUILD_DEVICE_ROOT);
  std::string error;
  std::unique_ptr<SurfaceSession> session = SurfaceSession::Open(&error);
  if (!session) return nullptr;
  SurfaceProvider* provider = session->Find(u"chinese");
  LanguageEngine* engine = provider ? provider->GetEngine() : nullptr;
  if (!engine) return nullptr;
  LetterLayout layout = FullQwertyLayout(*provider, *engine, mistypingCorrection);
  // Moving the pointer leaves the session object in place, so the engine reference stays good.
  return std::make_unique<SkarlundConverter>(std::move(session), *engine, std::move(layout));
}
