/*
 * Builds on Quad's vertices to show a texture: buildVertices fits the picture into its frame and
 * maps the texture coordinates, and render passes the result to RenderSupport. Without a texture,
 * or one with no GPU texture behind it, nothing is drawn.
 */
#include "platform/display/Image.h"

#include "platform/display/RenderSupport.h"

namespace platform {

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), texture_(std::move(texture)) {}

void Image::readjustSize() {
  if (texture_) setQuadSize(texture_->width(), texture_->height());
}

bool Image::smoothing() const { return smoothing_.value_or(texture_ ? texture_->smoothing() : true); }

void Image::buildVertices(const Matrix& matrix, float parentAlpha, std::array<Vertex, 4>& out) const {
  if (!texture_) {
    Quad::buildVertices(matrix, parentAlpha, out);
    return;
  }
  // A trimmed texture draws its picture inside the untrimmed frame.
  Matrix m = matrix;
  if (const auto& f = texture_->frame(); f && f->width > 0 && f->height > 0) {
    float sx = quadWidth() / f->width, sy = quadHeight() / f->height;
    float cw = texture_->nativeWidth() * sx, ch = texture_->nativeHeight() * sy;
    // Shrinks and shifts the quad to the trimmed picture. For a quad and frame both 100 wide, a
    // native width of 80 and frame x of -5, the scale is 0.8 and the offset 5, so the picture
    // covers 5..85.
    Matrix inner{quadWidth() != 0 ? cw / quadWidth() : 0,   0,          0,
                 quadHeight() != 0 ? ch / quadHeight() : 0, -f->x * sx, -f->y * sy};
    m = inner.concat(matrix);
  }
  Quad::buildVertices(m, parentAlpha, out);
  for (auto& v : out) {
    Point uv = texture_->rootTexCoords(v.u, v.v);
    v.u = uv.x, v.v = uv.y;
  }
}

void Image::render(RenderSupport& support, const RenderState& state) {
  if (!texture_ || !texture_->gpuTexture()) return;
  std::array<Vertex, 4> v;
  buildVertices(state.matrix, state.alpha, v);
  support.addQuad(v, texture_->gpuTexture(), state.blendMode, smoothing());
}

}  // namespace platform
