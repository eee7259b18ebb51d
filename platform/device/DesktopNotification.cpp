/*
 * Logs each notice, then passes it either to the injected handler or to the desktop service.
 * notifyPlayer picks the route; for the desktop, toDesktop posts to a single queue whose worker
 * thread calls showDesktopNotification. The queue and its worker share one State: pending,
 * stopping and showing are touched only under its mutex, and wake tells the worker to look at them
 * again.
 */
#include "platform/device/DesktopNotification.h"

#include <SDL.h>
#include <libnotify/notify.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/runtime/OpenURL.h"

namespace platform {

namespace {

constexpr const char* SUMMARY = "Moravels";

NotificationHandler& handlerSlot() {
  static NotificationHandler handler;
  return handler;
}

// No one would see a desktop notice: headless, no video, or the dummy video driver.
bool noDesktopToShowOn() {
  if (runningHeadless() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || std::strcmp(driver, "dummy") == 0;
}

void toDesktop(const std::string& summary, const std::string& body) {
  // Made on first use, so a run that never notifies starts no thread.
  static NotificationQueue queue([](const std::string& s, const std::string& b) {
    std::string ignored;  // the notice is in the log already
    showDesktopNotification(s, b, ignored);
  });
  queue.post(summary, body);
}

}  // namespace

void setNotificationHandler(NotificationHandler handler) { handlerSlot() = std::move(handler); }

void notifyPlayer(const std::string& body) {
  log::info("notice: " + body);
  if (auto& handler = handlerSlot()) {
    handler(SUMMARY, body);
  } else if (!noDesktopToShowOn()) {
    toDesktop(SUMMARY, body);
  }
}

bool showDesktopNotification(const std::string& summary, const std::string& body, std::string& error) {
  // libnotify has to be initialised before a notice is made; the first test keeps later calls from
  // doing it again.
  if (!notify_is_initted() && !notify_init(SUMMARY)) {
    error = "cannot start libnotify";
    return false;
  }
  NotifyNotification* notice = notify_notification_new(summary.c_str(), body.c_str(), "moravels");
  GError* failure = nullptr;
  const bool shown = notify_notification_show(notice, &failure);
  // failure stays null unless libnotify reports an error, hence the checks before its message is
  // read and before it is freed.
  if (!shown) error = failure && failure->message ? failure->message : "the notification service refused it";
  if (failure) g_error_free(failure);
  g_object_unref(G_OBJECT(notice));
  return shown;
}

NotificationQueue::NotificationQueue(Show show) {
  // The thread gets its own reference to the state and its own show function, and nothing of the
  // queue object, which is what lets the destructor detach it.
  worker_ = std::thread([state = state_, show = std::move(show)] { run(state, show); });
}

NotificationQueue::~NotificationQueue() {
  bool busy = false;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->pending.clear();
    // Read under the same lock that sets stopping: if nothing is being shown now, the worker will
    // see stopping before it takes another notice, so the join is short. Notices still pending are
    // discarded.
    busy = state_->showing;
  }
  state_->wake.notify_all();
  // Never wait on a service that does not answer; the worker holds its own state.
  if (busy)
    worker_.detach();
  else
    worker_.join();
}

void NotificationQueue::post(std::string summary, std::string body) {
  {
    std::lock_guard lock(state_->mutex);
    state_->pending.emplace_back(std::move(summary), std::move(body));
  }
  state_->wake.notify_one();
}

void NotificationQueue::run(const std::shared_ptr<State>& state, const Show& show) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    // The condition is tested before sleeping and after each wake-up, so a post made before the
    // thread got here is not missed.
    state->wake.wait(lock, [&] { return state->stopping || !state->pending.empty(); });
    if (state->stopping) return;
    // The pair is moved into a local of its own, because pop_front destroys the element.
    auto [summary, body] = std::move(state->pending.front());
    state->pending.pop_front();
    state->showing = true;
    // Unlocked while showing, so neither post() nor the destructor has to wait for a slow service
    // to release the mutex.
    lock.unlock();
    show(summary, body);
    lock.lock();
    state->showing = false;
  }
}

}  // namespace platform
