#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace platform {

using TimerId = std::uint64_t;  // 0 is never a timer
using TimerCallback = std::function<void()>;

// A millisecond clock with one-shot and repeating timers. Due timers fire in
// order of due time, ties in order of creation. A callback may add or clear
// timers, its own included; a timer cleared before its turn does not fire.
class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since the clock began.
  virtual std::int64_t now() const = 0;

  TimerId setTimeout(TimerCallback fn, std::int64_t delayMs);
  // Repeats every intervalMs (at least 1 ms) until cleared.
  TimerId setInterval(TimerCallback fn, std::int64_t intervalMs);
  void clearTimer(TimerId id);
  void clearAllTimers();
  bool hasTimer(TimerId id) const { return index_.count(id) != 0; }
  std::size_t timerCount() const { return index_.size(); }
  // Due time of the earliest timer, if any.
  std::optional<std::int64_t> nextDueTime() const;

  // Fires every timer due at now(), timers added meanwhile included when due.
  // The main loop calls it once per iteration.
  void fireDueTimers() { fireDueUntil(now()); }

 protected:
  // Fires timers due at or before `limit`, in order; onFire(due) is told the
  // due time of each timer just before its callback runs.
  void fireDueUntil(std::int64_t limit, const std::function<void(std::int64_t)>& onFire = {});

 private:
  struct Entry {
    std::shared_ptr<TimerCallback> fn;
    std::int64_t interval = 0;  // 0 for a one-shot
  };
  using Key = std::pair<std::int64_t, TimerId>;  // due time, creation order

  TimerId add(TimerCallback fn, std::int64_t due, std::int64_t interval);

  std::map<Key, Entry> queue_;
  std::unordered_map<TimerId, std::int64_t> index_;  // id -> due time
  TimerId nextId_ = 0;
};

// The real clock of the running game (SDL's millisecond ticks).
class RealClock : public Clock {
 public:
  RealClock();
  std::int64_t now() const override;

 private:
  std::uint64_t start_;
};

// Time moves only when told to: tests get the same result every run.
class ManualClock : public Clock {
 public:
  explicit ManualClock(std::int64_t start = 0) : now_(start) {}
  std::int64_t now() const override { return now_; }
  // Moves time forward by ms, stopping at each due timer to fire it.
  void advance(std::int64_t ms);

 private:
  std::int64_t now_;
};

// The application clock: real in the game, swapped for a ManualClock in
// tests. Passing nullptr restores a fresh real clock.
Clock& appClock();
std::shared_ptr<Clock> sharedAppClock();
void setAppClock(std::shared_ptr<Clock> clock);

}  // namespace platform
