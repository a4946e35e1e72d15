#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/locks/locks.h"

// Each thread enters twice, leaves once and then updates the counter in two steps: the update is
// only safe when the section stays held until the last leave.
TEST(CriticalSection, NestedEntriesKeepOtherThreadsOutUntilTheLastLeave) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int round = 0; round < kRounds; ++round) {
        EnterCriticalSection(&section);
        EnterCriticalSection(&section);
        LeaveCriticalSection(&section);
        const int seen = counter;
        std::this_thread::yield();
        counter = seen + 1;
        LeaveCriticalSection(&section);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, kThreads * kRounds);
  DeleteCriticalSection(&section);
}
