#pragma once

namespace moravels {

// A cell probe: its answers are read from the grid when asked, so they follow overrides laid since it was
// placed.
struct TilePoint {
  int x = 0;
  int y = 0;
  // Whether the cell lay outside the grid when the probe was last placed.
  bool isVoid = false;

  TilePoint() = default;
  TilePoint(int column, int row) : x(column), y(row) {}

  bool isSolid() const;
  bool isSolidForPushables() const;
  bool isScalable() const;
  bool isDiggable() const;
  // The cell's own solid bit, overrides ignored.
  bool isReallySolid() const;
};

}  // namespace moravels
