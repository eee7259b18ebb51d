#pragma once

#include <memory>
#include <optional>

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

namespace platform {

// A quad that shows a texture, tinted by its vertex colours (white: as is).
// Its size is the texture's at construction; setTexture keeps the size until
// readjustSize(). A null texture draws nothing.
class Image : public Quad {
 public:
  explicit Image(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  // Resizes the quad to the current texture.
  void readjustSize();
  // Smooth (bilinear) or pixelated scaling; defaults to the texture's setting.
  bool smoothing() const;
  void setSmoothing(bool s) { smoothing_ = s; }

  void render(RenderSupport& support, const RenderState& state) override;
  void buildVertices(const Matrix& matrix, float alpha, std::array<Vertex, 4>& out) const override;

 private:
  std::shared_ptr<Texture> texture_;
  std::optional<bool> smoothing_;
};

}  // namespace platform
