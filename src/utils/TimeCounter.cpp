/*
 * Measures time by subtracting stored anchor moments from the clock, so nothing accumulates
 * between calls. start() sets the three anchors together, while resume() and updateTimeTo() shift
 * them all by one amount. start() has to come first: with anchors still at 0 the raw clock reading
 * would pass for elapsed time.
 */
#include "utils/TimeCounter.h"

#include <cmath>
#include <cstdio>

#include "platform/runtime/Clock.h"

namespace moravels {

TimeCounter::TimeCounter(int tickInterval, int completeInterval, std::shared_ptr<platform::Clock> clock)
    : tickInterval_(tickInterval), completeInterval_(completeInterval), clock_(std::move(clock)) {}

double TimeCounter::now() const { return static_cast<double>(clock_ ? clock_->now() : platform::appClock().now()); }

void TimeCounter::start() {
  mainAnchor_ = tickAnchor_ = completeAnchor_ = now();
  pauseMark_ = 0;
}

void TimeCounter::pause() { pauseMark_ = now(); }

void TimeCounter::resume() {
  double paused = now() - pauseMark_;
  mainAnchor_ += paused;
  tickAnchor_ += paused;
  completeAnchor_ += paused;
}

void TimeCounter::update() {
  if (tickInterval_ != -1 && onTick_ && tickElapsedTime() >= tickInterval_) {
    // Called through a copy, so the callback may replace onTick_ while it runs. The anchor is
    // taken afterwards, so neither lateness nor the callback's own time counts toward the next
    // tick.
    auto callback = onTick_;
    callback();
    tickAnchor_ = now();
  }
  if (completeInterval_ != -1 && onComplete_ && completeElapsedTime() >= completeInterval_) {
    auto callback = onComplete_;
    callback();
    completeAnchor_ = now();
  }
}

void TimeCounter::updateTimeTo(double seconds) {
  // Going from 5 s to 8 s gives a shift of 3000 ms; the earlier anchors also bring the next tick
  // and completion 3000 ms closer.
  double shift = (seconds - elapsedTime()) * 1000.0;
  mainAnchor_ -= shift;
  tickAnchor_ -= shift;
  completeAnchor_ -= shift;
}

double TimeCounter::elapsedTime() const { return (now() - mainAnchor_) / 1000.0; }
double TimeCounter::tickElapsedTime() const { return now() - tickAnchor_; }
double TimeCounter::completeElapsedTime() const { return now() - completeAnchor_; }

std::string TimeCounter::formatSeconds(long long s) {
  char buffer[64];
  // 3725 gives 1 hour, leaving 125 s, then 2 minutes and 5 s: "01:02:05".
  long long hours = s / 3600;
  std::string out;
  if (hours > 0) {
    s -= hours * 3600;
    std::snprintf(buffer, sizeof buffer, "%02lld:", hours);
    out = buffer;
  }
  long long minutes = s / 60;
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, s - minutes * 60);
  return out + buffer;
}

std::string TimeCounter::elapsedTimeString() const {
  return formatSeconds(static_cast<long long>(std::trunc(elapsedTime())));
}

double TimeCounter::backwardElapsedTime(double limitSeconds) const { return limitSeconds - elapsedTime(); }

std::string TimeCounter::backwardElapsedTimeString(double limitSeconds) const {
  long long s = static_cast<long long>(std::trunc(backwardElapsedTime(limitSeconds)));
  // Past the limit the text stays at "00:00".
  return formatSeconds(s < 0 ? 0 : s);
}

}  // namespace moravels
