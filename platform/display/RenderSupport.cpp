/*
 * Turns quads into triangle batches for the renderer. addQuad first trims a quad to the visible
 * areas if it can, then append counts its filled area, flushes if texture, mode or smoothing
 * changes, and stores it, cut and darkened where announced dimmers lie. flush sends the stored
 * triangles as one draw; the destructor flushes too, so the renderer must outlive this object.
 * Darkening is applied as a quad is stored, so a dimmer has to be announced before the quads
 * beneath it and reached in its own turn.
 */
#include "platform/display/RenderSupport.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Renderer.h"

namespace platform {

namespace {
// A convex piece of a triangle; cut by axis-aligned lines it has at most seven corners.
struct Piece {
  // Eight places are enough: however many areas cut a triangle, a piece is still its overlap with
  // one upright rectangle, with at most 3 + 4 edges.
  std::array<Vertex, 8> v;
  int n = 0;
  void add(const Vertex& corner) {
    if (n < int(v.size())) v[std::size_t(n++)] = corner;
  }
};

Vertex between(const Vertex& p, const Vertex& q, float t) {
  auto mix = [t](std::uint8_t a, std::uint8_t b) {
    return std::uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
  };
  Vertex r;
  r.x = p.x + (q.x - p.x) * t, r.y = p.y + (q.y - p.y) * t;
  r.u = p.u + (q.u - p.u) * t, r.v = p.v + (q.v - p.v) * t;
  r.r = mix(p.r, q.r), r.g = mix(p.g, q.g), r.b = mix(p.b, q.b), r.a = mix(p.a, q.a);
  return r;
}

// Cuts `piece` along the line where `distance` is 0 into the part on its positive side and the rest.
template <class Distance>
void cut(const Piece& piece, Distance distance, Piece& positive, Piece& negative) {
  positive.n = negative.n = 0;
  for (int i = 0; i < piece.n; ++i) {
    const Vertex& p = piece.v[std::size_t(i)];
    const Vertex& q = piece.v[std::size_t((i + 1) % piece.n)];
    const float dp = distance(p), dq = distance(q);
    // A corner on the line belongs to both parts, and the strict test below then adds no second
    // point there.
    if (dp >= 0) positive.add(p);
    if (dp <= 0) negative.add(p);
    if ((dp > 0 && dq < 0) || (dp < 0 && dq > 0)) {
      // Distances 3 and -1 cross at t = 3 / 4; opposite signs keep the divisor from being 0.
      const Vertex x = between(p, q, dp / (dp - dq));
      positive.add(x), negative.add(x);
    }
  }
}

Rectangle boundsOf(const Vertex* v, int n) {
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (int i = 1; i < n; ++i)
    x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x), y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool holds(const Rectangle& outer, const Rectangle& inner) {
  return inner.x >= outer.x && inner.right() <= outer.right() && inner.y >= outer.y && inner.bottom() <= outer.bottom();
}

// Alpha stays as it is: a black layer on top scales source and destination alike, and the
// destination has been darkened already, so only the colour added here needs the factor.
void darken(Vertex& v, float keep) {
  v.r = std::uint8_t(float(v.r) * keep + 0.5f);
  v.g = std::uint8_t(float(v.g) * keep + 0.5f);
  v.b = std::uint8_t(float(v.b) * keep + 0.5f);
}
}  // namespace

void RenderSupport::announceDimmer(const void* owner, const Rectangle& area, std::uint8_t keep) {
  if (!area.isEmpty()) dimmers_.push_back({owner, area, float(keep) / 255});
}

// Quads stored earlier keep their darkening, so no flush is needed. One entry goes per call, so an
// owner announced twice is reached twice.
bool RenderSupport::reachDimmer(const void* owner) {
  const auto it = std::find_if(dimmers_.begin(), dimmers_.end(), [&](const Dimmer& d) { return d.owner == owner; });
  if (it == dimmers_.end()) return false;
  dimmers_.erase(it);
  return true;
}

void RenderSupport::darkenClear(std::uint32_t rgb) {
  if ((rgb & 0xFFFFFF) == 0) return;
  const auto areas = dimmers_;
  for (const Dimmer& d : areas) {
    std::array<Vertex, 4> q;
    for (std::size_t i = 0; i < 4; ++i) {
      Vertex& v = q[i];
      v.x = i & 1 ? d.area.right() : d.area.x, v.y = i >> 1 ? d.area.bottom() : d.area.y;
      v.r = std::uint8_t(rgb >> 16), v.g = std::uint8_t(rgb >> 8), v.b = std::uint8_t(rgb), v.a = 255;
    }
    // append darkens each area by every dimmer over it, so overlapping areas paint the same opaque
    // colour twice rather than darkening twice.
    append(q, nullptr, BlendMode::None, false);
  }
}

bool RenderSupport::appendDimmed(const std::array<Vertex, 4>& quad) {
  const Rectangle box = boundsOf(quad.data(), 4);
  float keep = 1;
  bool touched = false, whole = true;
  for (const Dimmer& d : dimmers_) {
    if (!box.intersects(d.area)) continue;
    touched = true;
    if (!holds(d.area, box)) whole = false;
    // Overlapping areas multiply: 0.5 and 0.5 keep 0.25. The product is used only if each touched
    // area holds the whole box; otherwise the pieces work out their own.
    keep *= d.keep;
  }
  if (!touched) return false;
  if (whole) {
    const int base = int(vertices_.size());
    for (Vertex v : quad) darken(v, keep), vertices_.push_back(v);
    for (int i : {0, 1, 2, 1, 3, 2}) indices_.push_back(base + i);
    return true;
  }
  // Straddling an edge: each triangle is cut into the parts inside and outside each area.
  for (const auto& corners : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{1, 3, 2}}) {
    const Vertex triangle[3] = {quad[std::size_t(corners[0])], quad[std::size_t(corners[1])],
                                quad[std::size_t(corners[2])]};
    appendPiece(triangle, 3, 0, 1);
  }
  return true;
}

