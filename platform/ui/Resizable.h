#pragma once

#include "platform/display/DisplayObject.h"

namespace platform {

// Something that takes a size instead of being scaled to one (controls,
// slice images, tiled images).
class Resizable {
 public:
  virtual ~Resizable() = default;
  virtual void setSize(float width, float height) = 0;
};

// Gives any display object that size: resizable ones lay themselves out,
// anything else is scaled.
void resizeDisplayObject(DisplayObject& object, float width, float height);

}  // namespace platform
