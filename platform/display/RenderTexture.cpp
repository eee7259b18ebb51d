/*
 * Draws display objects into a texture by passing the work to Renderer::current(), which holds the
 * batching and target switching. Once the texture is disposed, draw and clear do nothing.
 * drawBundled opens a bundle on the renderer around a callback, and bundling_ records that one is
 * open.
 */
#include "platform/display/RenderTexture.h"

#include <algorithm>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Renderer.h"

namespace platform {

RenderTexture::RenderTexture(std::unique_ptr<GpuTexture> gpu, bool smoothing)
    : ConcreteTexture(std::move(gpu), smoothing) {}

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height, bool smoothing) {
  auto gpu = Renderer::current()->createTexture(std::max(1, width), std::max(1, height), nullptr, true);
  return std::make_shared<RenderTexture>(std::move(gpu), smoothing);
}

void RenderTexture::draw(DisplayObject& object, const std::optional<Matrix>& matrix, float alpha,
                         std::optional<BlendMode> blendMode) {
  if (isDisposed()) return;
  Renderer::current()->drawToTexture(*this, object, matrix.value_or(object.transformationMatrix()), alpha, blendMode);
}

void RenderTexture::drawBundled(const std::function<void()>& fn) {
  // A nested call just runs fn: its draws join the outer bundle, which a second beginBundle would
  // replace.
  if (isDisposed() || bundling_) {
    fn();
    return;
  }
  auto renderer = Renderer::current();
  bundling_ = true;
  renderer->beginBundle(*this);
  try {
    fn();
  } catch (...) {
    // Closed on an exception too, or the renderer would go on batching for this texture.
    renderer->endBundle();
    bundling_ = false;
    throw;
  }
  renderer->endBundle();
  bundling_ = false;
}

void RenderTexture::clear(std::uint32_t rgb, float alpha) {
  if (isDisposed()) return;
  // Rounds to the nearest byte: alpha 0.5 gives 127.5 + 0.5 = 128.
  auto a = std::uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255 + 0.5f);
  Renderer::current()->clearTexture(*this, (a << 24) | (rgb & 0xFFFFFF));
}

Bitmap RenderTexture::readPixels() const {
  if (!gpuTexture()) return Bitmap(int(nativeWidth()), int(nativeHeight()));
  return Renderer::current()->readTexture(*gpuTexture());
}

}  // namespace platform
