#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/runtime/Clock.h"

namespace platform {

// A repeating timer on the application clock. Each period it counts one and
// dispatches "timer"; after repeatCount periods (0: never) it stops and
// dispatches "timerComplete". A listener may stop, restart or destroy it.
class Timer : public EventDispatcher {
 public:
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";

  explicit Timer(std::int64_t delayMs, int repeatCount = 0);
  ~Timer() override;

  std::int64_t delay() const { return delay_; }
  // Changing the delay of a running timer starts its period afresh.
  void setDelay(std::int64_t delayMs);
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int count) { repeatCount_ = count; }
  int currentCount() const { return currentCount_; }
  bool running() const { return timerId_ != 0; }

  // start: a full period from now; stop keeps the count; reset stops and zeroes it.
  void start();
  void stop();
  void reset();

 private:
  void onTick();

  std::int64_t delay_;
  int repeatCount_;
  int currentCount_ = 0;
  TimerId timerId_ = 0;
  std::weak_ptr<Clock> clock_;  // the clock the running period is on
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
