#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/display/BlendMode.h"
#include "platform/display/Texture.h"

namespace platform {

class Bitmap;
class DisplayObject;

// A texture that display objects can be drawn into. Its pixels persist
// between draws (until a lost GPU context). Made on Renderer::current().
class RenderTexture : public ConcreteTexture {
 public:
  // A transparent render texture; sizes below 1 become 1.
  static std::shared_ptr<RenderTexture> create(int width, int height, bool smoothing = true);

  // Draws the object with its own transform (or `matrix` instead of it),
  // times alpha. blendMode overrides the object's own mode when given;
  // BlendMode::Erase clears where the object is opaque.
  void draw(DisplayObject& object, const std::optional<Matrix>& matrix = {}, float alpha = 1,
            std::optional<BlendMode> blendMode = {});
  // Runs fn, batching every draw() it makes into as few GPU draws as possible.
  void drawBundled(const std::function<void()>& fn);
  // Fills every pixel with the colour (0xRRGGBB) and alpha.
  void clear(std::uint32_t rgb = 0, float alpha = 0);
  // The pixels (straight alpha). A null back end gives transparent pixels.
  Bitmap readPixels() const;

  // Texture-style shared pointer to this object.
  std::shared_ptr<RenderTexture> self() { return std::static_pointer_cast<RenderTexture>(shared_from_this()); }

  RenderTexture(std::unique_ptr<GpuTexture> gpu, bool smoothing);

 private:
  bool bundling_ = false;
};

}  // namespace platform
