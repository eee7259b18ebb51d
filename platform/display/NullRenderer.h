#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Renderer.h"

namespace platform {

// A back end that draws nothing: it records what it would draw and counts the
// textures it makes and releases. Needs no SDL.
class NullRenderer : public Renderer {
 public:
  struct Draw {
    std::uint64_t target = 0;   // GpuTexture id, 0 for the screen
    std::uint64_t texture = 0;  // 0 for untextured
    BlendMode blendMode = BlendMode::Normal;
    bool smoothing = true;
    int quads = 0;
    std::vector<Vertex> vertices;
  };

  static std::shared_ptr<NullRenderer> create(int width = 0, int height = 0);

  std::unique_ptr<GpuTexture> createTexture(int width, int height, const std::uint8_t* rgba,
                                            bool renderTarget) override;
  void uploadRegion(GpuTexture& texture, int x, int y, int width, int height, const std::uint8_t* rgba) override;
  // The rows are still made, so timings on this back end include that work.
  std::unique_ptr<GpuTexture> createTextureFromRows(int width, int height, const RowFiller& fill) override;
  void setRenderTarget(GpuTexture* target) override { target_ = target; }
  void clearTarget(std::uint32_t argb) override;
  void drawTriangles(GpuTexture* texture, BlendMode mode, bool smoothing, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices) override;
  Bitmap readTargetPixels(const Rectangle& rect) override;
  void present() override { ++presents; }

  std::vector<Draw> draws;  // since the last reset()
  int clears = 0;
  int uploads = 0;
  int presents = 0;
  int texturesCreated = 0;
  // Counted even when a texture outlives this renderer.
  int texturesReleased() const { return *released_; }
  int liveTextures() const { return texturesCreated - *released_; }
  void reset() { draws.clear(), clears = uploads = presents = 0; }

 private:
  std::shared_ptr<int> released_ = std::make_shared<int>(0);
  std::vector<std::uint8_t> band_;
};

}  // namespace platform
