#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class AnimationClock;
}

namespace moravels {

// Base of every cutscene and scene: a sprite that can be started, frozen,
// restarted and released.
class SingleScene : public platform::Sprite {
 public:
  // The clock every scene runs on (the display engine's unless a test sets one).
  static platform::AnimationClock& animationClock();
  static void setAnimationClock(std::shared_ptr<platform::AnimationClock> clock);

  virtual void init() {}
  // Takes the tweens of every child, and every child frame clip, off the clock.
  virtual void stop();
  void dispose() override;
  virtual void restart() {}

  // Detaches every child without disposing it. It hides the container's
  // removeChildren(begin, end, dispose), which a call names in full.
  virtual void removeChildren() { platform::DisplayObjectContainer::removeChildren(); }

 protected:
  void disposeChildren();
};

}  // namespace moravels
