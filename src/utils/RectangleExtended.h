#pragma once

namespace moravels {

// A rectangle of reals with its area cached; the packer compares areas often.
struct RectangleExtended {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double area = 0;

  RectangleExtended() = default;
  RectangleExtended(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {
    updateArea();
  }

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  void updateArea() { area = width * height; }
  RectangleExtended clone() const { return *this; }

  bool operator==(const RectangleExtended& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

}  // namespace moravels
