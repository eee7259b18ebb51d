/*
 * Runs a trail dot's short life as one tween on the main animation clock. Creation starts the fade
 * through reset(), and a later reset() replays it on the same object. When the tween completes,
 * the dot leaves its parent but stays alive for whoever holds it.
 */
#include "popup/help/assets/Dot.h"

#include "assets/AssetNames.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Transitions.h"
#include "popup/PopUpBase.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {
std::shared_ptr<platform::Texture> dotTexture() {
  auto atlas = TextureManager::getAtlas(std::string(AssetNames::ATLAS_INTERFAZ));
  return atlas ? atlas->getTexture("punto") : nullptr;
}
}  // namespace

std::shared_ptr<Dot> Dot::create() {
  auto dot = std::make_shared<Dot>(dotTexture());
  // Has to follow make_shared: reset() calls shared_from_this(), which the constructor could not
  // do.
  dot->reset();
  return dot;
}

Dot::Dot(std::shared_ptr<platform::Texture> texture) : platform::Image(std::move(texture)) {
  touchable = false;
  pivotX = float(intHalf(quadWidth()));
  pivotY = float(intHalf(quadHeight()));
}

void Dot::reset() {
  // Without this the old tween would stay on the clock and fight the new one over alpha and scale.
  stopFade();
  setScale(START_SCALE);
  alpha = 1;
  fade_ = std::make_shared<platform::Tween>(shared_from_this(), FADE_TIME, platform::Transitions::EASE_OUT);
  fade_->fadeTo(0);
  fade_->scaleTo(1);
  // The dot owns the tween, so a shared pointer in its callback would form a cycle.
  std::weak_ptr<platform::DisplayObject> weak = shared_from_this();
  fade_->onComplete = [this, weak] {
    auto self = weak.lock();
    // The tween is still running this call: keep it, just leave the parent.
    if (self && !isDisposed()) removeFromParent(false);
  };
  platform::AnimationClock::main()->add(fade_);
}

// fade_ still points at a tween that has completed, so the clock is asked as well.
bool Dot::isFading() const { return fade_ && platform::AnimationClock::main()->contains(fade_.get()); }

void Dot::stopFade() {
  if (fade_) platform::AnimationClock::main()->remove(fade_.get());
  fade_.reset();
}

void Dot::dispose() {
  stopFade();
  platform::Image::dispose();
}

}  // namespace moravels
