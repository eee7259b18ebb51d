/*
 * Turns the share of time used, 0 to 1, into the hand's rotation and the day dial's opacity.
 * build() must come before setPercent() and reset(), because both use the day dial it creates.
 * Reaching 1 sets off the sound, the hand's fade and the time slot once, and reset() makes that
 * possible again.
 */
#include "screens/gallo/Gallo.h"

#include <algorithm>
#include <numbers>

#include "app/Config.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Tween.h"
#include "screens/components/TimeIndicator.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

std::function<void(const std::string&)> Gallo::playSound = [](const std::string& name) { Config::playFx(name); };

Gallo::Gallo(std::shared_ptr<TimeIndicator> timeIndicator)
    : manecilla_(std::make_shared<platform::Sprite>()), timeIndicator_(std::move(timeIndicator)) {
  touchable = false;
}

void Gallo::build() {
  auto atlas = TextureManager::getAtlas("interfaz");
  if (atlas) {
    bg_ = atlas->getImage("galloNoche");
    over_ = atlas->getImage("galloDia");
    if (auto hand = atlas->getImage("manecilla")) manecilla_->addChild(hand);
  }
  // An image without a texture takes the place of a missing day dial, so the later code can use
  // over_ without a null check.
  if (!over_) over_ = std::make_shared<platform::Image>(nullptr);
  if (bg_) addChild(bg_);
  addChild(over_);
  // Measured from the dials alone, so a hand that sticks out doesn't affect fitTo().
  baseWidth_ = std::max(bg_ ? bg_->width() : 0.f, over_->width());
  baseHeight_ = std::max(bg_ ? bg_->height() : 0.f, over_->height());
  manecilla_->x = over_->width() / 2;
  manecilla_->y = over_->height() / 2;
  addChild(manecilla_);
  reset();
}

void Gallo::fitTo(float side) {
  if (baseWidth_ <= 0 || baseHeight_ <= 0) return;
  scaleX = side / baseWidth_;
  scaleY = side / baseHeight_;
}

void Gallo::setPercent(double value) {
  // Compares with the stored value before it is overwritten. A step from 0.99 to 1.2 fires and
  // stores 1, so a following 1.3 does not fire.
  if (percent_ < 1 && value >= 1) {
    if (playSound) playSound("Gallo");
    fade();
    if (auto slot = timeIndicator_.lock()) slot->showUnaccomplished();
  }
  percent_ = std::clamp(value, 0.0, 1.0);
  // In the last stretch 0.9 gives an alpha of about 0.5.
  over_->alpha = float(percent_ <= 0.85 ? 0 : percent_ >= 0.95 ? 1 : (percent_ - 0.85) * 10);
  manecilla_->rotation = float(2 * std::numbers::pi * percent_);
}

void Gallo::fade(double f) { platform::AnimationClock::main()->tween(manecilla_, 0.3, {{"alpha", f}}); }

void Gallo::reset() {
  // A fade still running from the limit would otherwise make the restored hand transparent again.
  platform::AnimationClock::main()->removeTweens(manecilla_.get());
  manecilla_->alpha = 1;
  percent_ = 0;
  over_->alpha = 0;
  manecilla_->rotation = 0;
  fade(1);
}

void Gallo::dispose() {
  platform::AnimationClock::main()->removeTweens(manecilla_.get());
  platform::Sprite::dispose();
}

}  // namespace moravels
