/*
 * Runs SurfaceProviderManager over a Surfaces folder that the fixture prepares with the build's
 * engine DLL and the tests fill with surface folders. Constructing a manager picks the folders
 * that get a provider, and Purge then loads them and decides which stay. The tests that expect
 * surfaces call Purge before they look at the list. Between them they pin down the scan's order
 * and limit, how indexes shift after a drop, and how far names are compared.
 */
#include "ime/core/providers/surface_provider_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/api/surface_provider.h"
#include "engine/surface/surface_fixture.h"
#include "platform/testing/device_root_test.h"

namespace {

const std::filesystem::path kBuildSurfaces =
    std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / "Program Files/Skarlund/Surfaces";
constexpr char16_t kSurfaces[] = u"\\Surfaces\\";

// A device whose Surfaces folder holds a copy of the build's engine DLL and surface folders
// made with the surface compiler.
class SurfaceProviderManagerTest : public DeviceRootTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Host("Surfaces"));
    // The providers come out of this DLL, so without the copy a manager stays empty even when
    // surface folders exist.
    std::filesystem::copy_file(kBuildSurfaces / "Lorimbe.dll", Host("Surfaces/Lorimbe.dll"));
  }
  // A surface without an engine, so that it loads from its description alone.
  void AddSurface(const std::string& folder, const std::string& name) {
    WriteHostFile("Surfaces/" + folder + "/surface.data",
                  AsString(CompileSurface("name " + name + "\nengine 3\n")));
  }
  static std::vector<std::u16string> Names(const SurfaceProviderManager& manager) {
    std::vector<std::u16string> names;
    for (SurfaceProvider* provider : manager.Providers()) names.emplace_back(provider->GetName());
    return names;
  }
};

// Six folders, a to f, are made, one more than kMaxProviders, so "Sf" must be missing from the
// result.
TEST_F(SurfaceProviderManagerTest, TakesTheFirstFiveSurfaceFoldersInSearchOrder) {
  for (char folder = 'a'; folder <= 'f'; ++folder)
    AddSurface(std::string(1, folder), std::string("S") + folder);
  SurfaceProviderManager manager(kSurfaces);
  manager.Purge();
  EXPECT_EQ(Names(manager), (std::vector<std::u16string>{u"Sa", u"Sb", u"Sc", u"Sd", u"Se"}));
}

// The file b.txt is stepped over and the scan goes on to c. The folder d has no surface.data and
// ends the scan, so e is never reached although its surface is valid.
TEST_F(SurfaceProviderManagerTest, AFolderWithoutDescriptionEndsTheScanButAFileDoesNot) {
  AddSurface("a", "First");
  WriteHostFile("Surfaces/b.txt", "not a folder");
  AddSurface("c", "Second");
  std::filesystem::create_directories(Host("Surfaces/d"));
  AddSurface("e", "Hidden");
  SurfaceProviderManager manager(kSurfaces);
  manager.Purge();
  EXPECT_EQ(Names(manager), (std::vector<std::u16string>{u"First", u"Second"}));
}

// Purge is not called here, so a count of 0 shows that the constructor itself adds no provider in
// any of the three cases.
TEST_F(SurfaceProviderManagerTest, NoEngineDllOrNoFolderGivesNoSurfaces) {
  AddSurface("a", "First");
  std::filesystem::remove(Host("Surfaces/Lorimbe.dll"));
  EXPECT_EQ(SurfaceProviderManager(kSurfaces).Count(), 0);
  EXPECT_EQ(SurfaceProviderManager(u"").Count(), 0);
  EXPECT_EQ(SurfaceProviderManager(u"\\Missing\\").Count(), 0);
}

TEST_F(SurfaceProviderManagerTest, ASurfaceThatFailsToLoadIsDroppedAndTheOthersMoveDown) {
  AddSurface("a", "First");
  AddSurface("b", "Second");
  AddSurface("c", "Third");
  SurfaceProviderManager manager(kSurfaces);
  manager.Purge();
  manager.UnloadAll();
  // The description goes only after UnloadAll, so the second Purge has to read it again and fails
  // for b alone. "Third" then moves from index 2 to 1, and At(2) is past the end.
  std::filesystem::remove(Host("Surfaces/b/surface.data"));
  manager.Purge();
  EXPECT_EQ(Names(manager), (std::vector<std::u16string>{u"First", u"Third"}));
  EXPECT_EQ(manager.FindProviderByName(u"Second"), -1);
  EXPECT_EQ(manager.FindProviderByName(u"Third"), 1);
  EXPECT_EQ(manager.At(2), nullptr);
  EXPECT_EQ(manager.At(-1), nullptr);
}

TEST_F(SurfaceProviderManagerTest, NamesMatchOverTheirFirst35Units) {
  const std::string stem(35, 'x');
  AddSurface("a", "Short");
  AddSurface("b", stem + "one");
  SurfaceProviderManager manager(kSurfaces);
  manager.Purge();
  // The stored name has 38 units and the one searched for 40, but they agree over the first 35.
  // With only 34 units the names already differ at the 35th, and "Shor" shows that a shorter
  // prefix is no match.
  EXPECT_EQ(manager.FindProviderByName(std::u16string(35, u'x') + u"other"), 1);
  EXPECT_EQ(manager.FindProviderByName(std::u16string(34, u'x')), -1);
  EXPECT_EQ(manager.FindProviderByName(u"Shor"), -1);
  EXPECT_EQ(manager.FindProviderByName(u"Short"), 0);
}

TEST_F(SurfaceProviderManagerTest, LoadsTheShippedEnglishSurface) {
  std::filesystem::copy(kBuildSurfaces / "english", Host("Surfaces/english"),
                        std::filesystem::copy_options::recursive);
  SurfaceProviderManager manager(kSurfaces);
  manager.Purge();
  ASSERT_EQ(manager.Count(), 1);
  EXPECT_EQ(std::u16string(manager.At(0)->GetName()), u"English");
  EXPECT_EQ(manager.At(0)->GetEngineType(), kEngineWestern);
}

}  // namespace
