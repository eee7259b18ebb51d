/*
 * Runs a stopwatch on a clock moved by hand and checks its elapsed time, callbacks and text forms.
 * Elapsed time is the clock reading less the start and the time subtracted by resumes; callbacks
 * fire from update.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"
#include "utils/TimeCounter.h"

using moravels::TimeCounter;

namespace {
struct Stopwatch : ::testing::Test {
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
  // Takes an absolute time and advances by the difference, so times should be given in rising
  // order.
  void at(std::int64_t ms) { clock->advance(ms - clock->now()); }
};
}  // namespace

// From 1000 to 10000 is 9 s. The pause at 4000 takes off 5 s and leaves 4; a second pause at 6000
// replaces the first, leaving 6. Resuming twice takes off 5 and 5.5 s, giving -1.5.
TEST_F(Stopwatch, PauseAndResumeArithmetic) {
  struct Step {
    char op;  // p pause, r resume
    std::int64_t at;
  };
  struct Case {
    std::vector<Step> steps;
    double seconds;
  } cases[] = {
      {{{'p', 4000}, {'r', 9000}}, 4},
      {{{'p', 4000}, {'p', 6000}, {'r', 9000}}, 6},
      {{{'p', 4000}, {'r', 9000}, {'r', 9500}}, -1.5},  // every resume subtracts again
  };
  for (const auto& c : cases) {
    clock = std::make_shared<platform::ManualClock>();
    TimeCounter counter(-1, -1, clock);
    at(1000);
    counter.start();
    for (auto s : c.steps) {
      at(s.at);
      s.op == 'p' ? counter.pause() : counter.resume();
    }
    at(10000);
    EXPECT_DOUBLE_EQ(counter.elapsedTime(), c.seconds);
  }
}

TEST_F(Stopwatch, ResumeWithoutPauseTakesTheWholeClockReading) {
  TimeCounter counter(-1, -1, clock);
  at(1000);
  counter.start();
  at(3000);
  // With no pause the mark is still 0, so 3000 comes off the 2000 elapsed.
  counter.resume();
  EXPECT_DOUBLE_EQ(counter.elapsedTime(), -1);
}

TEST_F(Stopwatch, CallbacksRepeatOnUpdate) {
  TimeCounter counter(100, 250, clock);
  int ticks = 0, completes = 0;
  counter.onTickCallBack([&] { ++ticks; });
  counter.onCompleteCallBack([&] { ++completes; });
  counter.start();
  for (int i = 0; i < 10; ++i) {
    clock->advance(50);
    counter.update();
  }
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(completes, 2);  // at 250 and 500
}

TEST_F(Stopwatch, UpdateTimeToAndTexts) {
  TimeCounter counter(-1, -1, clock);
  counter.start();
  counter.updateTimeTo(59.9);
  EXPECT_NEAR(counter.elapsedTime(), 59.9, 1e-9);
  EXPECT_EQ(counter.elapsedTimeString(), "00:59");
  counter.updateTimeTo(3600);
  EXPECT_EQ(counter.elapsedTimeString(), "01:00:00");
  counter.updateTimeTo(100);
  // Counting down from 90 with 100 elapsed gives -10, but the text stops at 00:00.
  EXPECT_DOUBLE_EQ(counter.backwardElapsedTime(90), -10);
  EXPECT_EQ(counter.backwardElapsedTimeString(90), "00:00");
  EXPECT_EQ(counter.backwardElapsedTimeString(175.5), "01:15");
  EXPECT_EQ(TimeCounter::formatSeconds(3725), "01:02:05");
  EXPECT_EQ(TimeCounter::formatSeconds(0), "00:00");
}

TEST_F(Stopwatch, ReadsTheApplicationClockByDefault) {
  platform::setAppClock(clock);
  TimeCounter counter;
  counter.start();
  clock->advance(2500);
  EXPECT_DOUBLE_EQ(counter.elapsedTime(), 2.5);
  // The application clock is global, so the test's clock is taken out again.
  platform::setAppClock(nullptr);
}
