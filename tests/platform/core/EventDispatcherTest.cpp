/*
 * Exercises the event dispatcher where listeners change it while it is dispatching, then payloads
 * and removal by type. Each dispatch works on the list as it stood at its start, yet honours
 * removals made meanwhile.
 */
#include "platform/core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::Event;
using platform::EventDispatcher;

TEST(EventDispatcher, DispatchUsesASnapshotOfTheListeners) {
  EventDispatcher d;
  std::vector<std::string> calls;
  // Captured by reference and filled in after the first listener is added, so the listener sees
  // the real id.
  platform::ListenerId second = 0;
  d.addEventListener("go", [&](Event&) {
    calls.push_back("first");
    // Added during the dispatch: not called by it.
    d.addEventListener("go", [&](Event&) { calls.push_back("late"); });
    // Removed during the dispatch: not called after its removal.
    d.removeEventListener(second);
  });
  second = d.addEventListener("go", [&](Event&) { calls.push_back("second"); });
  d.dispatchEventWith("go");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  // This run adds another late listener, but just the one from the first run is called.
  d.dispatchEventWith("go");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventDispatcher, AListenerMayDestroyTheDispatcher) {
  auto d = std::make_unique<EventDispatcher>();
  int after = 0;
  // Destroys the dispatcher from inside its own dispatch; the listener after it must then be
  // skipped.
  d->addEventListener("close", [&](Event&) { d.reset(); });
  d->addEventListener("close", [&](Event&) { ++after; });
  d->dispatchEventWith("close");
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(after, 0);
}

TEST(EventDispatcher, DataAndRemovalByType) {
  EventDispatcher d;
  int seen = 0;
  d.addEventListener("PROGRESS", [&](Event& e) { seen = e.dataAs<int>(); });
  d.dispatchEventWith("PROGRESS", 42);
  EXPECT_EQ(seen, 42);
  EXPECT_TRUE(d.hasEventListener("PROGRESS"));
  d.removeEventListeners("PROGRESS");
  EXPECT_FALSE(d.hasEventListener("PROGRESS"));
  d.dispatchEventWith("PROGRESS", 7);
  EXPECT_EQ(seen, 42);
}
