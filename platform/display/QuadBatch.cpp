/*
 * Stores quads as finished vertices and replays them. The add methods turn objects into entries
 * through addEntry or, for a batch, appendBatch; position, colour and alpha are worked out there
 * once, in batch space. render then applies only the inherited matrix and alpha to a copy of each
 * entry and sends it to RenderSupport, which joins neighbours into draws. Blend mode Auto may stay
 * in an entry and is settled when an outer mode is known.
 */
#include "platform/display/QuadBatch.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderSupport.h"
#include "platform/display/Texture.h"

namespace platform {

namespace {
// All four channels shrink together because the colours are premultiplied. There is no clamp, so
// alpha must lie in 0..1; 200 at 0.5 becomes 100.
void scaleColour(Vertex& v, float alpha) {
  v.r = std::uint8_t(float(v.r) * alpha + 0.5f);
  v.g = std::uint8_t(float(v.g) * alpha + 0.5f);
  v.b = std::uint8_t(float(v.b) * alpha + 0.5f);
  v.a = std::uint8_t(float(v.a) * alpha + 0.5f);
}

BlendMode combined(BlendMode own, BlendMode inherited) { return own == BlendMode::Auto ? inherited : own; }
}  // namespace

void QuadBatch::addEntry(const Quad& quad, std::shared_ptr<Texture> texture, bool smoothing, float entryAlpha,
                         const Matrix& m, BlendMode mode) {
  Entry e;
  quad.buildVertices(m, entryAlpha, e.vertices);
  e.texture = std::move(texture);
  e.smoothing = smoothing;
  e.blendMode = mode;
  quads_.push_back(std::move(e));
}

void QuadBatch::addQuad(const Quad& quad, float parentAlpha, const std::optional<Matrix>& matrix,
                        std::optional<BlendMode> modeOverride) {
  // An Image passed as a plain Quad is redirected, or it would lose its texture and smoothing.
  if (auto* image = dynamic_cast<const Image*>(&quad)) {
    addImage(*image, parentAlpha, matrix, modeOverride);
    return;
  }
  addEntry(quad, nullptr, true, parentAlpha * quad.alpha, matrix.value_or(quad.transformationMatrix()),
           modeOverride.value_or(quad.blendMode));
}

void QuadBatch::addImage(const Image& image, float parentAlpha, const std::optional<Matrix>& matrix,
                         std::optional<BlendMode> modeOverride) {
  if (!image.texture()) return;
  addEntry(image, image.texture(), image.smoothing(), parentAlpha * image.alpha,
           matrix.value_or(image.transformationMatrix()), modeOverride.value_or(image.blendMode));
}

void QuadBatch::addQuadBatch(const QuadBatch& batch, float parentAlpha, const std::optional<Matrix>& matrix,
                             std::optional<BlendMode> modeOverride) {
  appendBatch(batch, matrix.value_or(batch.transformationMatrix()), parentAlpha * batch.alpha,
              modeOverride.value_or(batch.blendMode));
}

void QuadBatch::appendBatch(const QuadBatch& batch, const Matrix& m, float batchAlpha, BlendMode mode) {
  std::vector<Entry> copies = batch.quads_;  // batch may be this one
  for (auto& e : copies) {
    for (auto& v : e.vertices) {
      Point p = m.transformPoint({v.x, v.y});
      v.x = p.x, v.y = p.y;
      if (batchAlpha < 1) scaleColour(v, batchAlpha);
    }
    e.blendMode = combined(e.blendMode, mode);
    quads_.push_back(std::move(e));
  }
}

// Walks the tree depth first, so entries keep the order of the children, with transforms and
// alphas multiplied in on the way down. The starting object's visible flag is not tested, and
// types other than the four below add nothing.
void QuadBatch::addDisplayObject(const DisplayObject& object, float parentAlpha, const std::optional<Matrix>& matrix) {
  struct Walk {
    QuadBatch& batch;
    void add(const DisplayObject& o, const Matrix& m, float alpha, BlendMode mode) {
      // Image must be tested before Quad, since it is a Quad too and would be taken as untextured.
      if (auto* image = dynamic_cast<const Image*>(&o)) {
        if (image->texture()) batch.addEntry(*image, image->texture(), image->smoothing(), alpha, m, mode);
      } else if (auto* quad = dynamic_cast<const Quad*>(&o)) {
        batch.addEntry(*quad, nullptr, true, alpha, m, mode);
      } else if (auto* qb = dynamic_cast<const QuadBatch*>(&o)) {
        batch.appendBatch(*qb, m, alpha, mode);
      } else if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (const auto& child : c->children()) {
          if (!child->visible || child->alpha <= 0) continue;
          // The child's own transform goes first, then its parent's; alphas of 0.5 and 0.5 give
          // 0.25.
          add(*child, child->transformationMatrix().concat(m), alpha * child->alpha, combined(child->blendMode, mode));
        }
      }
    }
  };
  Walk{*this}.add(object, matrix.value_or(object.transformationMatrix()), parentAlpha * object.alpha, object.blendMode);
}

void QuadBatch::reset() { quads_.clear(); }

// Only neighbours are compared, because order is kept: textures A A B A make three runs. Differing
// smoothing also splits a run.
int QuadBatch::numDrawRuns() const {
  int runs = 0;
  const Entry* prev = nullptr;
  for (const auto& e : quads_) {
    if (!prev || prev->texture != e.texture || prev->blendMode != e.blendMode || prev->smoothing != e.smoothing) ++runs;
    prev = &e;
  }
  return runs;
}

Rectangle QuadBatch::getBounds(const DisplayObject* targetSpace) const {
  Matrix m = getTransformationMatrix(targetSpace);
  if (quads_.empty()) {
    Point p = m.transformPoint({0, 0});
    return {p.x, p.y, 0, 0};
  }
  float l = 0, t = 0, r = 0, b = 0;
  bool first = true;
  for (const auto& e : quads_)
    for (const auto& v : e.vertices) {
      Point p = m.transformPoint({v.x, v.y});
      // The first corner seeds the limits; starting from 0 would pull the target's origin into the
      // bounds.
      if (first) {
        l = r = p.x, t = b = p.y;
        first = false;
      }
      l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
    }
  return {l, t, r - l, b - t};
}

void QuadBatch::render(RenderSupport& support, const RenderState& state) {
  std::array<Vertex, 4> out;
  for (const auto& e : quads_) {
    GpuTexture* gpu = nullptr;
    if (e.texture) {
      gpu = e.texture->gpuTexture();
      if (!gpu) continue;  // disposed meanwhile
    }
    for (std::size_t i = 0; i < 4; ++i) {
      // Work on a copy, or repeated renders would move and fade the stored entry further each
      // time.
      out[i] = e.vertices[i];
      Point p = state.matrix.transformPoint({out[i].x, out[i].y});
      out[i].x = p.x, out[i].y = p.y;
      if (state.alpha < 1) scaleColour(out[i], state.alpha);
    }
    support.addQuad(out, gpu, combined(e.blendMode, state.blendMode), e.smoothing);
  }
}

void QuadBatch::dispose() {
  // Clearing the entries lets go of the textures they share; the guard makes a second call do
  // nothing.
  if (isDisposed()) return;
  quads_.clear();
  DisplayObject::dispose();
}

}  // namespace platform
