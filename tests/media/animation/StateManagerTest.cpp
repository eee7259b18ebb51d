/*
 * Checks how target values grouped into states are applied to objects, either at once or by tweens
 * on a clock, and how a list of states plays through or loops. Each test builds states from items,
 * hands them to the manager and drives the fixture's private clock with run. The clock's size
 * serves as the count of tweens and delays still pending. Steps of 0.125 s are exact in binary, so
 * times add up without drift.
 */
#include <gtest/gtest.h>

#include "animation/StateManager.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Quad.h"

using moravels::State;
using moravels::StateItem;
using moravels::StateManager;

namespace {
// A help hand: a position and a touching flag, with the times it touched.
struct Hand : platform::Tweenable {
  double x = 0;
  double touching = 0;
  // Points at the fixture's running time; while null, touches are not recorded.
  double* now = nullptr;
  std::vector<double> touches;
  std::optional<double> getProperty(const std::string& n) const override {
    if (n == "x") return x;
    if (n == "touching") return touching;
    // An unknown name gives no value here and false in setProperty, so a misspelt property is not
    // silently stored.
    return std::nullopt;
  }
  bool setProperty(const std::string& n, double v) override {
    if (n == "x")
      x = v;
    else if (n == "touching") {
      // Records each write of 1, not just a change from 0 to 1, so a repeated write would show up
      // as an extra time.
      if (v == 1 && now) touches.push_back(*now);
      touching = v;
    } else {
      return false;
    }
    return true;
  }
};

struct States : ::testing::Test {
  std::shared_ptr<platform::AnimationClock> clock = std::make_shared<platform::AnimationClock>();
  StateManager manager{clock};
  double now = 0;
  // The time moves on before the clock does, so anything set during a step is stamped with the end
  // of that step.
  void run(double seconds, double step = 0.125) {
    for (double t = 0; t < seconds; t += step) {
      now += step;
      clock->advanceTime(step);
    }
  }
  static std::shared_ptr<State> state(double time, const std::string& easing = "easeOut") {
    return std::make_shared<State>(time, easing);
  }
};
}  // namespace

TEST_F(States, NumericTargetsAreTweenedOnePerItem) {
  auto a = std::make_shared<platform::Quad>(10, 10);
  auto b = std::make_shared<platform::Quad>(10, 10);
  auto s = state(0.5);
  s->addItem(StateItem(a, {{"x", 100.0}}));
  // A number given as text is converted and tweened like any other.
  s->addItem(StateItem(b, {{"y", std::string("40")}}));
  manager.showState(s);
  EXPECT_EQ(clock->size(), 2u);
  run(0.25);
  EXPECT_FLOAT_EQ(a->x, static_cast<float>(100 * platform::Transitions::easeOut(0.5)));
  run(0.25);
  EXPECT_FLOAT_EQ(a->x, 100);
  EXPECT_FLOAT_EQ(b->y, 40);
  EXPECT_EQ(clock->size(), 0u);
}

TEST_F(States, ImmediateTargets) {
  auto q = std::make_shared<platform::Quad>(10, 10);
  auto hand = std::make_shared<Hand>();
  auto zero = state(0);
  zero->addItem(StateItem(q, {{"x", 30.0}}));
  manager.showState(zero);
  EXPECT_FLOAT_EQ(q->x, 30);
  auto timed = state(1);
  // The state lasts a second, but the flag is set inside showState, before the clock has moved.
  timed->addItem(StateItem(hand, {{"touching", true}}));
  manager.showState(timed);
  EXPECT_EQ(hand->touching, 1);  // a boolean is never tweened
  EXPECT_EQ(clock->size(), 0u);
}

TEST_F(States, AlphaShowsOrHidesAtOnce) {
  auto q = std::make_shared<platform::Quad>(10, 10);
  auto out = state(1);
  out->addItem(StateItem(q, {{"alpha", 0.0}}));
  manager.showState(out);
  // The flag flips as soon as the fade starts, while alpha itself still takes the full second to
  // reach 0.
  EXPECT_FALSE(q->visible);
  EXPECT_FLOAT_EQ(q->alpha, 1);
  run(1);
  EXPECT_FLOAT_EQ(q->alpha, 0);
  auto in = state(1);
  in->addItem(StateItem(q, {{"alpha", 1.0}}));
  manager.showState(in);
  EXPECT_TRUE(q->visible);
  run(0.5);
  EXPECT_GT(q->alpha, 0);
  EXPECT_LT(q->alpha, 1);
}

