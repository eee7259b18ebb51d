#pragma once

#include "platform/core/Geometry.h"
#include "utils/ExtendedRectangle.h"

namespace moravels {

// The layout box of a screen: the whole area, the area inset by a padding and
// a module of a twelfth of each side. The getters hand out the stored boxes:
// moving one moves it for every later reader.
class CompositionRectangle {
 public:
  explicit CompositionRectangle(double width = 0, double height = 0, double padding = 1, int x = 0, int y = 0);

  void setWidth(double width);
  void setHeight(double height);
  // Reaches `padded` at the next change of width or height.
  void setPadding(double padding) { padding_ = padding; }
  double padding() const { return padding_; }

  ExtendedRectangle& main() { return main_; }
  ExtendedRectangle& padded() { return padded_; }
  platform::Rectangle& module() { return module_; }

 private:
  void update();

  ExtendedRectangle main_;
  double padding_;
  ExtendedRectangle padded_;
  platform::Rectangle module_;
};

}  // namespace moravels
