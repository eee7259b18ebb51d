// The animation clock: easings, tweens, delayed calls, and how they meet the clock.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/AnimationClock.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/Quad.h"
#include "platform/display/Tween.h"

using namespace platform;

namespace {

TEST(Easing, CurvesAtKnownTimes) {
  struct Case {
    const char* name;
    double at, expected;
  };
  const Case cases[] = {
      {"linear", 0.3, 0.3},
      {"easeIn", 0.5, 0.125},
      {"easeOut", 0.5, 0.875},
      {"easeInOut", 0.25, 0.0625},
      {"easeInOut", 0.75, 0.9375},
      {"easeInOut", 0.5, 0.5},
      {"easeOutBounce", 0.2, 0.3025},
      {"easeOutBounce", 0.5, 0.765625},
      {"easeOutBounce", 0.9, 0.988125},
      {"easeOutElastic", 0.1, 1.25},
      {"easeOutElastic", 0.25, 1 - 0.5 * std::pow(2.0, -2.5)},
      {"easeOutElastic", 0.4, 1.03125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.at));
    EXPECT_NEAR(Transitions::get(c.name)(c.at), c.expected, 1e-9);
  }
  for (const char* name : {"linear", "easeIn", "easeOut", "easeInOut", "easeOutBounce", "easeOutElastic"}) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(Transitions::get(name)(0), 0, 1e-12);
    EXPECT_NEAR(Transitions::get(name)(1), 1, 1e-12);
  }
  EXPECT_FALSE(Transitions::has("wobble"));
  EXPECT_DOUBLE_EQ(Transitions::get("wobble")(0.4), 0.4);  // unknown: linear
}

TEST(Tween, RunsFromTheValueAtItsStartWithCallbacksInOrder) {
  AnimationClock clock;
  auto q = std::make_shared<Quad>(1, 1);
  q->x = 10;
  auto t = std::make_shared<Tween>(q, 2.0, "easeIn");
  t->animate("x", 110);
  t->setDelay(1);
  std::vector<std::string> calls;
  t->onStart = [&] { calls.push_back("start"); };
  t->onComplete = [&] { calls.push_back("complete"); };
  clock.add(t);
  clock.advanceTime(0.5);
  q->x = 20;  // changed during the delay: the run starts from here
  clock.advanceTime(1.5);
  EXPECT_DOUBLE_EQ(t->currentTime(), 1.0);
  EXPECT_NEAR(q->x, 20 + 90 * 0.125, 1e-4);
  clock.advanceTime(5);
  EXPECT_FLOAT_EQ(q->x, 110);
  EXPECT_TRUE(t->isComplete());
  EXPECT_FALSE(clock.contains(t.get()));
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
}

TEST(Tween, BigStepsFinishRepeatAndReverseLikeSmallOnes) {
  struct Case {
    int repeatCount;
    bool reverse;
    double step, total;  // advance by `step` until `total` has passed
    float expectedX;
    int repeats;
    bool complete;
  };
  const Case cases[] = {
      {1, false, 20, 20, 100, 0, true},                                      // one long step past the end
      {3, false, 20, 20, 100, 2, true},    {3, true, 20, 20, 100, 2, true},  // runs forward, back, forward
      {2, true, 20, 20, 0, 1, true},                                         // ends on the way back
      {0, true, 20, 20, 0, 20, false},      // for ever: 20 full runs, back at the start
      {0, false, 20, 20.5, 50, 20, false},  // for ever, half into run 21
      {0, true, 0.1, 20.5, 50, 20, false},  // same end with many small steps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("repeat " + std::to_string(c.repeatCount) + " reverse " + std::to_string(c.reverse) + " total " +
                 std::to_string(c.total));
    AnimationClock clock;
    auto q = std::make_shared<Quad>(1, 1);
    auto t = std::make_shared<Tween>(q, 1.0);
    t->animate("x", 100);
    t->repeatCount = c.repeatCount;
    t->reverse = c.reverse;
    int repeats = 0;
    t->onRepeat = [&] { ++repeats; };
    clock.add(t);
    double passed = 0;
    while (passed + 1e-9 < c.total) {
      double step = std::min(c.step, c.total - passed);
      clock.advanceTime(step);
      passed += step;
    }
    EXPECT_NEAR(q->x, c.expectedX, 1e-3);
    EXPECT_EQ(repeats, c.repeats);
    EXPECT_EQ(t->isComplete(), c.complete);
  }
}

