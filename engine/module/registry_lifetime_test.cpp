#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/surface/provider_registry.h"

namespace {

// A program that uses the registry without going through the DLL's load (a benchmark, a tool)
// must still end cleanly: the engines close their dictionary files while the registry goes, so
// the table of open files has to outlive it.
TEST(ProviderRegistryLifetime, AProcessThatLoadedAChineseSurfaceExitsCleanly) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SurfaceProvider* chinese =
        ProviderRegistry::Instance().GetOrCreate(u"\\Program Files\\Skarlund\\Surfaces\\chinese");
    if (!chinese || chinese->Load() != 1 || !chinese->GetEngine()) ::_exit(3);
    std::exit(0);  // runs the static destructors
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
