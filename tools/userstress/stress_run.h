#pragma once
// The parts of one stress run: a scratch device holding the English and Simplified Chinese
// surfaces of the built device (without user files), worker processes that store words through the
// engine DLL and report each one stored, and the check that finds every reported word.

#include <set>
#include <string>

struct StressOptions {
  int processes = 4;
  double seconds = 10;
  int killsPerSecond = 5;
};

struct StoredWords {
  std::set<std::u16string> english;
  std::set<std::u16string> chinese;
};

struct StressFigures {
  std::size_t englishStored = 0;
  std::size_t chineseStored = 0;
  int kills = 0;
  int crashes = 0;  // workers that died of anything but the kills, or lost a dictionary (a fault)
  std::size_t englishLost = 0;
  std::size_t chineseLost = 0;
};

// Copies the surfaces the run needs from the built device at source into a new folder, which
// becomes this process's device root. Empty on failure.
std::string MakeScratchDevice(const std::string& source);

// Runs the workers for the options' time, killing one at random now and then and starting another
// in its place; returns every word a worker reported stored.
StoredWords RunWorkers(const StressOptions& options, StressFigures& figures);

// Opens the surfaces afresh and counts the reported words that are not user words.
void CheckStoredWords(const StoredWords& words, StressFigures& figures);
