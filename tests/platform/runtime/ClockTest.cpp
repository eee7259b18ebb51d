/*
 * Checks timer scheduling on ManualClock, then the Timer class built on top of it. ManualClock
 * moves only through advance(), which steps from one due time to the next and runs the callbacks
 * on the way, so results are exact and need no waiting. Timer finds its clock through the global
 * application clock, which the fixture sets before each test and clears afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Timer.h"

using namespace platform;

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<ManualClock>();
    setAppClock(clock);
  }
  void TearDown() override { setAppClock(nullptr); }

  std::shared_ptr<ManualClock> clock;
  std::vector<std::string> log;
};

// At 10 the order is a10, i10, b10, as created. A repeating timer keeps its original rank when it
// is rescheduled: at 20 the interval still precedes d20, and at 30 it follows c30, which was
// created before it.
TEST_F(ClockTest, FiresInDueOrderWithTiesInCreationOrder) {
  clock->setTimeout([&] { log.push_back("c30"); }, 30);
  clock->setTimeout([&] { log.push_back("a10"); }, 10);
  clock->setInterval([&] { log.push_back("i10@" + std::to_string(clock->now())); }, 10);
  clock->setTimeout([&] { log.push_back("b10"); }, 10);
  clock->setTimeout([&] { log.push_back("d20"); }, 20);
  clock->advance(30);
  EXPECT_EQ(log, (std::vector<std::string>{"a10", "i10@10", "b10", "i10@20", "d20", "c30", "i10@30"}));
  EXPECT_EQ(clock->now(), 30);
}

// During a callback now() is the due time, not the target of advance(), so the interval sees 32,
// 64 and 96 although the step goes to 100. The next one, at 128, is exactly 100 + 28: a timer due
// at the target itself is included.
TEST_F(ClockTest, CallbacksSeeTheirDueTimeAndTimeEndsAtTheTarget) {
  std::vector<std::int64_t> seen;
  clock->setInterval([&] { seen.push_back(clock->now()); }, 32);
  clock->advance(100);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{32, 64, 96}));
  EXPECT_EQ(clock->now(), 100);
  clock->advance(28);  // 128 is due exactly at the end of this step
  EXPECT_EQ(seen.back(), 128);
}

// New delays count from the callback's own time, 10. The zero delay is therefore due at 10 and
// fires in the same advance, while the 50 ms one is due at 60, beyond the first target of 40 and
// reached by the second.
TEST_F(ClockTest, TimersAddedInsideACallbackFireInTheSameAdvanceOnlyWhenDue) {
  clock->setTimeout(
      [&] {
        log.push_back("first");
        clock->setTimeout([&] { log.push_back("zero@" + std::to_string(clock->now())); }, 0);
        clock->setTimeout([&] { log.push_back("later"); }, 50);
      },
      10);
  clock->advance(40);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "zero@10"}));
  clock->advance(20);
  EXPECT_EQ(log.back(), "later");
}

TEST_F(ClockTest, TimersClearedInsideACallbackDoNotFire) {
  // Both ids are captured by reference because they are assigned after the callbacks that use them
  // may already have been created.
  TimerId second = 0;
  TimerId self = 0;
  int selfCount = 0;
  clock->setTimeout(
      [&] {
        clock->clearTimer(second);
        log.push_back("first");
      },
      10);
  // Due at 10 like the timer that clears it, but created later. It is already due when it is
  // cleared, so the clock must look again before each call and not work through a list made in
  // advance.
  second = clock->setTimeout([&] { log.push_back("second"); }, 10);
  self = clock->setInterval(
      [&] {
        if (++selfCount == 2) clock->clearTimer(self);
      },
      5);
  clock->advance(100);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_EQ(selfCount, 2);
  EXPECT_EQ(clock->timerCount(), 0u);
}

// A zero interval is treated as 1 ms, giving 5 calls in 5 ms. Taken literally it would stay due at
// the same moment and advance() would not return.
TEST_F(ClockTest, AZeroIntervalStillMovesTimeOn) {
  int count = 0;
  clock->setInterval([&] { ++count; }, 0);
  clock->advance(5);
  EXPECT_EQ(count, 5);
}

TEST_F(ClockTest, TheAppClockIsInjectable) {
  EXPECT_EQ(&appClock(), clock.get());
  setAppClock(nullptr);
  EXPECT_NE(dynamic_cast<RealClock*>(&appClock()), nullptr);
  setAppClock(clock);
}

TEST_F(ClockTest, TimerCountsRepeatsAndCompletesOnce) {
  // Three ticks at 32, 64 and 96, then nothing more, however far the clock moves. The timer
  // already counts as stopped when TIMER_COMPLETE arrives, so a listener can start it again.
  Timer timer(32, 3);
  int ticks = 0, completes = 0;
  timer.addEventListener(Timer::TIMER, [&](Event&) { ++ticks; });
  timer.addEventListener(Timer::TIMER_COMPLETE, [&](Event&) {
    ++completes;
    EXPECT_FALSE(timer.running());
  });
  timer.start();
  EXPECT_TRUE(timer.running());
  clock->advance(64);
  EXPECT_EQ(ticks, 2);
  clock->advance(1000);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(timer.currentCount(), 3);
  timer.reset();
  EXPECT_EQ(timer.currentCount(), 0);
}

TEST_F(ClockTest, TimerStopKeepsTheCountAndStartBeginsAFullPeriod) {
  Timer timer(100);  // repeats for ever
  timer.start();
  // Ticks at 100 and 200; the 50 ms already run of the third period are lost on stop(). After
  // start() at 750 the next tick comes at 850, a full period later.
  clock->advance(250);
  EXPECT_EQ(timer.currentCount(), 2);
  timer.stop();
  clock->advance(500);
  EXPECT_EQ(timer.currentCount(), 2);
  timer.start();
  clock->advance(99);
  EXPECT_EQ(timer.currentCount(), 2);
  clock->advance(1);
  EXPECT_EQ(timer.currentCount(), 3);
  timer.setDelay(10);  // restarts the period
  clock->advance(10);
  EXPECT_EQ(timer.currentCount(), 4);
}

TEST_F(ClockTest, ATimerMayBeDestroyedByItsOwnListener) {
  auto timer = std::make_unique<Timer>(10, 1);
  bool completed = false;
  // This reset() belongs to the unique_ptr and destroys the Timer in the middle of its own
  // dispatch. It was the last repeat, yet TIMER_COMPLETE must not follow, and the clock must hold
  // no entry pointing at the dead timer.
  timer->addEventListener(Timer::TIMER, [&](Event&) { timer.reset(); });
  timer->addEventListener(Timer::TIMER_COMPLETE, [&](Event&) { completed = true; });
  timer->start();
  clock->advance(50);
  EXPECT_EQ(timer, nullptr);
  EXPECT_FALSE(completed);
  EXPECT_EQ(clock->timerCount(), 0u);
}

// Looking the clock up again in stop() would ask the wrong clock to clear the id and leave the
// callback behind on the first one.
TEST_F(ClockTest, ATimerStaysOnTheClockItStartedOn) {
  Timer timer(10);
  timer.start();
  auto other = std::make_shared<ManualClock>();
  setAppClock(other);
  timer.stop();  // clears the timer on the first clock
  EXPECT_EQ(clock->timerCount(), 0u);
  setAppClock(clock);
}

}  // namespace
