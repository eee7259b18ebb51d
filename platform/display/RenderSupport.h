#pragma once

#include <array>
#include <cstdint>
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
  // A translucent black rectangle this pass reaches later (`owner`): until it is reached, what is drawn inside
  // `area` (target pixels) is drawn darkened instead, its colour times keep / 255, and the rectangle itself is
  // not drawn. With premultiplied blending that is the same picture with one layer less. Several may overlap.
  void announceDimmer(const void* owner, const Rectangle& area, std::uint8_t keep);
  // True when `owner` was announced and not yet reached; from now on it darkens nothing.
  bool reachDimmer(const void* owner);
  // The announced areas of a target cleared to `rgb`, drawn again in it so that they darken too (nothing to
  // do on black).
  void darkenClear(std::uint32_t rgb);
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
  struct Dimmer {
    const void* owner;
    Rectangle area;
    float keep;
  };
  std::vector<Dimmer> dimmers_;  // those not yet reached
  void append(const std::array<Vertex, 4>& quad, GpuTexture* texture, BlendMode mode, bool smoothing);
  bool addVisibleParts(const std::array<Vertex, 4>& quad, GpuTexture* texture, BlendMode mode, bool smoothing);
  bool appendDimmed(const std::array<Vertex, 4>& quad);
  void appendPiece(const Vertex* corners, int n, std::size_t next, float keep);
};

}  // namespace platform
