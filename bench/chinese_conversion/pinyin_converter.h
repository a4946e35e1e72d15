#pragma once
// A pinyin engine that turns typed letters into Chinese text, one key at a time, as the peers'
// benchmark drives it: ours through the engine DLL, and the Debian pinyin engines that are
// installed, each behind this one interface.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tools/probe/pinyin_test_set.h"

class PinyinConverter {
 public:
  virtual ~PinyinConverter() = default;
  virtual std::string Name() const = 0;
  // Types the letters one by one (each key's time goes to score) and returns what the engine
  // offers first once all are typed (ours: the first candidates taken until the line is typed),
  // or an empty text.
  virtual std::u16string Convert(const std::string& pinyin, ConversionScore& score) = 0;
};

// Each is null when its engine is absent (not built in, or its data not installed).
// The letter tables are the probe's (FullQwertyLayout), with or without mistyping correction;
// whole sentence off is tap-first: the first candidate taken until the line is typed.
std::unique_ptr<PinyinConverter> MakeSkarlundConverter(bool mistypingCorrection, bool wholeSentence);
std::unique_ptr<PinyinConverter> MakeRimeConverter(const std::string& userFolder);
std::unique_ptr<PinyinConverter> MakeGooglePinyinConverter();
std::unique_ptr<PinyinConverter> MakeSunpinyinConverter();

// Milliseconds since start.
double MillisecondsSince(const std::chrono::steady_clock::time_point& start);
