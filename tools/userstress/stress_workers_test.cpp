#include <gtest/gtest.h>

#include <filesystem>

#include "tools/userstress/stress_run.h"

namespace {

namespace fs = std::filesystem;

// A worker whose Chinese engine can't open its user dictionary stores no Chinese word and reports
// none, so no word is lost: only counting it as a fault shows that it ran without its words.
TEST(StressWorkers, AWorkerThatLostItsUserDictionaryIsAFault) {
  const std::string scratch = MakeScratchDevice(SKARLUND_BUILD_DEVICE_ROOT);
  ASSERT_FALSE(scratch.empty());
  // A folder where the file should be: it exists, and can't be opened as a dictionary.
  fs::create_directories(fs::path(scratch) / "Program Files/Skarlund/Surfaces/chinese/chs_user_dic.bin/x");
  StressFigures figures;
  const StoredWords words = RunWorkers({.processes = 2, .seconds = 1, .killsPerSecond = 0}, figures);
  EXPECT_GT(figures.crashes, 0);
  EXPECT_TRUE(words.chinese.empty());
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
}

}  // namespace
