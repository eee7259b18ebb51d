#pragma once

#include <optional>
#include <string>
#include <vector>

#include "utils/RectangleExtended.h"
#include "utils/RectangleRow.h"

namespace moravels {

struct PackingPoint {
  double x = 0;
  double y = 0;
  bool operator==(const PackingPoint&) const = default;
};

// Shelf packer of one atlas page. It only computes positions; callers add
// their own border to the sizes they ask for.
class Packing {
 public:
  static constexpr double LIMIT_SIZE = 2048;

  Packing() { reset(); }

  std::string name;  // label for traces only
  double currentMaxHeight = 0;
  bool newRow = false;
  // Set when getPoint grew the page; callers clear it before asking.
  bool isResized = false;

  void reset(double width = 64, double height = 64);
  void dispose();

  double textureWidth() const { return currentWidth_; }
  double textureHeight() const { return currentHeight_; }
  double limitSize() const { return limitSize_; }
  const RectangleExtended& base() const { return base_; }
  const std::vector<RectangleRow>& rows() const { return rows_; }

  // Top-left corner of the place given to a width x height piece, growing the
  // page as needed; none when it fits nowhere even at the size limit.
  std::optional<PackingPoint> getPoint(double width, double height, double maxHeight = -1);
  void resizeLastRow(double newHeight);
  void resize(double width, double height);
  void pushNewRow(double x, double y, double width, double height);
  void unshiftNewRow(double x, double y, double width, double height);
  void setBase(const RectangleExtended& rect) { base_ = rect; }
  void setRows(std::vector<RectangleRow> list) { rows_ = std::move(list); }
  Packing clone() const { return *this; }

 protected:
  // Doubles one side, the width first while it is not greater than the height.
  bool resizeProportional(double width, double height);

 private:
  void widenRows(double by);

  double currentHeight_ = 64;
  double currentWidth_ = 64;
  RectangleExtended base_;
  double limitSize_ = LIMIT_SIZE;
  std::vector<RectangleRow> rows_;
};

}  // namespace moravels
