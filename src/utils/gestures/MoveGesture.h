#pragma once

#include <vector>

#include "platform/core/Geometry.h"
#include "utils/gestures/Gesture.h"

namespace moravels {

// One-finger swipe and hold: reports "left", "right", "up", "down" or "none" once the finger has moved
// `threshold` whole pixels along an axis within the last `threshold` positions.
class MoveGesture : public Gesture {
 public:
  explicit MoveGesture(int threshold = 10);

  void touched(const platform::TouchEvent& event) override;
  void dispose() override {}

 private:
  int threshold_;
  std::vector<platform::Point> samples_;  // a ring: oldest at head_
  std::size_t head_ = 0;
};

}  // namespace moravels
