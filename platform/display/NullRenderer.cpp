/*
 * Stands in for a GPU so that the code above it can run and have its draw calls inspected. Uploads
 * and clears only bump counters, while each draw is stored with its own copy of the vertices;
 * pixel data passed in is not looked at. Textures share one release counter with the renderer,
 * from which the number still alive is worked out.
 */
#include "platform/display/NullRenderer.h"

#include <algorithm>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/GpuTexture.h"

namespace platform {

namespace {
class NullGpuTexture : public GpuTexture {
 public:
  NullGpuTexture(int w, int h, bool target, std::shared_ptr<int> released)
      : GpuTexture(w, h, target), released_(std::move(released)) {}
  // Shared ownership of the counter keeps this write valid after the renderer is gone.
  ~NullGpuTexture() override { ++*released_; }

 private:
  std::shared_ptr<int> released_;
};
}  // namespace

std::shared_ptr<NullRenderer> NullRenderer::create(int width, int height) {
  auto r = std::make_shared<NullRenderer>();
  r->setLogicalSize(width, height);
  return r;
}

std::unique_ptr<GpuTexture> NullRenderer::createTexture(int width, int height, const std::uint8_t*, bool renderTarget) {
  ++texturesCreated;
  return std::make_unique<NullGpuTexture>(width, height, renderTarget, released_);
}

std::unique_ptr<GpuTexture> NullRenderer::createTextureFromRows(int width, int height, const RowFiller& fill) {
  // A negative width is raised to 0 first, as the cast would turn it into a huge size.
  band_.resize(std::size_t(std::max(0, width)) * ROW_BAND * 4);
  // The last band may be shorter: a height of ROW_BAND + 1 calls fill twice, the second time for
  // one row.
  for (int y = 0; y < height; y += ROW_BAND) fill(y, std::min(ROW_BAND, height - y), band_.data());
  return createTexture(width, height, nullptr, false);
}

void NullRenderer::uploadRegion(GpuTexture&, int, int, int, int, const std::uint8_t*) { ++uploads; }

void NullRenderer::clearTarget(std::uint32_t) { ++clears; }

void NullRenderer::drawTriangles(GpuTexture* texture, BlendMode mode, bool smoothing,
                                 const std::vector<Vertex>& vertices, const std::vector<int>&) {
  Draw d;
  d.target = target_ ? target_->id() : 0;
  d.texture = texture ? texture->id() : 0;
  d.blendMode = mode;
  d.smoothing = smoothing;
  d.quads = int(vertices.size() / 4);
  d.vertices = vertices;
  draws.push_back(std::move(d));
}

Bitmap NullRenderer::readTargetPixels(const Rectangle& rect) { return Bitmap(int(rect.width), int(rect.height)); }

}  // namespace platform
