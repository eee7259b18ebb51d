/*
 * Shows its state by swapping the texture of a single image and fading the whole sprite in on the
 * main animation clock. A new fade, unshow() and dispose() each remove the running tween first, so
 * two fades never compete for alpha.
 */
#include "screens/components/TimeIndicator.h"

#include "platform/display/AnimationClock.h"
#include "platform/display/Tween.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

void TimeIndicator::build() {
  setImage("placeholder");
  visible = false;
}

void TimeIndicator::setImage(const std::string& newImageName) {
  imageName_ = newImageName;
  auto atlas = TextureManager::getAtlas("interfaz");
  auto texture = atlas ? atlas->getTexture(newImageName) : nullptr;
  // The new name is already recorded here, while a missing texture leaves the previous picture in
  // place.
  if (!texture) return;
  if (!image_) {
    image_ = std::make_shared<platform::Image>(texture);
    addChild(image_);
  } else {
    image_->setTexture(texture);
  }
}

void TimeIndicator::fitTo(float side) {
  if (!image_ || image_->width() <= 0 || image_->height() <= 0) return;
  scaleX = side / image_->width();
  scaleY = side / image_->height();
}

void TimeIndicator::fadeIn() {
  auto& clock = *platform::AnimationClock::main();
  clock.removeTweens(this);
  alpha = 0;
  visible = true;
  clock.tween(std::static_pointer_cast<platform::Sprite>(shared_from_this()), 0.5, {{"alpha", 1}});
}

void TimeIndicator::showAccomplished() {
  setImage("timeYes");
  fadeIn();
}

void TimeIndicator::showUnaccomplished() {
  setImage("placeholder");
  // A slot already at full alpha only swaps its picture. After unshow(), or in the middle of a
  // fade, the fade starts again from 0.
  if (!visible || alpha < 1) fadeIn();
}

void TimeIndicator::unshow() {
  platform::AnimationClock::main()->removeTweens(this);
  visible = false;
}

void TimeIndicator::dispose() {
  platform::AnimationClock::main()->removeTweens(this);
  platform::Sprite::dispose();
}

}  // namespace moravels
