/*
 * Drives a LeakListener by hand, outside the one that watches the run, to see what it reports. For
 * each game registry it checks silence when nothing is left, the exact failure text after
 * something is left, and an empty registry afterwards. A second test covers objects the animation
 * clock no longer counts as live.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "GameRegistries.h"
#include "HeadlessSetup.h"
#include "entity/Entity.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Clock.h"

namespace {

const ::testing::TestInfo& thisTest() { return *::testing::UnitTest::GetInstance()->current_test_info(); }

// Each registry: something left in it fails the test with what was left, and is cleared.
TEST(LeakListener, FailsATestThatLeavesEntitiesTweensOrTimersAndEmptiesTheRegistry) {
  // The quad and the entity are held out here so that they outlive the lambdas that use them; a
  // tween whose target had gone would not be reported.
  auto quad = std::make_shared<platform::Quad>(4, 4);
  std::shared_ptr<moravels::Entity> entity;
  const struct {
    std::string what, message;
    std::function<void()> leave;
  } cases[] = {
      {"objects on the main animation clock",
       "left 1 objects on the main animation clock behind: platform::Tween of a platform::Quad",
       [&] {
         platform::AnimationClock::main()->tween(quad, 1, {{"alpha", 0}});
       }},
      {"timers on the application clock", "left 2 timers on the application clock behind: the first due at 50 ms",
       [] {
         auto clock = moravels::headless::useManualClock();
         // The one-shot timer is due before the interval's first call at 80, so the message must
         // name 50.
         clock->setTimeout([] {}, 50);
         clock->setInterval([] {}, 80);
       }},
      {"entities", "left 1 entities behind: Probe", [&] { entity = moravels::makeEntity<moravels::Entity>("Probe"); }},
  };
  for (const auto& registry : testing_support::gameRegistries()) {
    SCOPED_TRACE(registry.what);
    const auto* c =
        std::find_if(std::begin(cases), std::end(cases), [&](const auto& k) { return k.what == registry.what; });
    // A registry added to the game without a case here stops the test, so the table must grow with
    // the list.
    ASSERT_NE(c, std::end(cases)) << "a registry this test does not know";
    testing_support::LeakListener listener({registry});
    listener.OnTestEnd(thisTest());  // nothing left: no failure
    c->leave();
    // The macro captures the expected failure, so this test itself still passes. It wants exactly
    // one, containing the message.
    EXPECT_NONFATAL_FAILURE(listener.OnTestEnd(thisTest()), c->message);
    EXPECT_TRUE(registry.live().empty());
  }
  EXPECT_TRUE(moravels::Entity::list().empty());
}

// A tween whose target is gone, or a finished call, is dropped at the next advance unheard: not a leak.
TEST(LeakListener, IgnoresWhatTheClockDropsUnheard) {
  auto quad = std::make_shared<platform::Quad>(4, 4);
  platform::AnimationClock::main()->tween(quad, 1, {{"alpha", 0}});
  quad.reset();
  testing_support::LeakListener listener(testing_support::platformRegistries());
  listener.OnTestEnd(thisTest());
  // The dead tween stays in the clock until an advance, so it is removed by hand.
  platform::AnimationClock::main()->purge();
}

}  // namespace
