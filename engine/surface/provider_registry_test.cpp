/*
 * Tests the registry on a small device tree: SetUp writes one surface folder, one plain file and
 * one empty folder, and the tests ask for them by device path. The registry is a member built for
 * each test, apart from the process's Instance().
 */
#include "engine/surface/provider_registry.h"

#include <gtest/gtest.h>

#include "engine/surface/surface_fixture.h"
#include "platform/testing/device_root_test.h"

namespace {
class ProviderRegistryTest : public DeviceRootTest {
 protected:
  void SetUp() override {
    WriteHostFile("Surfaces/english/surface.data", AsString(CompileSurface("name English\n")));
    WriteHostFile("Surfaces/notes.txt", "");
    std::filesystem::create_directories(Host("Surfaces/empty"));
  }
  // With an empty factory GetEngine gives null without calling it, so these tests need no engine
  // and no dictionaries.
  ProviderRegistry registry_{nullptr};
};
}  // namespace

TEST_F(ProviderRegistryTest, OneProviderPerExactPath) {
  SurfaceProvider* english = registry_.GetOrCreate(u"\\Surfaces\\english");
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(registry_.GetOrCreate(u"\\Surfaces\\english"), english);
  SurfaceProvider* otherSpelling = registry_.GetOrCreate(u"\\Surfaces\\English");
  ASSERT_NE(otherSpelling, nullptr);  // the device finds the folder, the registry keeps paths apart
  EXPECT_NE(otherSpelling, english);
  ASSERT_EQ(registry_.Providers().size(), 2u);
  // Capital E (0x45) sorts before small e (0x65), so the provider made second is listed first.
  EXPECT_EQ(registry_.Providers()[0]->Folder(), u"\\Surfaces\\English");  // path order
}

TEST_F(ProviderRegistryTest, FoldersThatAreNoSurfacesGiveNoProviderUntilTheyBecomeOne) {
  // The empty folder has no description, notes.txt is no directory and gone does not exist: each
  // is refused by a different check in IsSurfaceFolder.
  for (const char16_t* folder : {u"\\Surfaces\\empty", u"\\Surfaces\\notes.txt", u"\\Surfaces\\gone", u""}) {
    EXPECT_EQ(registry_.GetOrCreate(folder), nullptr);
  }
  EXPECT_TRUE(registry_.Providers().empty());
  WriteHostFile("Surfaces/empty/empty.data", "");  // any description file makes it a surface folder
  // The earlier refusal was not remembered. The zero-byte file is enough here because the registry
  // only looks for it; parsing waits for Load.
  EXPECT_NE(registry_.GetOrCreate(u"\\Surfaces\\empty"), nullptr);
}

TEST_F(ProviderRegistryTest, FindEngineNeverCreatesAProvider) {
  EXPECT_EQ(registry_.FindEngine(u"\\Surfaces\\english"), nullptr);
  EXPECT_TRUE(registry_.Providers().empty());
  registry_.GetOrCreate(u"\\Surfaces\\english");
  EXPECT_EQ(registry_.FindEngine(u"\\Surfaces\\english"), nullptr);  // this build's factory makes none
  registry_.DestroyAll();
  EXPECT_TRUE(registry_.Providers().empty());
  EXPECT_NE(registry_.GetOrCreate(u"\\Surfaces\\english"), nullptr);  // usable after DestroyAll
}
