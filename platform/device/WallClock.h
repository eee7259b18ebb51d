#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The calendar clock: milliseconds since 1 January 1970, UTC. Kept apart
// from the application clock (which counts from the start of the run) so
// that tests can set the date, or move it back, on its own.
using WallClockFn = std::function<std::int64_t()>;

std::int64_t wallClockMs();
// An empty function restores the system clock.
void setWallClock(WallClockFn clock);

}  // namespace platform
