/*
 * Positions container items in a row, a column or a grid of equal tiles, and returns the content
 * size including padding. Every layout measures through boxOf() and moves through placeAt(), so
 * controls are validated before their bounds are used. The horizontal and vertical layouts share
 * lineLayout(), which works along one axis and across the other; TiledLayout has its own pass for
 * rows and columns.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <functional>

#include "platform/ui/Control.h"

namespace platform {

Rectangle Layout::boxOf(const DisplayObject& item) {
  // An invalid control would report its old size, so it is validated first. This can run its
  // draw() and send "resize" in the middle of a layout.
  if (auto* c = dynamic_cast<const Control*>(&item)) const_cast<Control*>(c)->validate();
  return item.bounds();
}

void Layout::placeAt(DisplayObject& item, float x, float y) {
  Rectangle b = boxOf(item);
  // Moves by the difference, since x need not be the box's left edge: with x = 50 and a box
  // starting at 40, a target of 10 gives x = 20.
  item.x += x - b.x;
  item.y += y - b.y;
}

namespace {
float offsetFor(const std::string& align, float space, float size) {
  // With no viewport size, or content that fills or exceeds it, the content starts at the padding
  // instead of at a negative offset.
  if (std::isnan(space) || space <= size) return 0;
  if (align == LayoutAlign::CENTER || align == LayoutAlign::MIDDLE) return (space - size) / 2;
  if (align == LayoutAlign::RIGHT || align == LayoutAlign::BOTTOM) return space - size;
  return 0;
}

// The shared work of the two line layouts: along is x for horizontal.
Point lineLayout(const Layout::Items& items, bool horizontal, float gap, float padStart, float padEnd,
                 float padCrossStart, float padCrossEnd, const std::string& alongAlign, const std::string& crossAlign,
                 float viewAlong, float viewCross, const std::function<Rectangle(const DisplayObject&)>& box,
                 const std::function<void(DisplayObject&, float, float)>& place) {
  float along = 0, cross = 0;
  std::vector<Rectangle> boxes;
  for (const auto& item : items) {
    Rectangle b = box(*item);
    boxes.push_back(b);
    along += horizontal ? b.width : b.height;
    cross = std::max(cross, horizontal ? b.height : b.width);
  }
  // The guard matters: size() is unsigned, so subtracting 1 from an empty list's size would wrap
  // to a huge number.
  if (!items.empty()) along += gap * float(items.size() - 1);
  float contentAlong = along + padStart + padEnd;
  float contentCross = cross + padCrossStart + padCrossEnd;
  // Without a viewport size across, the largest item sets the room, and smaller items align
  // against it.
  float innerCross = (std::isnan(viewCross) ? contentCross : viewCross) - padCrossStart - padCrossEnd;
  // Widths 30 and 50, gap 10 and padding 5 make along 90. Centred in a view of 200, the offset is
  // (190 - 90) / 2 = 50, so the items start at 55 and 95.
  float pos = padStart + offsetFor(alongAlign, viewAlong - padStart - padEnd, along);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Rectangle& b = boxes[i];
    float size = horizontal ? b.height : b.width;
    float c = padCrossStart;
    if (crossAlign == LayoutAlign::CENTER || crossAlign == LayoutAlign::MIDDLE)
      c += (innerCross - size) / 2;
    else if (crossAlign == LayoutAlign::RIGHT || crossAlign == LayoutAlign::BOTTOM)
      c += innerCross - size;
    if (horizontal)
      place(*items[i], pos, c);
    else
      place(*items[i], c, pos);
    pos += (horizontal ? b.width : b.height) + gap;
  }
  return horizontal ? Point{contentAlong, contentCross} : Point{contentCross, contentAlong};
}
}  // namespace

float Layout::alignOffset(const std::string& align, float space, float size) { return offsetFor(align, space, size); }

Point HorizontalLayout::layout(const Items& items, float vw, float vh) {
  // boxOf and placeAt are protected, so they are handed over as functions that the free
  // lineLayout() can call.
  return lineLayout(items, true, gap, paddingLeft, paddingRight, paddingTop, paddingBottom, horizontalAlign,
                    verticalAlign, vw, vh, boxOf, placeAt);
}

Point VerticalLayout::layout(const Items& items, float vw, float vh) {
  // Along is now y: top and bottom padding, verticalAlign and vh take the leading places, and
  // lineLayout() swaps the returned size back.
  return lineLayout(items, false, gap, paddingTop, paddingBottom, paddingLeft, paddingRight, verticalAlign,
                    horizontalAlign, vh, vw, boxOf, placeAt);
}

Point TiledLayout::layout(const Items& items, float vw, float vh) {
  float hGap = std::isnan(horizontalGap) ? gap : horizontalGap;
  float vGap = std::isnan(verticalGap) ? gap : verticalGap;
  float tileW = 0, tileH = 0;
  for (const auto& item : items) {
    Rectangle b = boxOf(*item);
    tileW = std::max(tileW, b.width);
    tileH = std::max(tileH, b.height);
  }
  // Leaving here also keeps perLine at 1 or more below, as the item count can stand in for it and
  // is then a divisor.
  if (items.empty()) return {paddingLeft + paddingRight, paddingTop + paddingBottom};
  // Tiles along the filling direction (a row's width, or a column's height).
  float space = rows_ ? vw - paddingLeft - paddingRight : vh - paddingTop - paddingBottom;
  float tile = rows_ ? tileW : tileH, g = rows_ ? hGap : vGap;
  // When computed, n tiles need n * tile + (n - 1) * g, hence the added gap: space 320, tile 100
  // and gap 10 give 330 / 110 = 3. At least one tile is placed even if it does not fit.
  int perLine = requestedCount;
  if (perLine <= 0)
    perLine = (std::isnan(space) || tile <= 0) ? int(items.size()) : std::max(1, int((space + g) / (tile + g)));
  // Rounds up: 7 items at 3 per line give 9 / 3 = 3 lines.
  int lines = int((items.size() + std::size_t(perLine) - 1) / std::size_t(perLine));
  for (std::size_t i = 0; i < items.size(); ++i) {
    int along = int(i) % perLine, line = int(i) / perLine;
    int col = rows_ ? along : line, row = rows_ ? line : along;
    Rectangle b = boxOf(*items[i]);
    float x = paddingLeft + float(col) * (tileW + hGap) + alignOffset(tileHorizontalAlign, tileW, b.width);
    float y = paddingTop + float(row) * (tileH + vGap) + alignOffset(tileVerticalAlign, tileH, b.height);
    placeAt(*items[i], x, y);
  }
  // A line that is not full counts only its real tiles: 3 items with 5 requested give 3 columns.
  int cols = rows_ ? std::min(perLine, int(items.size())) : lines;
  int rowsN = rows_ ? lines : std::min(perLine, int(items.size()));
  return {paddingLeft + paddingRight + float(cols) * tileW + float(std::max(0, cols - 1)) * hGap,
          paddingTop + paddingBottom + float(rowsN) * tileH + float(std::max(0, rowsN - 1)) * vGap};
}

}  // namespace platform
