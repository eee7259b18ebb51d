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
  Matrix matrix;  // local to target pixels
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
  // While set, an upright quad of one colour is drawn only where it meets these rectangles (target
  // pixels, not overlapping): the parts of each inside them, with the texture mapped as before. Other
  // quads are drawn whole. Null: everything whole.
  void setVisibleAreas(const std::vector<Rectangle>* areas) { visible_ = areas; }
  int drawCount() const { return draws_; }
  // The area of the quad (target pixels) that lies on a width x height target.
  static double coveredArea(const std::array<Vertex, 4>& quad, float width, float height);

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
  const std::vector<Rectangle>* visible_ = nullptr;
  void append(const std::array<Vertex, 4>& quad, GpuTexture* texture, BlendMode mode, bool smoothing);
  bool addVisibleParts(const std::array<Vertex, 4>& quad, GpuTexture* texture, BlendMode mode, bool smoothing);
};

}  // namespace platform
