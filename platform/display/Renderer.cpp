/*
 * Runs the display list over the back-end operations that subclasses supply. A draw picks a
 * target, walks the objects with a RenderSupport that batches their quads, then puts the earlier
 * target back. One bundle may stay open for a render texture; work that draws elsewhere, clears or
 * reads flushes it first, so that operations take effect in the order they were called.
 */
#include "platform/display/Renderer.h"

#include <cmath>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/DimQuad.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/RenderSupport.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

namespace platform {

namespace {
std::shared_ptr<Renderer>& currentRenderer() {
  static std::shared_ptr<Renderer> r;
  return r;
}

// State for an object drawn on its own, outside its parent. The alphas multiply, so 0.5 on an
// object of alpha 0.5 draws at 0.25, and Auto becomes Normal so that render gets a definite mode.
RenderState rootState(const DisplayObject& object, const Matrix& matrix, float alpha, std::optional<BlendMode> mode) {
  RenderState s;
  s.matrix = matrix;
  s.alpha = alpha * object.alpha;
  BlendMode m = mode.value_or(object.blendMode);
  s.blendMode = m == BlendMode::Auto ? BlendMode::Normal : m;
  return s;
}

// The stage on a target just cleared to its colour.
void drawStage(Stage& stage, RenderSupport& support) {
  DimQuad::announceOn(stage, support);
  support.darkenClear(stage.color);
  stage.render(support, RenderState{});
}
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::shared_ptr<Renderer> Renderer::current() {
  if (!currentRenderer()) throw TextureError("no renderer: call Renderer::setCurrent before making textures");
  return currentRenderer();
}

bool Renderer::hasCurrent() { return currentRenderer() != nullptr; }

void Renderer::setCurrent(std::shared_ptr<Renderer> renderer) { currentRenderer() = std::move(renderer); }

void Renderer::render(Stage& stage) {
  flushBundle();
  // Set before the target, because a back end may fit the stage to the window when the screen is
  // selected.
  setLogicalSize(int(stage.stageWidth()), int(stage.stageHeight()));
  setRenderTarget(nullptr);
  clearTarget(0xFF000000 | stage.color);
  RenderSupport support(*this);
  drawStage(stage, support);
  // Flushed before the count is read and the frame shown, so both include the last batch.
  support.flush();
  lastDraws_ = support.drawCount();
  present();
}

void Renderer::drawInto(GpuTexture* target, DisplayObject& object, const RenderState& state) {
  if (!RenderSupport::canDraw(state)) return;
  GpuTexture* previous = target_;
  setRenderTarget(target);
  {
    RenderSupport support(*this);
    object.render(support, state);
  }
  setRenderTarget(previous);
}

std::unique_ptr<GpuTexture> Renderer::createUnfilledTexture(int width, int height) {
  return createTexture(width, height, nullptr, false);
}

std::unique_ptr<GpuTexture> Renderer::createTextureFromRows(int width, int height, const RowFiller& fill) {
  // Negative sizes count as 0; cast straight to size_t they would become huge.
  std::vector<std::uint8_t> rgba(std::size_t(std::max(0, width)) * std::size_t(std::max(0, height)) * 4);
  if (height > 0) fill(0, height, rgba.data());
  return createTexture(width, height, rgba.data(), false);
}

Bitmap Renderer::readPixels(Stage& stage, const Rectangle& rect, std::uint32_t outside) {
  flushBundle();
  int w = std::max(0, int(rect.width)), h = std::max(0, int(rect.height));
  Bitmap result(w, h, true, outside);
  int sw = std::max(1, int(stage.stageWidth())), sh = std::max(1, int(stage.stageHeight()));
  auto target = createTexture(sw, sh, nullptr, true);
  GpuTexture* previous = target_;
  setRenderTarget(target.get());
  clearTarget(0xFF000000 | stage.color);
  {
    RenderSupport support(*this);
    drawStage(stage, support);
  }
  // A rect at x -10, 100 wide, overlaps the stage in 0 to 90. Those 90 columns are copied to
  // column 10 of the result, and the first 10 keep `outside`.
  Rectangle whole{std::floor(rect.x), std::floor(rect.y), float(w), float(h)};
  Rectangle inside = whole.intersection({0, 0, float(sw), float(sh)});
  if (!inside.isEmpty()) {
    Bitmap part = readTargetPixels(inside);
    result.copyPixels(part, part.rect(), {inside.x - whole.x, inside.y - whole.y});
  }
  // The target goes back before the temporary texture is freed on return.
  setRenderTarget(previous);
  return result;
}

Bitmap Renderer::drawToBitmap(DisplayObject& object, int width, int height, const std::optional<Matrix>& matrix) {
  flushBundle();
  width = std::max(1, width), height = std::max(1, height);
  auto target = createTexture(width, height, nullptr, true);
  drawInto(target.get(), object, rootState(object, matrix.value_or(object.transformationMatrix()), 1, std::nullopt));
  return readTexture(*target);
}

void Renderer::drawToTexture(RenderTexture& texture, DisplayObject& object, const Matrix& matrix, float alpha,
                             std::optional<BlendMode> blendMode) {
  GpuTexture* gpu = texture.gpuTexture();
  if (!gpu) return;
  RenderState state = rootState(object, matrix, alpha, blendMode);
  // Draws into the bundled texture join the open batch. A draw into another texture flushes the
  // batch but leaves the bundle open.
  if (bundle_ && bundleTarget_ == gpu) {
    if (RenderSupport::canDraw(state)) object.render(*bundle_, state);
    return;
  }
  flushBundle();
  drawInto(gpu, object, state);
}

void Renderer::beginBundle(RenderTexture& texture) {
  flushBundle();
  bundleTarget_ = texture.gpuTexture();
  bundle_ = std::make_unique<RenderSupport>(*this, bundleTarget_);
}

void Renderer::endBundle() {
  // Flushed while the bundle still exists; after the reset there would be nothing left to draw
  // from.
  flushBundle();
  bundle_.reset();
  bundleTarget_ = nullptr;
}

void Renderer::flushBundle() {
  if (bundle_) bundle_->flush();
}

void Renderer::clearTexture(RenderTexture& texture, std::uint32_t argb) {
  GpuTexture* gpu = texture.gpuTexture();
  if (!gpu) return;
  // Queued draws were made before the clear, so they must land first and be wiped by it, not
  // appear on top.
  flushBundle();
  GpuTexture* previous = target_;
  setRenderTarget(gpu);
  clearTarget(argb);
  setRenderTarget(previous);
}

Bitmap Renderer::readTexture(GpuTexture& texture) {
  // Without this, draws still waiting in a bundle would be absent from the pixels.
  flushBundle();
  GpuTexture* previous = target_;
  setRenderTarget(&texture);
  Bitmap b = readTargetPixels({0, 0, float(texture.width()), float(texture.height())});
  setRenderTarget(previous);
  return b;
}

bool Renderer::handleEvent(const SDL_Event&) { return false; }

void Renderer::notifyContextLost() {
  // Copy: the handler typically tears down the engine that holds this renderer.
  auto handler = contextLost_;
  if (handler) handler();
}

}  // namespace platform
