/*
 * Places pieces on one shelf of an atlas page and keeps account of the space they leave. A piece
 * goes either to the tail, through itFits and tryToAdd, or into a free slot, through
 * fitsInRemainingSpaces and addToRemaining; the index passed between those two holds only until
 * the slot list next changes. updateHeight turns the runs under full-height pieces into slots once
 * the row grows.
 */
#include "utils/RectangleRow.h"

namespace moravels {

int RectangleRow::fitsInRemainingSpaces(double w, double h) const {
  int best = -1;
  for (int i = 0; i < int(remaining_.size()); ++i) {
    const auto& s = remaining_[i];
    if (s.width >= w && s.height >= h && (best < 0 || s.area < remaining_[best].area)) best = i;
  }
  return best;
}

int RectangleRow::itFits(double w, double h) const {
  if (width < w || height < h) return -1;
  bool widthMatches = width == w && height > h;
  bool heightMatches = height == h && width > w;
  return (widthMatches || heightMatches) ? 1 : 2;
}

void RectangleRow::tryToAdd(double w, double h) {
  if (height > h) {
    remaining_.emplace_back(x, y + h, w, height - h);
  } else if (!empty_.empty() && empty_.back().right() == x) {
    empty_.back().width += w;
    empty_.back().updateArea();
  } else {
    empty_.emplace_back(x, y + height, w, 0);
  }
  x += w;
  width -= w;
  updateArea();
}

RectangleExtended RectangleRow::addToRemaining(double w, double h, int index) {
  // Cuts the slot in two: a 4 x 3 piece in a 10 x 8 slot leaves 6 x 8 to its right and 4 x 5 below
  // it. Both go in at the old index, so the lower part ends up first.
  RectangleExtended s = remaining_[index];
  RectangleExtended rightPart(s.x + w, s.y, s.width - w, s.height);
  RectangleExtended lowerPart(s.x, s.y + h, w, s.height - h);
  remaining_.erase(remaining_.begin() + index);
  if (rightPart.area > 0) remaining_.insert(remaining_.begin() + index, rightPart);
  if (lowerPart.area > 0) remaining_.insert(remaining_.begin() + index, lowerPart);
  return s;
}

void RectangleRow::updateHeight(double newHeight) {
  double d = newHeight - height;
  if (d <= 0) return;
  double oldBottom = bottom();
  // Existing slots all reach the old bottom edge, so they simply grow.
  for (auto& s : remaining_) {
    s.height += d;
    s.updateArea();
  }
  for (const auto& column : empty_) remaining_.emplace_back(column.x, oldBottom, column.width, d);
  empty_.clear();
  height += d;
  updateArea();
}

void RectangleRow::dispose() {
  remaining_.clear();
  empty_.clear();
}

}  // namespace moravels
