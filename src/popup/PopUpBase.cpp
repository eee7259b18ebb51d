/*
 * Draws the overlay and runs the fades and entry tweens on the main animation clock. Tweens passed
 * to startTween are remembered weakly, so dispose can take those still alive off the clock before
 * the sprite itself is disposed.
 */
#include "popup/PopUpBase.h"

#include "app/Config.h"
#include "platform/display/AnimationClock.h"
#include "platform/runtime/Application.h"

namespace moravels {

platform::Rectangle PopUpBase::viewport() {
  if (auto& bound = Config::links().viewport) return bound();
  auto& app = platform::Application::instance();
  return {0, 0, float(app.stageWidth()), float(app.stageHeight())};
}

void PopUpBase::build() {
  const auto vp = viewport();
  overlay = std::make_shared<platform::Quad>(vp.width, vp.height, 0x000000);
  overlay->alpha = 0;
  addChild(overlay);
}

void PopUpBase::startTween(const std::shared_ptr<platform::Tween>& tween) {
  std::erase_if(tweens_, [](const auto& weak) { return weak.expired(); });
  tweens_.push_back(tween);
  platform::AnimationClock::main()->add(tween);
}

void PopUpBase::show(const std::shared_ptr<platform::DisplayObject>& sprite, bool show) {
  auto tween = std::make_shared<platform::Tween>(sprite, show ? 1.0 : 0.5);
  tween->fadeTo(show ? 1 : 0);
  startTween(tween);
}

void PopUpBase::showAndRemove(const std::shared_ptr<platform::DisplayObject>& sprite, bool show,
                              const std::shared_ptr<platform::DisplayObjectContainer>& parent) {
  // There is one such fade per pop-up, whichever sprite it moves. Taking the running one off the
  // clock keeps a half-done hide from later removing a sprite that is being shown again.
  if (fade_) platform::AnimationClock::main()->remove(fade_.get());
  fade_ = std::make_shared<platform::Tween>(sprite, 0.4);
  if (show) {
    sprite->alpha = 0;
    auto target = parent ? parent : std::static_pointer_cast<platform::DisplayObjectContainer>(shared_from_this());
    target->addChild(sprite);
    fade_->fadeTo(1);
  } else {
    fade_->fadeTo(0);
    std::weak_ptr<platform::DisplayObject> weakSprite = sprite;
    fade_->onComplete = whileAlive([weakSprite] {
      if (auto s = weakSprite.lock()) s->removeFromParent(false);
    });
  }
  startTween(fade_);
}

void PopUpBase::disposeChildren() {
  // The count is read once, so children added meanwhile do not prolong the loop; the second test
  // ends it early if a disposal removes further children.
  for (int n = numChildren(); n > 0 && numChildren() > 0; --n) removeChildAt(0, true);
}

void PopUpBase::dispose() {
  auto clock = platform::AnimationClock::main();
  for (auto& weak : tweens_)
    if (auto tween = weak.lock()) clock->remove(tween.get());
  tweens_.clear();
  fade_.reset();
  platform::Sprite::dispose();
}

}  // namespace moravels
