/*
 * Draws a rectangle whose four corners have their own colour and alpha. The setters only store
 * values; render builds four fresh vertices from them with the inherited matrix and alpha, then
 * passes them to RenderSupport without a texture. No vertices are cached, so a change shows at the
 * next render.
 */
#include "platform/display/Quad.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/RenderSupport.h"

namespace platform {

namespace {
int checkedVertex(int v) {
  if (v < 0 || v > 3) throw std::out_of_range("quad vertex " + std::to_string(v) + " outside 0..3");
  return v;
}
}  // namespace

Quad::Quad(float width, float height, std::uint32_t color) : w_(width), h_(height) { colors_.fill(color & 0xFFFFFF); }

void Quad::setColor(std::uint32_t rgb) { colors_.fill(rgb & 0xFFFFFF); }
std::uint32_t Quad::getVertexColor(int vertex) const { return colors_[std::size_t(checkedVertex(vertex))]; }
void Quad::setVertexColor(int vertex, std::uint32_t rgb) {
  colors_[std::size_t(checkedVertex(vertex))] = rgb & 0xFFFFFF;
}
float Quad::getVertexAlpha(int vertex) const { return alphas_[std::size_t(checkedVertex(vertex))]; }
void Quad::setVertexAlpha(int vertex, float a) {
  alphas_[std::size_t(checkedVertex(vertex))] = std::clamp(a, 0.0f, 1.0f);
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
  return getTransformationMatrix(targetSpace).transformRect({0, 0, w_, h_});
}

void Quad::buildVertices(const Matrix& m, float parentAlpha, std::array<Vertex, 4>& out) const {
  const Point corners[4] = {{0, 0}, {w_, 0}, {0, h_}, {w_, h_}};
  for (std::size_t i = 0; i < 4; ++i) {
    Point p = m.transformPoint(corners[i]);
    float a = std::clamp(alphas_[i] * parentAlpha, 0.0f, 1.0f);
    std::uint32_t c = colors_[i];
    Vertex& v = out[i];
    v.x = p.x, v.y = p.y;
    // Colours are premultiplied and rounded to nearest: 0xFF8000 at alpha 0.5 gives r 128, g 64, b
    // 0 and a 128.
    v.r = std::uint8_t(float((c >> 16) & 0xFF) * a + 0.5f);
    v.g = std::uint8_t(float((c >> 8) & 0xFF) * a + 0.5f);
    v.b = std::uint8_t(float(c & 0xFF) * a + 0.5f);
    v.a = std::uint8_t(a * 255 + 0.5f);
    // Bit 0 of the index means right and bit 1 bottom, so vertex 2 gets (0, 1).
    v.u = float(i & 1), v.v = float(i >> 1);
  }
}

// The quad's own alpha is not applied here: a state made by childState already includes it.
void Quad::render(RenderSupport& support, const RenderState& state) {
  std::array<Vertex, 4> v;
  buildVertices(state.matrix, state.alpha, v);
  support.addQuad(v, nullptr, state.blendMode, true);
}

}  // namespace platform
