/*
 * Counts the application clock's intervals and turns them into timer events, with a nonzero
 * timerId_ marking a running period.
 */
#include "platform/runtime/Timer.h"

namespace platform {

Timer::Timer(std::int64_t delayMs, int repeatCount) : delay_(delayMs), repeatCount_(repeatCount) {}

Timer::~Timer() {
  *alive_ = false;
  stop();
}

void Timer::setDelay(std::int64_t delayMs) {
  delay_ = delayMs;
  if (running()) {
    stop();
    start();
  }
}

void Timer::start() {
  if (running()) return;
  auto clock = sharedAppClock();
  clock_ = clock;
  timerId_ = clock->setInterval([this] { onTick(); }, delay_);
}

void Timer::stop() {
  if (!running()) return;
  if (auto clock = clock_.lock()) clock->clearTimer(timerId_);
  timerId_ = 0;
}

void Timer::reset() {
  stop();
  currentCount_ = 0;
}

void Timer::onTick() {
  ++currentCount_;
  const bool complete = repeatCount_ > 0 && currentCount_ >= repeatCount_;
  // Stopped before the dispatch, so a listener sees running() false and may start it again.
  if (complete) stop();
  // A "timer" listener may destroy this timer.
  auto alive = alive_;
  dispatchEventWith(TIMER);
  // The copied flag outlives the timer, whose destructor sets it false.
  if (complete && *alive) dispatchEventWith(TIMER_COMPLETE);
}

}  // namespace platform
