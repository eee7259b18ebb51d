#pragma once

namespace moravels {

// A cell or a move on the grid, in whole cells.
struct IntPoint {
  int x = 0;
  int y = 0;

  bool isZero() const { return x == 0 && y == 0; }
  friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

}  // namespace moravels
