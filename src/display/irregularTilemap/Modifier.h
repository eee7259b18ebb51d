#pragma once

#include <memory>
#include <vector>

#include "display/irregularTilemap/TilePoint.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/core/Geometry.h"
#include "platform/display/Texture.h"

namespace moravels {

// A hole shape: the art area it erases around its target cell, the erase
// picture, and the cells it clears (offsets from the target cell).
struct Modifier {
  platform::Rectangle rectangle;
  std::shared_ptr<platform::Texture> image;
  // The erase picture's pixels; where they are opaque the art is cleared.
  platform::Bitmap pixels;
  std::vector<TilePoint> tilePoints;
};

}  // namespace moravels
