#include "platform/display/RenderSupport.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Renderer.h"

namespace platform {

double RenderSupport::coveredArea(const std::array<Vertex, 4>& quad, float width, float height) {
  // The corners in order around the quad.
  std::array<Point, 8> a{}, b{};
  int n = 0;
  bool inside = true;
  for (int i : {0, 1, 3, 2}) {
    const Point p{quad[std::size_t(i)].x, quad[std::size_t(i)].y};
    inside = inside && p.x >= 0 && p.y >= 0 && p.x <= width && p.y <= height;
    a[std::size_t(n++)] = p;
  }
  // Mostly the whole quad is inside; otherwise it is clipped one edge of the target at a time.
  if (!inside) {
    auto clip = [&](auto distance) {
      int m = 0;
      for (int i = 0; i < n; ++i) {
        const Point p = a[std::size_t(i)], q = a[std::size_t((i + 1) % n)];
        const float dp = distance(p), dq = distance(q);
        if (dp >= 0) b[std::size_t(m++)] = p;
        if ((dp >= 0) != (dq >= 0)) {
          const float t = dp / (dp - dq);
          b[std::size_t(m++)] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
        }
      }
      a = b, n = m;
    };
    clip([](Point p) { return p.x; });
    clip([&](Point p) { return width - p.x; });
    clip([](Point p) { return p.y; });
    clip([&](Point p) { return height - p.y; });
  }
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const Point p = a[std::size_t(i)], q = a[std::size_t((i + 1) % n)];
    twice += double(p.x) * double(q.y) - double(q.x) * double(p.y);
  }
  return std::abs(twice) / 2;
}

void RenderSupport::addQuad(const std::array<Vertex, 4>& quad, GpuTexture* texture, BlendMode mode, bool smoothing) {
  if (visible_ && addVisibleParts(quad, texture, mode, smoothing)) return;
  append(quad, texture, mode, smoothing);
}

bool RenderSupport::addVisibleParts(const std::array<Vertex, 4>& q, GpuTexture* texture, BlendMode mode,
                                    bool smoothing) {
  // Corners are 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, possibly mirrored.
  const bool upright = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[2].x && q[1].x == q[3].x &&
                       q[0].x != q[1].x && q[0].y != q[2].y;
  auto sameColour = [&](const Vertex& v) { return v.r == q[0].r && v.g == q[0].g && v.b == q[0].b && v.a == q[0].a; };
  if (!upright || !sameColour(q[1]) || !sameColour(q[2]) || !sameColour(q[3])) return false;
  // The texture must map as one affine picture for its parts to show the same pixels.
  constexpr float SLACK = 1e-6f;
  if (std::abs(q[3].u - (q[1].u + q[2].u - q[0].u)) > SLACK || std::abs(q[3].v - (q[1].v + q[2].v - q[0].v)) > SLACK)
    return false;
  const float left = std::min(q[0].x, q[1].x), right = std::max(q[0].x, q[1].x);
  const float top = std::min(q[0].y, q[2].y), bottom = std::max(q[0].y, q[2].y);
  const float spanX = q[1].x - q[0].x, spanY = q[2].y - q[0].y;
  for (const Rectangle& area : *visible_) {
    const float x0 = std::max(left, area.x), x1 = std::min(right, area.x + area.width);
    const float y0 = std::max(top, area.y), y1 = std::min(bottom, area.y + area.height);
    if (x0 >= x1 || y0 >= y1) continue;
    std::array<Vertex, 4> part = q;
    const float xs[2] = {x0, x1}, ys[2] = {y0, y1};
    for (std::size_t i = 0; i < 4; ++i) {
      Vertex& v = part[i];
      v.x = xs[i & 1], v.y = ys[i >> 1];
      // Where the corner falls along the quad's two sides.
      const float s = (v.x - q[0].x) / spanX, t = (v.y - q[0].y) / spanY;
      v.u = q[0].u + (q[1].u - q[0].u) * s + (q[2].u - q[0].u) * t;
      v.v = q[0].v + (q[1].v - q[0].v) * s + (q[2].v - q[0].v) * t;
    }
    append(part, texture, mode, smoothing);
  }
  return true;
}

void RenderSupport::append(const std::array<Vertex, 4>& quad, GpuTexture* texture, BlendMode mode, bool smoothing) {
  const GpuTexture* target = fixed_ ? target_ : renderer_.renderTarget();
  renderer_.countFilled(target ? coveredArea(quad, float(target->width()), float(target->height()))
                               : coveredArea(quad, float(renderer_.logicalWidth()), float(renderer_.logicalHeight())));
  if (!vertices_.empty() && (texture != texture_ || mode != mode_ || smoothing != smoothing_)) flush();
  texture_ = texture, mode_ = mode, smoothing_ = smoothing;
  int base = int(vertices_.size());
  vertices_.insert(vertices_.end(), quad.begin(), quad.end());
  // Corners are 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
  for (int i : {0, 1, 2, 1, 3, 2}) indices_.push_back(base + i);
}

void RenderSupport::flush() {
  if (vertices_.empty()) return;
  GpuTexture* previous = renderer_.renderTarget();
  if (fixed_ && previous != target_) renderer_.setRenderTarget(target_);
  renderer_.drawTriangles(texture_, mode_, smoothing_, vertices_, indices_);
  if (fixed_ && previous != target_) renderer_.setRenderTarget(previous);
  vertices_.clear();
  indices_.clear();
  ++draws_;
}

RenderState RenderSupport::childState(const RenderState& parent, const DisplayObject& child) {
  RenderState s;
  s.matrix = child.transformationMatrix().concat(parent.matrix);
  s.alpha = parent.alpha * child.alpha;
  s.blendMode = child.blendMode == BlendMode::Auto ? parent.blendMode : child.blendMode;
  return s;
}

bool RenderSupport::canDraw(const RenderState& s) {
  const Matrix& m = s.matrix;
  // A property that is not a number leaves the object without a transform.
  return s.alpha > 0 && std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty) && (m.a * m.d - m.b * m.c) != 0;
}

}  // namespace platform