TEST(AnimationClock, ObjectsAddedDuringAnAdvanceStartOnTheNext) {
  AnimationClock clock;
  auto q = std::make_shared<Quad>(1, 1);
  std::shared_ptr<Tween> late;
  clock.delayCall(
      [&] {
        late = std::make_shared<Tween>(q, 1.0);
        late->animate("x", 10);
        clock.add(late);
      },
      0);
  clock.advanceTime(0.5);
  ASSERT_TRUE(late);
  EXPECT_FLOAT_EQ(q->x, 0);  // not moved by the advance that added it
  clock.advanceTime(0.5);
  EXPECT_FLOAT_EQ(q->x, 5);

  // A successor starts when its predecessor completes, after the completion notice.
  auto first = std::make_shared<Tween>(q, 1.0);
  first->animate("y", 1);
  first->nextTween = std::make_shared<Tween>(q, 1.0);
  first->nextTween->animate("y", 3);
  bool successorOnClock = false;
  first->onComplete = [&] { successorOnClock = clock.contains(first->nextTween.get()); };
  clock.add(first);
  clock.advanceTime(1);
  EXPECT_TRUE(successorOnClock);
  clock.advanceTime(0.5);
  EXPECT_FLOAT_EQ(q->y, 2);
}

TEST(AnimationClock, RemovalDuringAnAdvanceAndLostTargets) {
  AnimationClock clock;
  auto q = std::make_shared<Quad>(1, 1);
  auto victim = std::make_shared<Tween>(q, 1.0);
  victim->animate("x", 10);
  // The first object removes every tween of q before they run.
  clock.delayCall([&] { clock.removeTweens(q.get()); }, 0);
  clock.add(victim);
  EXPECT_TRUE(clock.containsTweens(q.get()));
  clock.advanceTime(0.5);
  EXPECT_FLOAT_EQ(q->x, 0);
  EXPECT_FALSE(clock.containsTweens(q.get()));
  EXPECT_EQ(clock.size(), 0u);

  // A tween whose target dies is dropped without its callbacks.
  auto doomed = std::make_shared<Quad>(1, 1);
  bool completed = false;
  auto t = clock.tween(doomed, 1.0, {{"alpha", 0}, {"delay", 0.1}});
  t->onComplete = [&] { completed = true; };
  doomed.reset();
  clock.advanceTime(2);
  EXPECT_FALSE(completed);
  EXPECT_EQ(clock.size(), 0u);

  clock.tween(q, 1, {{"x", 5}});
  clock.delayCall([] {}, 3);
  clock.purge();
  EXPECT_EQ(clock.size(), 0u);
}

TEST(AnimationClock, DelayedCallsByTimeAndByFrames) {
  AnimationClock clock;
  std::vector<std::string> log;
  clock.delayCall([&] { log.push_back("1.0s"); }, 1.0);
  clock.delayFrames([&] { log.push_back("frame 2"); }, 2);
  auto ticker = clock.delayCall([&] { log.push_back("tick"); }, 0.4);
  ticker->repeatCount = 3;
  clock.advanceTime(0.1);  // frame 1
  EXPECT_TRUE(log.empty());
  clock.advanceTime(0.1);  // frame 2
  EXPECT_EQ(log, (std::vector<std::string>{"frame 2"}));
  clock.advanceTime(5.0);  // one step covers the rest
  EXPECT_EQ(log, (std::vector<std::string>{"frame 2", "1.0s", "tick", "tick", "tick"}));
  EXPECT_EQ(clock.size(), 0u);

  // Frames count advances, not seconds: a tiny step still is a frame.
  bool ran = false;
  clock.delayFrames([&] { ran = true; }, 1);
  clock.advanceTime(1e-6);
  EXPECT_TRUE(ran);
}

TEST(AnimationClock, ClockInsideAClockAndTheMainClock) {
  auto inner = std::make_shared<AnimationClock>();
  AnimationClock outer;
  int calls = 0;
  inner->delayCall([&] { ++calls; }, 0.5);
  outer.add(inner);
  outer.advanceTime(0.5);
  EXPECT_EQ(calls, 1);
  outer.remove(inner.get());
  EXPECT_FALSE(outer.contains(inner.get()));
  EXPECT_EQ(&*AnimationClock::main(), &*AnimationClock::main());
}

}  // namespace
