#pragma once

#include "platform/display/Quad.h"

namespace platform {

class RenderSupport;
class Stage;

// A translucent black rectangle that darkens what lies under it. On the stage
// it costs no fill of its own: the frame draws what lies under it already
// darkened and skips the rectangle (same picture, one layer less to blend).
// Drawn any other way, or turned, tinted or under a flattened sprite, it is
// an ordinary quad.
class DimQuad : public Quad {
 public:
  DimQuad(float width, float height);
  ~DimQuad() override;
  DimQuad(const DimQuad&) = delete;
  DimQuad& operator=(const DimQuad&) = delete;

  void render(RenderSupport& support, const RenderState& state) override;

  // Tells `support`, before the stage's pass, where each dim quad on the stage will be drawn.
  static void announceOn(Stage& stage, RenderSupport& support);
};

}  // namespace platform
