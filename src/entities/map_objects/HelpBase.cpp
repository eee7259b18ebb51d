/*
 * Shows help markers one at a time: switching one on fades it in and fades the others out. Each
 * fade replaces the marker's running tween and restarts from a fixed offset to its home height, so
 * an interrupted fade leaves no lasting shift. A marker without a parent at fade-in is brought to
 * the front by a later update.
 */
#include "entities/map_objects/HelpBase.h"

#include <algorithm>

#include "platform/display/AnimationClock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Tween.h"

namespace moravels {

std::vector<HelpBase*>& HelpBase::list() {
  static std::vector<HelpBase*> markers;
  return markers;
}

HelpBase::HelpBase(std::string id) : Trap(std::move(id)) { list().push_back(this); }

HelpBase::~HelpBase() { std::erase(list(), this); }

void HelpBase::forcePosition(int column, int row, int gridSize) {
  Trap::forcePosition(column, row, gridSize);
  // Only placement sets the home height; the fades move y around it.
  homeY_ = y;
}

void HelpBase::update() {
  if (frontWhenAdded_ && parent()) {
    frontWhenAdded_ = false;
    parent()->addChild(shared_from_this());
  }
  Trap::update();
}

void HelpBase::changeState() {
  if (isSpent()) return;
  if (state_ == 0) {
    state_ = 1;
    changeAnimation("action");
    alpha = 0;
    updateBitmap();
    const std::vector<HelpBase*> markers = list();
    // The others only fade; their state_ stays as it was.
    for (HelpBase* other : markers)
      if (other != this) other->fade(false);
    fade(true);
  } else {
    state_ = 0;
    haveCollision = false;
    std::weak_ptr<HelpBase> weak = std::static_pointer_cast<HelpBase>(shared_from_this());
    // The idle look waits for the end of the fade, so the marker does not change while still
    // visible.
    fade(false, [weak] {
      if (auto marker = weak.lock(); marker && !marker->destroyed) marker->changeAnimation("idle");
    });
  }
}

void HelpBase::fade(bool in, std::function<void()> done) {
  stopFade();
  // Fading in runs from FADE_SHIFT below homeY_ in value to FADE_SHIFT above it; fading out runs
  // the opposite way.
  y = homeY_ + (in ? -FADE_SHIFT : FADE_SHIFT);
  auto self = std::static_pointer_cast<HelpBase>(shared_from_this());
  fade_ = platform::AnimationClock::main()->tween(
      self, FADE_TIME, {{"alpha", in ? 1.0 : 0.0}, {"y", homeY_ + (in ? FADE_SHIFT : -FADE_SHIFT)}},
      platform::Transitions::EASE_OUT);
  if (done) fade_->onComplete = std::move(done);
  if (!in) return;
  if (auto layer = parent())
    layer->addChild(self);
  else
    frontWhenAdded_ = true;
}

void HelpBase::stopFade() {
  if (fade_) platform::AnimationClock::main()->remove(fade_.get());
  fade_.reset();
}

void HelpBase::destroy() {
  stopFade();
  // The destructor erases again, which does nothing once the marker has left the list.
  std::erase(list(), this);
  Trap::destroy();
}

}  // namespace moravels
