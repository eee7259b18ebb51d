/*
 * Plain value types for points, rectangles and affine transforms. Rectangles use half-open edges,
 * and matrix builders return a new transform with the extra step applied last, so chained calls
 * read in the order they act on a point.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
  float x = 0;
  float y = 0;
  bool operator==(const Point&) const = default;
};

struct Rectangle {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float left() const { return x; }
  float top() const { return y; }
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  // The right and bottom edges are outside, so a point shared by two adjoining rectangles belongs
  // to just one.
  bool contains(float px, float py) const { return px >= x && py >= y && px < right() && py < bottom(); }
  // Strict comparisons mean touching edges do not count: x 0 with width 10 misses a rectangle
  // starting at x 10.
  bool intersects(const Rectangle& o) const {
    return o.x < right() && o.right() > x && o.y < bottom() && o.bottom() > y;
  }
  Rectangle intersection(const Rectangle& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // No overlap gives the all-zero rectangle, not one with negative size.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  // Smallest rectangle holding both; an empty side is ignored.
  Rectangle unionWith(const Rectangle& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    float l = std::min(x, o.x), t = std::min(y, o.y);
    float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
  bool operator==(const Rectangle&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix identity() { return {}; }
  // this then other (other applied after this).
  Matrix concat(const Matrix& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
  }
  Matrix inverted() const {
    float det = a * d - b * c;
    // A zero determinant has no inverse; this result sends every point to (-tx, -ty) and avoids
    // dividing by zero.
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    Matrix m{d / det, -b / det, -c / det, a / det, 0, 0};
    // The translation is undone through the already inverted linear part. Scale 2 with tx 10 gives
    // scale 0.5 and tx -5, so 3 maps to 16 and back to 3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
  }
  Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Matrix translated(float dx, float dy) const { return concat({1, 0, 0, 1, dx, dy}); }
  Matrix scaled(float sx, float sy) const { return concat({sx, 0, 0, sy, 0, 0}); }
  // A positive angle turns the x axis towards the y axis.
  Matrix rotated(float radians) const {
    float cs = std::cos(radians), sn = std::sin(radians);
    return concat({cs, sn, -sn, cs, 0, 0});
  }
  // Bounds of a rectangle after the transform.
  Rectangle transformRect(const Rectangle& r) const {
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}), transformPoint({r.x, r.bottom()}),
                  transformPoint({r.right(), r.bottom()})};
    // Starting from a real corner keeps the origin out of the bounds. A 10 by 10 square at the
    // origin turned 45 degrees gives x about -7.07 and width about 14.14.
    float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

}  // namespace platform
