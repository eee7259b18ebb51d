#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace platform {

// Tells the player what a desktop stand-in for a phone service did ("Picture
// saved to ..."), where a phone would show its own sheet. Every notice is
// logged; it also goes to the desktop's notification service when there is
// one. Tests and CI fake the service through one injectable handler.
using NotificationHandler = std::function<void(const std::string& summary, const std::string& body)>;

void notifyPlayer(const std::string& body);

// An empty handler restores the default: the desktop's notification service,
// or nothing beyond the log under CI (env CI set) and without a real window
// (no video, or the offscreen or dummy driver).
void setNotificationHandler(NotificationHandler handler);

// Shows one notice through libnotify; false with the reason when the service
// is missing or refuses it. It may wait on the session bus: call it off the
// game thread (NotificationQueue does).
bool showDesktopNotification(const std::string& summary, const std::string& body, std::string& error);

// Hands notices to `show` one after another on a worker thread of its own,
// so a slow or missing service never holds the game up. A worker stuck in
// `show` when the queue goes is left to end with the process.
class NotificationQueue {
 public:
  using Show = std::function<void(const std::string& summary, const std::string& body)>;

  explicit NotificationQueue(Show show);
  ~NotificationQueue();
  NotificationQueue(const NotificationQueue&) = delete;
  NotificationQueue& operator=(const NotificationQueue&) = delete;

  void post(std::string summary, std::string body);

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<std::string, std::string>> pending;
    bool stopping = false;
    bool showing = false;
  };
  static void run(const std::shared_ptr<State>& state, const Show& show);

  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::thread worker_;
};

}  // namespace platform
