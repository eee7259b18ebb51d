/*
 * Fills a resizable box with tinted, scaled pieces of one texture. The setters only store values
 * and mark the skin dirty; the next render() rebuilds the pieces through layoutPieces() before
 * drawing, with addPiece() making each child. Bounds and hit tests use the stored size, so they
 * are right even before that rebuild.
 */
#include "platform/ui/TextureSkin.h"

#include <cmath>

namespace platform {

TextureSkin::TextureSkin(std::shared_ptr<Texture> texture)
    : texture_(std::move(texture)),
      width_(texture_ ? texture_->width() : 0),
      height_(texture_ ? texture_->height() : 0) {}

void TextureSkin::setSize(float width, float height) {
  // An unchanged size keeps the existing pieces.
  if (width == width_ && height == height_) return;
  width_ = std::max(0.f, width);
  height_ = std::max(0.f, height);
  dirty_ = true;
}

void TextureSkin::setColor(std::uint32_t rgb) {
  color_ = rgb;
  dirty_ = true;
}

Rectangle TextureSkin::getBounds(const DisplayObject* targetSpace) const {
  return getTransformationMatrix(targetSpace).transformRect({0, 0, width_, height_});
}

std::optional<double> TextureSkin::getProperty(const std::string& propertyName) const {
  if (propertyName == "width") return width_;
  if (propertyName == "height") return height_;
  return Sprite::getProperty(propertyName);
}

bool TextureSkin::setProperty(const std::string& propertyName, double value) {
  // Writing "width" or "height" resizes the box and so leads to new pieces.
  if (propertyName == "width") return setSize(float(value), height_), true;
  if (propertyName == "height") return setSize(width_, float(value)), true;
  return Sprite::setProperty(propertyName, value);
}

std::shared_ptr<DisplayObject> TextureSkin::hitTest(Point p, bool forTouch) {
  if (forTouch && (!visible || !touchable)) return nullptr;
  if (p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_) return shared_from_this();
  return nullptr;
}

void TextureSkin::render(RenderSupport& support, const RenderState& state) {
  // Must come before the base class draws the children.
  if (dirty_) rebuild();
  Sprite::render(support, state);
}

void TextureSkin::rebuild() {
  dirty_ = false;
  // Old pieces are disposed, and a skin without texture or area stays empty.
  removeChildren(0, -1, true);
  if (!texture_ || width_ <= 0 || height_ <= 0) return;
  layoutPieces();
}

void TextureSkin::addPiece(const Rectangle& region, const Rectangle& box) {
  // Empty regions are dropped, which also keeps the divisions below from dividing by zero.
  if (region.width <= 0 || region.height <= 0 || box.width <= 0 || box.height <= 0) return;
  auto piece = std::make_shared<Image>(std::make_shared<SubTexture>(texture_, region));
  piece->x = box.x;
  piece->y = box.y;
  // Stretches the region over its box: 10 wide into 50 gives a scale of 5.
  piece->scaleX = box.width / region.width;
  piece->scaleY = box.height / region.height;
  piece->setColor(color_);
  piece->touchable = true;
  addChild(piece);
}

}  // namespace platform
