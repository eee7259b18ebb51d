/*
 * Keeps one lasting background picture and at most one picture above it. build() has to run before
 * fitTo(), which does nothing without a background of positive size. showUntaken() is the one way
 * back to the bare slot, and both showPicture() and dispose() go through it.
 */
#include "screens/components/Indicator.h"

#include "platform/display/AnimationClock.h"
#include "platform/display/Tween.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {
std::shared_ptr<platform::Image> interfaceImage(const std::string& name) {
  auto atlas = TextureManager::getAtlas("interfaz");
  return atlas ? atlas->getImage(name) : nullptr;
}
}  // namespace

void Indicator::build() {
  empty_ = interfaceImage(emptyName_);
  if (empty_) addChild(empty_);
}

void Indicator::fitTo(float side) {
  if (!empty_ || empty_->width() <= 0 || empty_->height() <= 0) return;
  scaleX = side / empty_->width();
  scaleY = side / empty_->height();
}

void Indicator::showPicture(const std::string& pictureName, double delay) {
  showUntaken();
  taken_ = interfaceImage(pictureName);
  if (!taken_) return;
  const auto& texture = taken_->texture();
  // Half the size in whole pixels: a 75 px side gives 37. Using it for both pivot and position
  // keeps the picture's corner on the slot's origin at full scale while it grows about its middle.
  const float px = texture ? float(int(texture->width()) / 2) : 0, py = texture ? float(int(texture->height()) / 2) : 0;
  taken_->pivotX = px;
  taken_->pivotY = py;
  taken_->x = px;
  taken_->y = py;
  taken_->scaleX = taken_->scaleY = 0;
  addChild(taken_);
  auto grow = platform::AnimationClock::main()->tween(taken_, 0.5, {{"scaleX", 1}, {"scaleY", 1}}, "easeOutBounce");
  grow->setDelay(delay);
}

void Indicator::showUntaken() {
  if (!taken_) return;
  // Taken off the clock first, so that no tween goes on scaling a disposed picture.
  platform::AnimationClock::main()->removeTweens(taken_.get());
  taken_->removeFromParent();
  taken_->dispose();
  taken_.reset();
}

void Indicator::dispose() {
  showUntaken();
  platform::Sprite::dispose();
}

}  // namespace moravels
