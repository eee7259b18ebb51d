/*
 * Rounds the outer box to whole units and derives the inset box and the grid cell from it,
 * recomputing both after a change of width or height.
 */
#include "utils/CompositionRectangle.h"

#include <cmath>

namespace moravels {

namespace {
// Nearest whole number, halves upward.
float whole(double v) { return static_cast<float>(std::floor(v + 0.5)); }
}  // namespace

CompositionRectangle::CompositionRectangle(double width, double height, double padding, int x, int y)
    : main_(static_cast<float>(x), static_cast<float>(y), whole(width), whole(height)), padding_(padding) {
  update();
}

void CompositionRectangle::setWidth(double width) {
  main_.width = whole(width);
  update();
}

void CompositionRectangle::setHeight(double height) {
  main_.height = whole(height);
  update();
}

// A 100 by 50 box at 0,0 with padding 10 gives padded_ 10,10,80,30 and module_ 0,0,8,4, since the
// twelfths are floored.
void CompositionRectangle::update() {
  auto p = static_cast<float>(padding_);
  padded_ = ExtendedRectangle(main_.x + p, main_.y + p, main_.width - 2 * p, main_.height - 2 * p);
  module_ = platform::Rectangle{0, 0, std::floor(main_.width / 12), std::floor(main_.height / 12)};
}

}  // namespace moravels
