/*
 * Runs a line through the engine with ConvertLine, which types the keys and times them itself, and
 * passes those times on to the score. The factory opens a surface session, finds the Chinese
 * provider and its engine, and builds the letter layout from both. The clock helper shared by the
 * other converters is also defined here, outside any library condition.
 */
#include "bench/chinese_conversion/pinyin_converter.h"
#include "platform/paths/device_path.h"
#include "platform/text/utf16.h"
#include "tools/probe/chinese_conversion.h"
#include "tools/probe/letter_tables.h"
#include "tools/probe/surface_session.h"

namespace {

// The Simplified Chinese engine of the build's device tree, opened as the input method opens it;
// the first candidate is taken until the line is typed, with the whole sentence on or off.
class SkarlundConverter final : public PinyinConverter {
 public:
  SkarlundConverter(std::unique_ptr<SurfaceSession> session, LanguageEngine& engine, LetterLayout layout)
      : session_(std::move(session)), engine_(engine), layout_(std::move(layout)) {}
  std::string Name() const override { return "skarlund"; }
  std::optional<std::u16string> Convert(const std::string& pinyin, ConversionMode mode,
                                        ConversionScore& score) override {
    // Set on every call, so the mode of an earlier line does not carry over.
    engine_.SetOptions(mode == ConversionMode::kWholeSentence ? kWholeSentenceOption : 0);
    const LineConversion line = ConvertLine(pinyin, engine_, layout_);
    for (const double ms : line.msPerKey) score.AddKey(ms);
    return line.text;
  }

 private:
  // Kept because engine_ was reached through it and must not outlive it.
  std::unique_ptr<SurfaceSession> session_;
  LanguageEngine& engine_;
  LetterLayout layout_;
};

}  // namespace

double MillisecondsSince(const std::chrono::steady_clock::time_point& start) {
  // A double count keeps fractions: 1500 microseconds give 1.5.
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
  // Moving the pointer leaves the session object in place, so the engine reference stays valid.
  return std::make_unique<SkarlundConverter>(std::move(session), *engine, std::move(layout));
}
