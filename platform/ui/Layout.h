#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/display/DisplayObject.h"

namespace platform {

namespace LayoutAlign {
inline constexpr const char* LEFT = "left";
inline constexpr const char* CENTER = "center";
inline constexpr const char* RIGHT = "right";
inline constexpr const char* TOP = "top";
inline constexpr const char* MIDDLE = "middle";
inline constexpr const char* BOTTOM = "bottom";
}  // namespace LayoutAlign

// Places the items of a container. An item is measured by its bounds in the
// container (so a moved pivot counts) and placed so those bounds land where
// the layout wants them.
class Layout {
 public:
  using Items = std::vector<std::shared_ptr<DisplayObject>>;
  virtual ~Layout() = default;
  // Positions the items in a viewport of that size (NaN: size to the
  // content) and returns the size of the content.
  virtual Point layout(const Items& items, float viewportWidth, float viewportHeight) = 0;

  float gap = 0;
  float paddingTop = 0, paddingRight = 0, paddingBottom = 0, paddingLeft = 0;
  void setPadding(float all) { paddingTop = paddingRight = paddingBottom = paddingLeft = all; }

 protected:
  // The item's box in its parent's space.
  static Rectangle boxOf(const DisplayObject& item);
  // Moves the item so its box's top-left corner is at (x, y).
  static void placeAt(DisplayObject& item, float x, float y);
  // Offset for aligning `size` in `space`.
  static float alignOffset(const std::string& align, float space, float size);
};

// Items side by side, left to right.
class HorizontalLayout : public Layout {
 public:
  std::string horizontalAlign = LayoutAlign::LEFT;  // when the content is narrower than the viewport
  std::string verticalAlign = LayoutAlign::TOP;
  Point layout(const Items& items, float viewportWidth, float viewportHeight) override;
};

// Items one under the other, top to bottom.
class VerticalLayout : public Layout {
 public:
  std::string horizontalAlign = LayoutAlign::LEFT;
  std::string verticalAlign = LayoutAlign::TOP;  // when the content is shorter than the viewport
  Point layout(const Items& items, float viewportWidth, float viewportHeight) override;
};

// Equal tiles (the largest item's size) in rows that fill the viewport's
// width, then wrap; or, for columns, fill its height and wrap sideways.
class TiledLayout : public Layout {
 public:
  float horizontalGap = NAN, verticalGap = NAN;  // NaN: gap
  // Tiles per row (rows layout) or per column; 0: as many as fit.
  int requestedCount = 0;
  std::string tileHorizontalAlign = LayoutAlign::CENTER;  // of an item within its tile
  std::string tileVerticalAlign = LayoutAlign::MIDDLE;

 protected:
  explicit TiledLayout(bool rows) : rows_(rows) {}
  Point layout(const Items& items, float viewportWidth, float viewportHeight) override;

 private:
  bool rows_;
};

class TiledRowsLayout : public TiledLayout {
 public:
  TiledRowsLayout() : TiledLayout(true) {}
  using TiledLayout::layout;
};

class TiledColumnsLayout : public TiledLayout {
 public:
  TiledColumnsLayout() : TiledLayout(false) {}
  using TiledLayout::layout;
};

}  // namespace platform
