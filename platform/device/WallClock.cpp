/*
 * Gives the time from a replaceable clock function, or from the system clock while none is set.
 */
#include "platform/device/WallClock.h"

#include <chrono>

namespace platform {

namespace {
WallClockFn& slot() {
  static WallClockFn clock;
  return clock;
}
}  // namespace

std::int64_t wallClockMs() {
  if (auto& clock = slot()) return clock();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void setWallClock(WallClockFn clock) { slot() = std::move(clock); }

}  // namespace platform