// Cuts a convex piece by area number next and, through recursion, by the later ones; keep carries
// the factor of the areas already found to cover it. dimmers_ must not change meanwhile.
void RenderSupport::appendPiece(const Vertex* corners, int n, std::size_t next, float keep) {
  // Cuts that only touch a corner or side leave two points or fewer, which have nothing to fill.
  if (n < 3) return;
  const Rectangle box = boundsOf(corners, n);
  while (next < dimmers_.size() && !box.intersects(dimmers_[next].area)) ++next;
  if (next == dimmers_.size()) {
    const int base = int(vertices_.size());
    for (int i = 0; i < n; ++i) {
      Vertex v = corners[i];
      darken(v, keep);
      vertices_.push_back(v);
    }
    // A convex piece can be filled as a fan from its first corner: five corners give 0 1 2, 0 2 3
    // and 0 3 4.
    for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    return;
  }
  const Dimmer& d = dimmers_[next];
  Piece rest, inside, outside;
  for (int i = 0; i < n; ++i) rest.add(corners[i]);
  // What falls outside one side is done with this area and goes on with keep unchanged; the
  // remainder faces the other sides. A piece from x 0 to 10 over an area from 4 to 6 sheds 0 to 4,
  // then 6 to 10.
  const auto side = [&](auto distance) {
    cut(rest, distance, inside, outside);
    appendPiece(outside.v.data(), outside.n, next + 1, keep);
    rest = inside;
  };
  side([&](const Vertex& v) { return v.x - d.area.x; });
  side([&](const Vertex& v) { return d.area.right() - v.x; });
  side([&](const Vertex& v) { return v.y - d.area.y; });
  side([&](const Vertex& v) { return d.area.bottom() - v.y; });
  appendPiece(rest.v.data(), rest.n, next + 1, keep * d.keep);
}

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
    // Cross products of successive corners sum to twice the area: a 10 x 5 quad gives 100, so 50.
    // Quads running the other way round sum negative, hence the abs below.
    twice += double(p.x) * double(q.y) - double(q.x) * double(p.y);
  }
  return std::abs(twice) / 2;
}

void RenderSupport::addQuad(const std::array<Vertex, 4>& quad, GpuTexture* texture, BlendMode mode, bool smoothing) {
  // The result is true also when no area meets the quad, which is then dropped.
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
  // Spans keep their sign so that a mirrored quad still maps: from x 100 to 0, a part's corner at
  // 25 gets s = 0.75.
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
  // Without a fixed target, quads go wherever the renderer points at flush time, so flush before
  // switching targets.
  const GpuTexture* target = fixed_ ? target_ : renderer_.renderTarget();
  renderer_.countFilled(target ? coveredArea(quad, float(target->width()), float(target->height()))
                               : coveredArea(quad, float(renderer_.logicalWidth()), float(renderer_.logicalHeight())));
  // Must come before the new state is stored, since flush draws the waiting triangles with the old
  // one.
  if (!vertices_.empty() && (texture != texture_ || mode != mode_ || smoothing != smoothing_)) flush();
  texture_ = texture, mode_ = mode, smoothing_ = smoothing;
  // Multiply and erase keep a darkened destination darkened as they are. Screen is not linear in what lies
  // under it: under a dim quad it comes out a little lighter than under a plain one.
  if (!dimmers_.empty() && mode != BlendMode::Multiply && mode != BlendMode::Erase && appendDimmed(quad)) return;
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
  // The renderer is shared, so its current target is put back after the draw.
  if (fixed_ && previous != target_) renderer_.setRenderTarget(previous);
  vertices_.clear();
  indices_.clear();
  ++draws_;
}

RenderState RenderSupport::childState(const RenderState& parent, const DisplayObject& child) {
  RenderState s;
  s.matrix = child.transformationMatrix().concat(parent.matrix);
  s.alpha = parent.alpha * child.alpha;
  // The result is never Auto as long as the parent's mode is not.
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
