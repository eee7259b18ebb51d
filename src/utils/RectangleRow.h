#pragma once

#include <vector>

#include "utils/RectangleExtended.h"

namespace moravels {

// One shelf of a page. The row's own rectangle is its unused tail: x is where
// the next piece goes, y the row's top, width what is left to the page's right
// edge, height the row's height.
class RectangleRow : public RectangleExtended {
 public:
  RectangleRow(double newX, double newY, double newWidth, double newHeight, bool newReachesPageEdge = true)
      : RectangleExtended(newX, newY, newWidth, newHeight), reachesPageEdge(newReachesPageEdge) {}

  // Rows the packer opened run to the page's right edge and widen with it; a
  // cell handed back is bounded by its neighbours and must not.
  bool reachesPageEdge = true;

  // Free slots (page coordinates) below or beside placed pieces.
  const std::vector<RectangleExtended>& remaining() const { return remaining_; }
  // Zero-height runs on the row's bottom edge under pieces that filled the
  // row's whole height; they become free slots only if the row grows.
  const std::vector<RectangleExtended>& empty() const { return empty_; }

  // Index of the smallest slot that holds width x height (earlier slot on a tie), or -1.
  int fitsInRemainingSpaces(double width, double height) const;
  // -1: the tail cannot hold it; 1: exactly one side matches; 2: anything else.
  int itFits(double width, double height) const;
  void tryToAdd(double width, double height);
  RectangleExtended addToRemaining(double width, double height, int index);
  void mergeNeighbors() {}  // slots are never merged
  void updateHeight(double newHeight);

  void setEmptyRectangles(std::vector<RectangleExtended> list) { empty_ = std::move(list); }
  void setRemainigRectangles(std::vector<RectangleExtended> list) { remaining_ = std::move(list); }
  RectangleRow clone() const { return *this; }
  void dispose();

 private:
  std::vector<RectangleExtended> remaining_;
  std::vector<RectangleExtended> empty_;
};

}  // namespace moravels
