#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/IAnimatable.h"
#include "platform/display/Tweenable.h"

namespace platform {

class DelayedCall;
class Tween;

// Advances animatable objects (tweens, delayed calls, clips, other clocks).
// Objects added during an advance first move on the next one; an object
// removed during an advance is not advanced after its removal. A finished
// object is dropped; a finished tween's nextTween is added in its place.
class AnimationClock : public IAnimatable {
 public:
  // The clock the display engine advances once per frame.
  static const std::shared_ptr<AnimationClock>& main();

  void add(std::shared_ptr<IAnimatable> object);
  void remove(const IAnimatable* object);
  bool contains(const IAnimatable* object) const;
  // Removes every tween of the target.
  void removeTweens(const Tweenable* target);
  bool containsTweens(const Tweenable* target) const;
  // Removes everything.
  void purge();
  std::size_t size() const;
  // The objects it advances, in order.
  std::vector<std::shared_ptr<IAnimatable>> objects() const;

  std::shared_ptr<DelayedCall> delayCall(std::function<void()> fn, double seconds);
  // Calls fn after `frames` advances of this clock (1: the next advance).
  std::shared_ptr<DelayedCall> delayFrames(std::function<void()> fn, int frames);
  // Makes and adds a tween. Besides property names, the list may hold
  // "delay", "repeatCount", "repeatDelay", "reverse" (0/1) and "roundToInt" (0/1).
  std::shared_ptr<Tween> tween(std::shared_ptr<Tweenable> target, double time,
                               std::initializer_list<std::pair<std::string, double>> properties,
                               const std::string& transition = "linear");

  AnimationClock();
  ~AnimationClock() override;
  AnimationClock(const AnimationClock&) = delete;
  AnimationClock& operator=(const AnimationClock&) = delete;

  void advanceTime(double seconds) override;
  double elapsedTime() const { return elapsed_; }

 private:
  void drop(std::size_t index);
  void tweenCompleted(Tween& tween);
  std::vector<std::shared_ptr<IAnimatable>> objects_;  // null: removed during an advance
  double elapsed_ = 0;
  int depth_ = 0;  // advances in progress (a callback may advance the clock again)
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
