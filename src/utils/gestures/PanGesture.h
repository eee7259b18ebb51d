#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Geometry.h"
#include "utils/gestures/Gesture.h"

namespace moravels {

// Two-finger pan: reports the midpoint's movement (in level pixels) and the change of the fingers' squared
// distance as a pinch amount.
class PanGesture : public Gesture {
 public:
  static constexpr double scaleTreshold = 0.000025;

  using ActiveListener = std::function<void(bool)>;
  using MoveListener = std::function<void(platform::Point)>;
  using ScaleListener = std::function<void(double)>;

  PanGesture(ActiveListener active, MoveListener move, ScaleListener scale);

  void touched(const platform::TouchEvent& event) override;
  void dispose() override;
  void reset() override;

  int touchesNeeded = 2;

 private:
  ActiveListener activeListener_;
  MoveListener moveListener_;
  ScaleListener scaleListener_;
  platform::Point lastMidpoint_, currentMidpoint_, movement_;
  std::int64_t initialDistance_ = 0, currentDistance_ = 0, difference_ = 0;
};

}  // namespace moravels
