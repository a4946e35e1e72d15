#include "engine/chinese_engine/fixture_images.h"

#include "engine/chinese/chinese_test_fixture.h"

namespace {
std::string AsString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
}  // namespace

std::string SimplifiedFixtureImage() { return AsString(BuildFixtureImage(kSimplifiedTable)); }
std::string TraditionalFixtureImage() { return AsString(BuildFixtureImage(kTraditionalTable)); }
