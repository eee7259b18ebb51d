#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/ui/Resizable.h"

namespace platform {

// A texture drawn at any size by pieces (slices, tiles). It starts at the
// texture's size; setSize lays the pieces out again.
class TextureSkin : public Sprite, public Resizable {
 public:
  explicit TextureSkin(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setSize(float width, float height) override;
  float skinWidth() const { return width_; }
  float skinHeight() const { return height_; }
  // Tint of every piece (0xRRGGBB).
  void setColor(std::uint32_t rgb);

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  std::optional<double> getProperty(const std::string& name) const override;
  bool setProperty(const std::string& name, double value) override;
  // The whole box takes touches.
  std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false) override;
  void render(RenderSupport& support, const RenderState& state) override;

 protected:
  // Adds the pieces for the current size.
  virtual void layoutPieces() = 0;
  // A piece showing `region` of the texture (texture pixels) drawn into `box`.
  void addPiece(const Rectangle& region, const Rectangle& box);

 private:
  void rebuild();
  std::shared_ptr<Texture> texture_;
  float width_, height_;
  std::uint32_t color_ = 0xFFFFFF;
  bool dirty_ = true;
};

}  // namespace platform
