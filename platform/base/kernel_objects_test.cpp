/*
 * Covers the handle table from registration to closing, with a probe object that reports its own
 * destruction through a flag.
 */
#include "platform/base/kernel_objects.h"

#include <gtest/gtest.h>

namespace {
struct Probe : KernelObject {
  explicit Probe(bool& destroyed) : destroyed_(destroyed) {}
  ~Probe() override { destroyed_ = true; }
  bool& destroyed_;
};
struct Other : KernelObject {};
}  // namespace

TEST(KernelObjects, HandleLivesUntilClosedAndIsThenInvalid) {
  bool destroyed = false;
  HANDLE handle = RegisterKernelObject(std::make_shared<Probe>(destroyed));
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  EXPECT_NE(LookupKernelObjectAs<Probe>(handle), nullptr);
  // The handle is open, but the cast to the wrong type yields null, and the helper reports that as
  // an invalid handle.
  EXPECT_EQ(LookupKernelObjectAs<Other>(handle), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  EXPECT_TRUE(CloseHandle(handle));
  // The pointers returned by the lookups are gone by now, so the table held the last reference.
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(LookupKernelObject(handle), nullptr);
  EXPECT_FALSE(CloseHandle(handle));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(KernelObjects, ForgedHandlesAreRejected) {
  // 0x12345 is odd, so the table, which counts in fours, never issues it.
  for (HANDLE forged : {HANDLE(nullptr), INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x12345)}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(CloseHandle(forged));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
}
