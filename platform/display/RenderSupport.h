#pragma once

#include <array>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Vertex.h"

namespace platform {

class GpuTexture;
class Renderer;

// What a display object inherits from its ancestors while drawing.
struct RenderState {
  Matrix matrix;                        // local to target pixels
  float alpha = 1;
  BlendMode blendMode = BlendMode::Normal;  // never Auto here
};

// Collects the quads of one drawing pass and hands them to the back end in
// batches: consecutive quads with the same texture, blend mode and smoothing
// go out as one draw.
class RenderSupport {
 public:
  // Draws on the renderer's current target.
  explicit RenderSupport(Renderer& renderer) : renderer_(renderer) {}
  // Always draws on `target`, whatever is current when it flushes.
  RenderSupport(Renderer& renderer, GpuTexture* target) : renderer_(renderer), fixed_(true), target_(target) {}
  ~RenderSupport() { flush(); }

  void addQuad(const std::array<Vertex, 4>& quad, GpuTexture* texture, BlendMode mode, bool smoothing);
  void flush();
  int drawCount() const { return draws_; }

  // The state of a child: its transform, alpha and blend mode on top of ours.
  static RenderState childState(const RenderState& parent, const class DisplayObject& child);
  // Skips objects that cannot show (invisible, alpha 0, no finite transform).
  static bool canDraw(const RenderState& state);

 private:
  Renderer& renderer_;
  bool fixed_ = false;
  GpuTexture* target_ = nullptr;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  GpuTexture* texture_ = nullptr;
  BlendMode mode_ = BlendMode::Normal;
  bool smoothing_ = true;
  int draws_ = 0;
};

}  // namespace platform
