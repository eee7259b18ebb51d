#include "platform/display/RenderSupport.h"

#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/Renderer.h"

namespace platform {

void RenderSupport::addQuad(const std::array<Vertex, 4>& quad, GpuTexture* texture, BlendMode mode, bool smoothing) {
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
