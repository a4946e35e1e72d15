#pragma once
// What a user meets in a chs.img, counted: its entries, characters of the other script, a word
// stored twice under one reading, words stored under several readings, and the first five
// characters a syllable typed in full offers, each checked against the commonest of the source.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/chsbuild/chs_model.h"
#include "tools/chsbuild/script_sets.h"

// The syllables whose first characters the report shows.
extern const std::vector<std::string> kReportedSyllables;

struct SyllableTop {
  std::string syllable;
  std::vector<std::u16string> first;  // at most five, as the collectors order a full syllable's characters
  bool commonestFirst = false;        // the source's heaviest character of the syllable leads
};

struct ChsReport {
  std::size_t entries = 0;
  std::size_t otherScriptCharacters = 0;  // distinct characters
  std::size_t repeatedUnderOneReading = 0;
  std::size_t severalReadings = 0;
  std::vector<SyllableTop> syllables;
};

ChsReport ReportChsImage(std::vector<std::uint8_t>& image, const ChsModel& model, const ScriptSets* script);
std::string FormatChsReport(const ChsReport& report);
