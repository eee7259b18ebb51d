#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/display/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Vertex;

namespace platform {

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SdlRendererOptions {
  std::string title = "Moravels";
  int width = 1280;  // window size, and the stage size the screen shows
  int height = 720;
  bool hidden = false;      // no visible window (headless runs, tests)
  bool fullscreen = false;  // the whole desktop; width and height should be its size
  std::string icon = {};    // PNG shown as the window's icon; none when empty
  bool resizable = true;
  bool vsync = false;  // the runtime's frame limiter paces frames
};

// SDL_Renderer back end (OpenGL / GLES2; the offscreen video driver renders
// through EGL). Blend modes are composed custom modes over premultiplied
// alpha, so a back end without them (SDL's software renderer) is refused.
class SdlRenderer : public Renderer {
 public:
  // Switches off SDL's synthetic mouse-from-touch and touch-from-mouse
  // events so no input arrives twice. Call before SDL_Init.
  static void prepareHints();
  // Creates the window and its renderer; SDL video must be initialised.
  // Throws RenderError with SDL's reason.
  static std::shared_ptr<SdlRenderer> create(const SdlRendererOptions& options);
  ~SdlRenderer() override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  std::string driverName() const;

  std::unique_ptr<GpuTexture> createUnfilledTexture(int width, int height) override;
  std::unique_ptr<GpuTexture> createTexture(int width, int height, const std::uint8_t* rgba,
                                            bool renderTarget) override;
  void uploadRegion(GpuTexture& texture, int x, int y, int width, int height, const std::uint8_t* rgba) override;
  std::unique_ptr<GpuTexture> createTextureFromRows(int width, int height, const RowFiller& fill) override;
  void setRenderTarget(GpuTexture* target) override;
  void clearTarget(std::uint32_t argb) override;
  void drawTriangles(GpuTexture* texture, BlendMode mode, bool smoothing, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices) override;
  Bitmap readTargetPixels(const Rectangle& rect) override;
  void present() override;
  Rectangle screenArea() const override;
  Point windowSize() const override;
  bool handleEvent(const SDL_Event& event) override;

  struct State;  // shared with the textures, which may outlive the renderer

 private:
  SdlRenderer() = default;
  void letterbox(float& scale, float& offsetX, float& offsetY) const;
  bool hasBars() const;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<State> state_;
  std::unique_ptr<GpuTexture> makeTexture(int width, int height, bool renderTarget);
  std::vector<::SDL_Vertex> scratch_;
  std::vector<std::uint8_t> band_;
  // Nothing paces an offscreen window: each present waits for its frame, or frames pile up in the driver.
  bool waitEachFrame_ = false;
};

}  // namespace platform
