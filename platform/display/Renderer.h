#pragma once

// The drawing back end of the display list, and the way the main loop runs it.
//
// Typical use by the main loop (the runtime owns SDL_Init and the loop):
//   SdlRenderer::prepareHints();                 // before SDL_Init: no synthetic mouse/touch events
//   SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
//   auto renderer = SdlRenderer::create({.title = "Moravels", .width = 1280, .height = 720,
//                                        .hidden = headless});   // offscreen: SDL_VIDEODRIVER=offscreen
//   Renderer::setCurrent(renderer);              // textures are made on the current renderer
//   DisplayEngine engine(renderer, 1280, 720);   // the stage keeps this size; a resized
//                                                // window shows it scaled and letterboxed
//   engine.setContextLostHandler([&] { /* rebuild the engine */ });
//   engine.start();
//   each iteration:
//     while (SDL_PollEvent(&e)) engine.handleEvent(e);   // mouse/touch -> stage touches
//     appClock.fireDueTimers();
//     engine.advanceTime(seconds);   // enterFrame, then AnimationClock::main() (only while started)
//     engine.render();               // draws the stage and presents (only while started)
// Tests use NullRenderer (no SDL at all), which records the draws it is given.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Vertex.h"

union SDL_Event;

namespace platform {

class Bitmap;
class DisplayObject;
class GpuTexture;
class RenderTexture;
class Stage;

class Renderer : public std::enable_shared_from_this<Renderer> {
 public:
  Renderer();
  virtual ~Renderer();

  // The renderer textures are made on. Throws TextureError when there is none.
  static std::shared_ptr<Renderer> current();
  static bool hasCurrent();
  static void setCurrent(std::shared_ptr<Renderer> renderer);

  // --- Back-end operations -------------------------------------------------
  // Pixels are premultiplied RGBA8, tightly packed; null: transparent.
  virtual std::unique_ptr<GpuTexture> createTexture(int width, int height, const std::uint8_t* rgba,
                                                    bool renderTarget) = 0;
  virtual void uploadRegion(GpuTexture& texture, int x, int y, int width, int height, const std::uint8_t* rgba) = 0;
  // Writes rows [y, y + rows) of the image, premultiplied, tightly packed, to `out`.
  using RowFiller = std::function<void(int y, int rows, std::uint8_t* out)>;
  // A static texture made from its rows a band at a time, so large pictures
  // need no image-sized buffer. This default fills one such buffer.
  virtual std::unique_ptr<GpuTexture> createTextureFromRows(int width, int height, const RowFiller& fill);
  // A static texture whose pixels are undefined until uploaded, so that making a large one costs
  // no upload: for pictures filled a region at a time, whose users draw only what they uploaded.
  // This default makes it transparent.
  virtual std::unique_ptr<GpuTexture> createUnfilledTexture(int width, int height);
  static constexpr int ROW_BAND = 64;
  // Null: the screen, which is `logicalSize` stage pixels scaled to the window.
  virtual void setRenderTarget(GpuTexture* target) = 0;
  GpuTexture* renderTarget() const { return target_; }
  // Fills the whole current target with 0xAARRGGBB.
  virtual void clearTarget(std::uint32_t argb) = 0;
  virtual void drawTriangles(GpuTexture* texture, BlendMode mode, bool smoothing, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) = 0;
  // Straight-alpha pixels of the current target; the part of rect outside it stays transparent.
  virtual Bitmap readTargetPixels(const Rectangle& rect) = 0;
  virtual void present() = 0;
  // The stage size the screen target shows.
  void setLogicalSize(int width, int height) { logicalW_ = width, logicalH_ = height; }
  int logicalWidth() const { return logicalW_; }
  int logicalHeight() const { return logicalH_; }
  // Where the stage lies in window coordinates (letterboxed); input maps through it.
  virtual Rectangle screenArea() const { return {0, 0, float(logicalW_), float(logicalH_)}; }
  // Window size in window coordinates (fingers report positions relative to it).
  virtual Point windowSize() const { return {float(logicalW_), float(logicalH_)}; }

  // --- Drawing the display list ----------------------------------------------
  // Draws the stage on the screen and presents it.
  void render(Stage& stage);
  // Draws the stage offscreen (cleared to its colour, opaque) and returns the
  // pixels of rect (stage coordinates, cut to whole pixels); the part of rect
  // outside the stage is filled with `outside` (0xAARRGGBB).
  Bitmap readPixels(Stage& stage, const Rectangle& rect, std::uint32_t outside = 0xFFFFFFFF);
  // Draws the object (with its own transform, or `matrix`) into a transparent
  // width x height target and returns the pixels.
  Bitmap drawToBitmap(DisplayObject& object, int width, int height, const std::optional<Matrix>& matrix = {});
  // Render-texture work (RenderTexture calls these). Between beginBundle
  // and endBundle, draws into that texture are batched together.
  void drawToTexture(RenderTexture& texture, DisplayObject& object, const Matrix& matrix, float alpha,
                     std::optional<BlendMode> blendMode);
  void beginBundle(RenderTexture& texture);
  void endBundle();
  void clearTexture(RenderTexture& texture, std::uint32_t argb);
  Bitmap readTexture(GpuTexture& texture);
  // GPU draws made by the last render() (for benchmarks and tests).
  int lastDrawCount() const { return lastDraws_; }
  // Pixels covered by every quad drawn so far, each cut to its target (screen quads in stage pixels): the
  // fill a frame costs is the difference across it.
  double filledPixels() const { return filled_; }
  void countFilled(double pixels) { filled_ += pixels; }

  // --- Lost GPU context ------------------------------------------------------
  // Called (between frames) when the back end lost its textures.
  void setContextLostHandler(std::function<void()> handler) { contextLost_ = std::move(handler); }
  void simulateContextLoss() { notifyContextLost(); }
  // Handles render-device events; true when the event was one.
  virtual bool handleEvent(const SDL_Event& event);

 protected:
  void notifyContextLost();
  GpuTexture* target_ = nullptr;

 private:
  // Draws into `target`, restoring the previous target afterwards.
  void drawInto(GpuTexture* target, DisplayObject& object, const struct RenderState& state);
  void flushBundle();
  std::function<void()> contextLost_;
  std::unique_ptr<class RenderSupport> bundle_;
  GpuTexture* bundleTarget_ = nullptr;
  int logicalW_ = 0, logicalH_ = 0;
  int lastDraws_ = 0;
  double filled_ = 0;
};

}  // namespace platform
