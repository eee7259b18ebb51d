#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/DesktopNotification.h"

namespace {

using platform::NotificationQueue;

// A notification service that takes as long as the test wants.
struct SlowService {
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  bool entered = false;
  std::vector<std::string> shown;

  void show(const std::string& body) {
    std::unique_lock lock(mutex);
    entered = true;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
    shown.push_back(body);
    changed.notify_all();
  }
  void release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
  bool waitUntilEntered() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(30), [&] { return entered; });
  }
  bool waitFor(std::size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(30), [&] { return shown.size() >= count; });
  }
};

TEST(Notification, AServiceThatDoesNotAnswerNeverHoldsTheGameUp) {
  SlowService service;
  {
    NotificationQueue queue([&](const std::string&, const std::string& body) { service.show(body); });
    // Posting returns while the service is stuck; notices keep their order.
    queue.post("Moravels", "first");
    queue.post("Moravels", "second");
    service.release();
    ASSERT_TRUE(service.waitFor(2));
    EXPECT_EQ(service.shown, (std::vector<std::string>{"first", "second"}));
  }

  // A queue that goes while its worker is stuck in the service does not wait for it.
  auto stuck = std::make_shared<SlowService>();
  {
    NotificationQueue queue([stuck](const std::string&, const std::string& body) { stuck->show(body); });
    queue.post("Moravels", "never answered");
    ASSERT_TRUE(stuck->waitUntilEntered());
  }
  stuck->release();  // the left worker ends on its own
  ASSERT_TRUE(stuck->waitFor(1));
}

TEST(Notification, EveryNoticeIsLoggedAndGoesToTheHandler) {
  std::vector<std::string> log, shown;
  platform::log::setSink([&](platform::log::Level, const std::string& m) { log.push_back(m); });
  platform::setNotificationHandler(
      [&](const std::string& summary, const std::string& body) { shown.push_back(summary + ": " + body); });
  platform::notifyPlayer("Picture saved to /tmp/card.png");
  EXPECT_EQ(shown, (std::vector<std::string>{"Moravels: Picture saved to /tmp/card.png"}));
  EXPECT_EQ(log, (std::vector<std::string>{"notice: Picture saved to /tmp/card.png"}));

  // The default without a window to show on: the log only.
  platform::setNotificationHandler({});
  platform::notifyPlayer("Invitation copied to the clipboard");
  EXPECT_EQ(log.back(), "notice: Invitation copied to the clipboard");
  EXPECT_EQ(shown.size(), 1u);
  platform::log::setSink({});
}

TEST(Notification, NoSessionBusIsAnErrorNotACrash) {
  // A desktop without its bus (or its notification daemon) refuses the notice with a reason.
  const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string saved = before ? before : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/moravels-test-bus", 1);
  std::string error;
  EXPECT_FALSE(platform::showDesktopNotification("Moravels", "Picture saved to /tmp/card.png", error));
  EXPECT_FALSE(error.empty());
  if (before)
    setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
