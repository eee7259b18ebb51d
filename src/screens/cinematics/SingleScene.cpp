/*
 * Gives cutscenes and scenes a common clock and the means to freeze and release their children.
 * Disposal takes the children off that clock before releasing them.
 */
#include "screens/cinematics/SingleScene.h"

#include "animation/FrameClip.h"
#include "platform/display/AnimationClock.h"

namespace moravels {

namespace {
std::shared_ptr<platform::AnimationClock>& injectedClock() {
  static std::shared_ptr<platform::AnimationClock> clock;
  return clock;
}
}  // namespace

platform::AnimationClock& SingleScene::animationClock() {
  // A null clock, which is also the initial value, selects the display engine's main one.
  if (auto& clock = injectedClock()) return *clock;
  return *platform::AnimationClock::main();
}

void SingleScene::setAnimationClock(std::shared_ptr<platform::AnimationClock> clock) {
  injectedClock() = std::move(clock);
}

void SingleScene::stop() {
  auto& clock = animationClock();
  for (const auto& child : children()) {
    clock.removeTweens(child.get());
    if (auto* clip = dynamic_cast<FrameClip*>(child.get())) clock.remove(clip);
  }
}

void SingleScene::disposeChildren() {
  const int count = numChildren();
  // Index 0 is removed each time because the remaining children move down. The count taken
  // beforehand bounds the loop.
  for (int i = 0; i < count && numChildren() > 0; ++i) removeChildAt(0, true);
}

void SingleScene::dispose() {
  if (isDisposed()) return;
  // The qualified name runs this version even where a derived class overrides stop.
  SingleScene::stop();  // nothing released stays on the clock
  disposeChildren();
  platform::Sprite::dispose();
}

}  // namespace moravels
