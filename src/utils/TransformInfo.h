#pragma once

namespace moravels {

// How an entity's image is mirrored, turned and shifted for its facing and
// standing surface.
struct TransformInfo {
  TransformInfo(int offsetX_ = 0, int offsetY_ = 0, int scaleX_ = 1, int scaleY_ = 1, int rotation_ = 0)
      : offsetX(offsetX_), offsetY(offsetY_), scaleX(scaleX_), scaleY(scaleY_), rotation(rotation_) {}

  int offsetX;
  int offsetY;
  double scaleX;
  double scaleY;
  double rotation;  // radians
};

}  // namespace moravels
