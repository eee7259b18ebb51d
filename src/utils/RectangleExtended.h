#pragma once

namespace moravels {

// The atlas packer's rectangle (Packing, RectangleRow): 64-bit reals with the area cached, since the packer
// compares areas often. Not the layout box of the screens, which is ExtendedRectangle.
struct RectangleExtended {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double area = 0;

  RectangleExtended() = default;
  RectangleExtended(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) { updateArea(); }

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  void updateArea() { area = width * height; }
  RectangleExtended clone() const { return *this; }

  bool operator==(const RectangleExtended& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

}  // namespace moravels
