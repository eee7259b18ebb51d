#include "platform/runtime/Clock.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {
// A real clock far behind (a stalled frame, a debugger) catches up on at most
// this much of a repeating timer's backlog instead of firing it in a burst.
constexpr std::int64_t kMaxBacklogMs = 250;
}  // namespace

TimerId Clock::add(TimerCallback fn, std::int64_t due, std::int64_t interval) {
  TimerId id = ++nextId_;
  queue_.emplace(Key{due, id}, Entry{std::make_shared<TimerCallback>(std::move(fn)), interval});
  index_.emplace(id, due);
  return id;
}

TimerId Clock::setTimeout(TimerCallback fn, std::int64_t delayMs) {
  return add(std::move(fn), now() + std::max<std::int64_t>(0, delayMs), 0);
}

TimerId Clock::setInterval(TimerCallback fn, std::int64_t intervalMs) {
  std::int64_t interval = std::max<std::int64_t>(1, intervalMs);
  return add(std::move(fn), now() + interval, interval);
}

void Clock::clearTimer(TimerId id) {
  auto it = index_.find(id);
  if (it == index_.end()) return;
  queue_.erase(Key{it->second, id});
  index_.erase(it);
}

void Clock::clearAllTimers() {
  queue_.clear();
  index_.clear();
}

std::optional<std::int64_t> Clock::nextDueTime() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.first;
}

void Clock::fireDueUntil(std::int64_t limit, const std::function<void(std::int64_t)>& onFire) {
  while (!queue_.empty()) {
    auto it = queue_.begin();
    auto [due, id] = it->first;
    if (due > limit) break;
    // Settle the queue before the callback runs, so that it may clear or add
    // timers (and so that a callback that throws leaves a consistent queue).
    std::shared_ptr<TimerCallback> fn = it->second.fn;
    std::int64_t interval = it->second.interval;
    queue_.erase(it);
    if (onFire) onFire(due);
    if (interval > 0) {
      std::int64_t next = due + interval;
      std::int64_t current = now();
      if (current - next > kMaxBacklogMs) next = current + interval;
      queue_.emplace(Key{next, id}, Entry{fn, interval});
      index_[id] = next;
    } else {
      index_.erase(id);
    }
    (*fn)();
  }
}

RealClock::RealClock() : start_(SDL_GetTicks64()) {}

std::int64_t RealClock::now() const { return std::int64_t(SDL_GetTicks64() - start_); }

void ManualClock::advance(std::int64_t ms) {
  std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
  fireDueUntil(target, [this](std::int64_t due) { now_ = std::max(now_, due); });
  now_ = target;
}

namespace {
std::shared_ptr<Clock>& appClockSlot() {
  static std::shared_ptr<Clock> clock;
  return clock;
}
}  // namespace

std::shared_ptr<Clock> sharedAppClock() {
  auto& slot = appClockSlot();
  if (!slot) slot = std::make_shared<RealClock>();
  return slot;
}

Clock& appClock() { return *sharedAppClock(); }

void setAppClock(std::shared_ptr<Clock> clock) { appClockSlot() = std::move(clock); }

}  // namespace platform
