/*
 * Checks tick wrapping, alarm order and waiting on the virtual clock, then a timed wait on the
 * real one. The fixture installs its virtual clock for the whole process, so GetTickCount, Sleep
 * and the alarms all see the same time.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/real_clock.h"
#include "platform/clock/virtual_clock.h"

namespace {

class ClockTest : public testing::Test {
 protected:
  void SetUp() override { InstallClock(clock_); }
  // The installed clock outlives a test, so real time is put back for whatever runs next.
  void TearDown() override { InstallClock(std::make_shared<RealClock>()); }
  // Starts 0x100 ms before the 32-bit tick wraps.
  std::shared_ptr<VirtualClock> clock_ = std::make_shared<VirtualClock>(0xFFFFFF00u);
};

// Rings every `period` ms from `first`, recording the moments it rang at.
class PeriodicAlarm : public ClockAlarm {
 public:
  PeriodicAlarm(const char* name, std::uint64_t first, std::uint64_t period, std::vector<std::string>& log)
      : name_(name), due_(first), period_(period), log_(log) {
    RegisterClockAlarm(this);
  }
  ~PeriodicAlarm() override { UnregisterClockAlarm(this); }
  std::optional<std::uint64_t> NextDue() override { return due_; }
  void Ring() override {
    // Logged relative to the fixture's start, so the expected entries read as small offsets.
    log_.push_back(name_ + "@" + std::to_string(CurrentClock()->Now() - 0xFFFFFF00u));
    // Must move past the current time: Advance repeats until no alarm is due by its target, so an
    // unchanged moment would keep it looping.
    due_ += period_;
  }

 private:
  std::string name_;
  std::uint64_t due_, period_;
  std::vector<std::string>& log_;
};

}  // namespace

TEST_F(ClockTest, TickCountWrapsAtThirtyTwoBits) {
  EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
  const DWORD before = GetTickCount();
  Sleep(0x110);
  // 0xFFFFFF00 + 0x110 is 0x100000010, whose low 32 bits are 0x10.
  EXPECT_EQ(GetTickCount(), 0x10u);
  EXPECT_EQ(GetTickCount() - before, 0x110u);  // differences stay right across the wrap
  EXPECT_EQ(clock_->Now(), 0x100000010u);
}

TEST_F(ClockTest, AdvanceRingsEveryDueAlarmInOrderOfItsMoments) {
  std::vector<std::string> log;
  const std::uint64_t start = clock_->Now();
  PeriodicAlarm fast("fast", start + 20, 20, log);
  PeriodicAlarm slow("slow", start + 50, 50, log);
  clock_->Advance(100);
  // At 100 both alarms are due, and they ring in the order they were registered.
  EXPECT_EQ(log, (std::vector<std::string>{"fast@20", "fast@40", "slow@50", "fast@60", "fast@80", "fast@100",
                                           "slow@100"}));
  EXPECT_EQ(clock_->Now(), start + 100);
  log.clear();
  clock_->Advance(19);  // the next ring (120) is beyond the jump
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(clock_->Now(), start + 119);
}

TEST_F(ClockTest, IdleWaitSkipsToTheDeadline) {
  std::mutex mutex;
  std::condition_variable wake;
  std::unique_lock lock(mutex);
  const std::uint64_t start = clock_->Now();
  // Nobody notifies `wake`; the virtual clock moves its own time to the deadline and returns.
  clock_->Wait(lock, wake, start + 30000);
  EXPECT_EQ(clock_->Now(), start + 30000);
  clock_->Wait(lock, wake, start);  // a past deadline never turns time back
  EXPECT_EQ(clock_->Now(), start + 30000);
}

TEST(RealClock, WaitEndsAtTheDeadline) {
  RealClock clock;
  std::mutex mutex;
  std::condition_variable wake;
  std::unique_lock lock(mutex);
  // The loop below repeats the wait because it may return early.
  const std::uint64_t deadline = clock.Now() + 5;
  while (clock.Now() < deadline) clock.Wait(lock, wake, deadline);
  EXPECT_GE(clock.Now(), deadline);
}
