// Draws the animation atlas "entities".
#pragma once

#include "AtlasBuilder.h"

#include <string>

namespace assetgen {

// Adds every sequence of every entity, with lengths from the frame-length table.
void buildEntities(AtlasBuilder& atlas, const std::string& framesJsonPath);

}  // namespace assetgen
