#pragma once

#include "platform/core/Geometry.h"

namespace moravels {

// A layer's box in level pixels; box 0 (the far layer) carries the parallax multipliers.
struct LayerBox : platform::Rectangle {
  LayerBox() = default;
  LayerBox(float w, float h, double boxScale = 1) : platform::Rectangle{0, 0, w, h}, scale(boxScale) {}
  double scale = 1;
  double multiplierX = -1;
  double multiplierY = -1;
};

}  // namespace moravels
