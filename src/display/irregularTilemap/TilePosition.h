#pragma once

#include <memory>

#include "display/irregularTilemap/IrregularTile.h"
#include "display/irregularTilemap/LevelDescription.h"

namespace moravels {

// Where a placed piece stands: its top-left corner and size in level pixels, and its layer.
struct TilePosition {
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    platform::Rectangle toRectangle() const { return {float(x), float(y), float(width), float(height)}; }
  };
  Rect rectangle;
  unsigned layer = 0;
  std::shared_ptr<IrregularTile> tile;
  // What the piece's picture hides completely before any hole is cut.
  std::vector<LevelPosition::Area> covers;
  // The parts of the piece's picture that are not blank (piece coordinates); none: the whole.
  std::vector<platform::Rectangle> parts;
};

}  // namespace moravels
