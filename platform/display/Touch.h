#pragma once

#include <memory>
#include <string>

#include "platform/core/Geometry.h"

namespace platform {

class DisplayObject;

namespace TouchPhase {
inline constexpr const char* HOVER = "hover";  // a pointer over the stage, no button
inline constexpr const char* BEGAN = "began";
inline constexpr const char* MOVED = "moved";
inline constexpr const char* STATIONARY = "stationary";  // down, but another touch changed
inline constexpr const char* ENDED = "ended";
}  // namespace TouchPhase

// One finger (or the mouse) as the stage last saw it. Positions are in stage
// coordinates. The target is fixed when the touch begins (hovering touches
// follow the pointer).
struct Touch {
  int id = 0;
  std::string phase;
  float globalX = 0, globalY = 0;
  float previousGlobalX = 0, previousGlobalY = 0;
  int tapCount = 0;
  double timestamp = 0;  // stage time in seconds
  std::weak_ptr<DisplayObject> target;

  Point getLocation(const DisplayObject* space) const;
  Point getPreviousLocation(const DisplayObject* space) const;
  Point getMovement(const DisplayObject* space) const;
  // Whether the touch's target is `object` or lies below it.
  bool isTouching(const DisplayObject* object) const;
};

}  // namespace platform
