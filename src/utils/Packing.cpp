/*
 * Places rectangles on a page in horizontal rows. rows_ holds the rows and base_ the free area
 * below them. getPoint first tries the rows, then cuts a new row from the top of base_, and
 * doubles a page side when base_ is too small. After a change to its sides base_ needs updateArea.
 */
#include "utils/Packing.h"

namespace moravels {

void Packing::reset(double width, double height) {
  newRow = false;
  rows_.clear();
  currentWidth_ = width;
  currentHeight_ = height;
  base_ = RectangleExtended(0, 0, width, height);
}

void Packing::dispose() {
  for (auto& row : rows_) row.dispose();
  rows_.clear();
}

std::optional<PackingPoint> Packing::getPoint(double w, double h, double maxHeight) {
  // Each pass ends with a place, a failure or a larger page; as doubling stops at limitSize_, the
  // loop ends.
  for (;;) {
    int chosen = -1;
    int chosenScore = 0;
    for (int i = 0; i < int(rows_.size()); ++i) {
      auto& row = rows_[i];
      // A gap left in a row is taken at once, before later rows are looked at.
      int slot = row.fitsInRemainingSpaces(w, h);
      if (slot >= 0) {
        auto s = row.addToRemaining(w, h, slot);
        return PackingPoint{s.x, s.y};
      }
      int score = row.itFits(w, h);
      // The lowest score wins, the earlier row on a tie; -1 means the piece does not fit.
      if (score != -1 && (chosen < 0 || score < chosenScore)) {
        chosen = i;
        chosenScore = score;
      }
    }
    if (chosen >= 0) {
      auto& row = rows_[chosen];
      PackingPoint p{row.x, row.y};
      row.tryToAdd(w, h);
      return p;
    }

    double rowHeight = maxHeight != -1 ? maxHeight : h;
    currentMaxHeight = rowHeight;
    if (rowHeight > base_.height || w > base_.width) {
      if (!resizeProportional(w, rowHeight)) return std::nullopt;
      isResized = true;
      maxHeight = rowHeight;
      // Starts over with the rows, since those just widened may now hold the piece.
      continue;
    }

    newRow = true;
    rows_.emplace_back(0, base_.y, currentWidth_, rowHeight);
    // A row of height 20 on a fresh 64 by 64 page moves base_ to y 20 with height 44.
    base_.y += rowHeight;
    base_.height -= rowHeight;
    base_.updateArea();
    rows_.back().tryToAdd(w, h);
    return PackingPoint{0, rows_.back().y};
  }
}

bool Packing::resizeProportional(double, double) {
  // One side doubles per call: 64 by 64 becomes 128 by 64, then 128 by 128. The sizes asked for
  // are not read, so getPoint may need several calls.
  if (currentWidth_ <= currentHeight_ && currentWidth_ * 2 <= limitSize_) {
    widenRows(currentWidth_);
    base_.width += currentWidth_;
    base_.updateArea();
    currentWidth_ *= 2;
    return true;
  }
  if (currentHeight_ * 2 <= limitSize_) {
    base_.height += currentHeight_;
    base_.updateArea();
    currentHeight_ *= 2;
    return true;
  }
  return false;
}

void Packing::resizeLastRow(double newHeight) {
  if (rows_.empty()) return;
  double d = newHeight - rows_.back().height;
  // A lower height would move the free area up over the row's pieces.
  if (d <= 0) return;
  if (d <= base_.height) rows_.back().updateHeight(newHeight);
  base_.y += d;
  base_.height -= d;
  base_.updateArea();
}

void Packing::resize(double width, double height) {
  double dw = width - currentWidth_;
  double dh = height - currentHeight_;
  widenRows(dw);
  base_.width += dw;
  base_.height += dh;
  base_.updateArea();
  currentWidth_ = width;
  currentHeight_ = height;
}

void Packing::widenRows(double by) {
  for (auto& row : rows_) {
    if (!row.reachesPageEdge) continue;
    row.width += by;
    row.updateArea();
  }
}

// base_ is not moved here, so the caller must keep it clear of the added row.
void Packing::pushNewRow(double x, double y, double width, double height) {
  rows_.emplace_back(x, y, width, height, false);
}

void Packing::unshiftNewRow(double x, double y, double width, double height) {
  // Put at the front, so getPoint looks at this row first.
  rows_.insert(rows_.begin(), RectangleRow(x, y, width, height, false));
}

}  // namespace moravels
