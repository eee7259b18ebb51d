#pragma once

#include <array>
#include <cstdint>

#include "platform/display/DisplayObject.h"
#include "platform/display/Vertex.h"

namespace platform {

// A coloured rectangle from (0, 0) to (width, height). Vertices are numbered
// 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; each can carry its
// own colour (0xRRGGBB) and alpha.
class Quad : public DisplayObject {
 public:
  Quad(float width, float height, std::uint32_t color = 0xFFFFFF);

  // The colour of vertex 0 (setting it sets all four).
  std::uint32_t color() const { return colors_[0]; }
  void setColor(std::uint32_t rgb);
  std::uint32_t getVertexColor(int vertex) const;
  void setVertexColor(int vertex, std::uint32_t rgb);
  float getVertexAlpha(int vertex) const;
  void setVertexAlpha(int vertex, float alpha);

  // The unscaled local size.
  float quadWidth() const { return w_; }
  float quadHeight() const { return h_; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void render(RenderSupport& support, const RenderState& state) override;

  // The four corners as they are drawn: positions through `matrix`,
  // colours times alpha (premultiplied), texture coordinates of the root.
  virtual void buildVertices(const Matrix& matrix, float alpha, std::array<Vertex, 4>& out) const;

 protected:
  void setQuadSize(float w, float h) { w_ = w, h_ = h; }

 private:
  float w_, h_;
  std::array<std::uint32_t, 4> colors_;
  std::array<float, 4> alphas_{1, 1, 1, 1};
};

}  // namespace platform
