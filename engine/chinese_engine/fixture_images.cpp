/*
 * Reads a whole image as raw bytes from the directory compiled in as CHINESE_FIXTURE_DIR, afresh
 * on each call; binary mode prevents newline translation.
 */
#include "engine/chinese_engine/fixture_images.h"

#include <fstream>
#include <sstream>

namespace {

std::string ReadImage(const char* name) {
  std::ifstream in(std::string(CHINESE_FIXTURE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

std::string SimplifiedFixtureImage() { return ReadImage("simplified.img"); }
std::string TraditionalFixtureImage() { return ReadImage("traditional.img"); }
