#pragma once
// A pinyin engine that turns typed letters into Chinese text, one key at a time, as the peers'
// benchmark drives it: ours through the engine DLL, and the Debian pinyin engines that are
// installed, each behind this one interface.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/probe/pinyin_test_set.h"

// Whole sentence: what the engine offers first once all letters are typed. Tap-first: the first
// candidate taken, as a tap does, until every letter is converted (ours with the whole-sentence
// option off; the peers offer their sentence first, so there the two differ only where the first
// candidate takes part of the letters).
enum class ConversionMode { kWholeSentence, kTapFirst };

class PinyinConverter {
 public:
  virtual ~PinyinConverter() = default;
  virtual std::string Name() const = 0;
  // Types the letters one by one (each key's time goes to score) and returns the conversion of
  // the mode, or an empty text; nothing when the engine has no such mode here.
  virtual std::optional<std::u16string> Convert(const std::string& pinyin, ConversionMode mode,
                                                ConversionScore& score) = 0;
};

// Each is null when its engine is absent (not built in, or its data not installed).
// The letter tables are the probe's (FullQwertyLayout), with or without mistyping correction.
std::unique_ptr<PinyinConverter> MakeSkarlundConverter(bool mistypingCorrection);
std::unique_ptr<PinyinConverter> MakeRimeConverter(const std::string& userFolder);
std::unique_ptr<PinyinConverter> MakeGooglePinyinConverter();
std::unique_ptr<PinyinConverter> MakeSunpinyinConverter();
std::unique_ptr<PinyinConverter> MakeLibimeConverter();

// Milliseconds since start.
double MillisecondsSince(const std::chrono::steady_clock::time_point& start);
