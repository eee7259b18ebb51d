#pragma once

#include <string>
#include <string_view>

namespace moravels {

// The level-atlas name of an art piece: one texture serves every piece of the
// same class, scale and rotation. Scales in hundredths and the rotation in
// degrees + 180, each cut toward zero: "Rock_100x100_180" for a plain piece.
std::string tileTextureName(std::string_view className, double scaleX, double scaleY, double rotationDegrees);

// Cell markers of the level editor, which draw nothing.
bool isCellMarkerClass(std::string_view className);

}  // namespace moravels
