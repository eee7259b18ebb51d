#pragma once

#include "platform/core/Geometry.h"

namespace moravels {

// The layout box of the screens (CompositionRectangle): the platform's rectangle with its middle at hand.
// Not the atlas packer's rectangle, which is RectangleExtended.
struct ExtendedRectangle : platform::Rectangle {
  ExtendedRectangle() = default;
  ExtendedRectangle(float x_, float y_, float w, float h) : platform::Rectangle{x_, y_, w, h} {}

  float center() const { return left() + width / 2; }
  float middle() const { return top() + height / 2; }
  platform::Point topCenter() const { return {center(), top()}; }
  platform::Point middleCenter() const { return {center(), middle()}; }
  platform::Point bottomCenter() const { return {center(), bottom()}; }
  platform::Point middleLeft() const { return {left(), middle()}; }
  platform::Point middleRight() const { return {right(), middle()}; }
};

}  // namespace moravels
