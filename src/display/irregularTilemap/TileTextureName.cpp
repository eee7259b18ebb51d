/*
 * Builds texture names from a piece's class, scale and rotation, and recognises marker classes by
 * their prefix.
 */
#include "display/irregularTilemap/TileTextureName.h"

#include <cmath>

namespace moravels {

std::string tileTextureName(std::string_view className, double scaleX, double scaleY, double rotationDegrees) {
  auto whole = [](double value) { return std::to_string(static_cast<long long>(std::trunc(value))); };
  // Truncation comes before the offset: -45.5 degrees becomes -45, then 135.
  return std::string(className) + "_" + whole(scaleX * 100) + "x" + whole(scaleY * 100) + "_" +
         std::to_string(static_cast<long long>(std::trunc(rotationDegrees)) + 180);
}

bool isCellMarkerClass(std::string_view className) { return className.starts_with("Module"); }

}  // namespace moravels