TEST_F(States, UnchangedTargetsMakeNoTweenButTheSequenceWaits) {
  auto q = std::make_shared<platform::Quad>(10, 10);
  auto same = state(0.5);
  same->addItem(StateItem(q, {{"x", 0.0}}));
  auto after = state(0);
  after->addItem(StateItem(q, {{"x", 7.0}}));
  manager.addState({same, after});
  manager.play();
  // A quad starts at x 0, so the target is already met. The state still has to hold the next one
  // back for its 0.5 s.
  EXPECT_EQ(clock->size(), 1u);  // only the delay
  run(0.375);
  EXPECT_FLOAT_EQ(q->x, 0);
  run(0.125);
  EXPECT_FLOAT_EQ(q->x, 7);
}

TEST_F(States, HelpLoopRepeatsEvery175) {
  auto hand = std::make_shared<Hand>();
  hand->now = &now;
  auto with = [&](double time, std::map<std::string, moravels::StateValue> props, const std::string& easing) {
    auto s = state(time, easing);
    // A state without items changes nothing and serves as a pure wait.
    if (!props.empty()) s->addItem(StateItem(hand, std::move(props)));
    return s;
  };
  // The times add up to 0.25 + 0.75 + 3 x 0.25 = 1.75 s a round. The touch comes 0.25 s into each,
  // so at 0.25, 2.0 and 3.75; the next would be at 5.5, after the run ends.
  manager.addState({with(0, {{"x", 0.0}}, "linear"), with(0.25, {}, "linear"), with(0, {{"touching", true}}, "linear"),
                    with(0.75, {{"x", 80.0}}, "easeIn"), with(0, {{"touching", false}}, "linear"),
                    with(0.25, {}, "linear"), with(0.25, {}, "linear"), with(0.25, {}, "linear")});
  manager.play(true);
  run(4);
  EXPECT_EQ(hand->touches, (std::vector<double>{0.25, 2.0, 3.75}));
}

TEST_F(States, StopLetsTheRunningMoveFinish) {
  auto q = std::make_shared<platform::Quad>(10, 10);
  auto move = state(0.75, "easeIn");
  move->addItem(StateItem(q, {{"x", 80.0}}));
  auto next = state(0);
  next->addItem(StateItem(q, {{"y", 5.0}}));
  manager.addState({move, next});
  manager.play(true);
  run(0.25);
  // Called 0.25 s into a 0.75 s move: the tween already on the clock runs to 80, but the following
  // state is never shown.
  manager.stop();
  run(1);
  EXPECT_FLOAT_EQ(q->x, 80);
  EXPECT_FLOAT_EQ(q->y, 0);
}

TEST_F(States, OnceThroughEndsOnTheLastTargets) {
  auto q = std::make_shared<platform::Quad>(10, 10);
  for (double x : {10.0, 20.0, 30.0}) {
    auto s = state(1);
    s->addItem(StateItem(q, {{"x", x}}));
    manager.addState(s);
  }
  manager.play();
  run(3);
  EXPECT_FLOAT_EQ(q->x, 30);
  // After the last of three states the index stands one past the end.
  EXPECT_EQ(manager.currentIndex(), 3);
  run(2);
  EXPECT_FLOAT_EQ(q->x, 30);
  EXPECT_EQ(clock->size(), 0u);
}

TEST_F(States, LoopOfZeroTimeStatesIsRefused) {
  manager.addState({state(0), state(0)});
  // A loop whose states take no time would go round forever without handing control back.
  EXPECT_THROW(manager.play(true), std::invalid_argument);
  manager.play(false);  // once through ends by itself
  manager.dispose();
  manager.play(true);  // no list: nothing
}
