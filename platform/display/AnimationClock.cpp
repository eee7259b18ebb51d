/*
 * Keeps an ordered list of animatable objects and passes each time step on to them. advanceTime
 * walks the list by index, because a callback may add, remove or purge objects, or advance the
 * clock again, while it runs. To keep those indices valid, drop only empties a slot while depth_
 * is above 0, and the outermost advance removes the empty slots at its end. add gives each tween a
 * hook that leads to tweenCompleted, where the tween makes way for its nextTween.
 */
#include "platform/display/AnimationClock.h"

#include <algorithm>
#include <iterator>

#include "platform/display/DelayedCall.h"
#include "platform/display/Tween.h"

namespace platform {

const std::shared_ptr<AnimationClock>& AnimationClock::main() {
  static const std::shared_ptr<AnimationClock> clock = std::make_shared<AnimationClock>();
  return clock;
}

AnimationClock::AnimationClock() = default;

AnimationClock::~AnimationClock() {
  *alive_ = false;
  // A tween can outlive the clock through another owner, so its hook, which holds a plain pointer
  // to this clock, is cleared.
  for (auto& o : objects_)
    if (auto* t = dynamic_cast<Tween*>(o.get())) t->completionHook_ = nullptr;
}

void AnimationClock::add(std::shared_ptr<IAnimatable> object) {
  // Null, the clock itself and objects already listed are ignored; a clock that held itself would
  // make advanceTime recurse without end.
  if (!object || object.get() == this || contains(object.get())) return;
  if (auto* t = dynamic_cast<Tween*>(object.get())) {
    std::weak_ptr<bool> alive = alive_;
    t->completionHook_ = [this, alive](Tween& done) {
      if (!alive.expired()) tweenCompleted(done);
    };
  }
  objects_.push_back(std::move(object));
}

void AnimationClock::drop(std::size_t index) {
  // A dropped tween that lives on elsewhere must no longer report to this clock.
  if (auto* t = dynamic_cast<Tween*>(objects_[index].get())) t->completionHook_ = nullptr;
  // During an advance slots keep their places; they are compacted at its end.
  if (depth_ > 0)
    objects_[index].reset();
  else
    objects_.erase(objects_.begin() + std::ptrdiff_t(index));
}

void AnimationClock::remove(const IAnimatable* object) {
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].get() == object) {
      drop(i);
      return;
    }
}

bool AnimationClock::contains(const IAnimatable* object) const {
  return object && std::any_of(objects_.begin(), objects_.end(), [object](const auto& o) { return o.get() == object; });
}

void AnimationClock::removeTweens(const Tweenable* target) {
  // Walks from the back, since drop may erase the slot and shift the later ones down, and a
  // forward walk would then skip a neighbour. Slots emptied during an advance fail the cast and
  // are passed over.
  for (std::size_t i = objects_.size(); i-- > 0;)
    if (auto* t = dynamic_cast<Tween*>(objects_[i].get()); t && t->hasTarget(target)) drop(i);
}

bool AnimationClock::containsTweens(const Tweenable* target) const {
  return std::any_of(objects_.begin(), objects_.end(), [target](const auto& o) {
    auto* t = dynamic_cast<Tween*>(o.get());
    // A finished tween that still has its slot does not count.
    return t && t->hasTarget(target) && !t->isFinished();
  });
}

void AnimationClock::purge() {
  for (std::size_t i = objects_.size(); i-- > 0;)
    if (objects_[i]) drop(i);
}

std::size_t AnimationClock::size() const {
  return std::size_t(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

std::vector<std::shared_ptr<IAnimatable>> AnimationClock::objects() const {
  std::vector<std::shared_ptr<IAnimatable>> live;
  std::copy_if(objects_.begin(), objects_.end(), std::back_inserter(live), [](const auto& o) { return o != nullptr; });
  return live;
}

std::shared_ptr<DelayedCall> AnimationClock::delayCall(std::function<void()> fn, double seconds) {
  auto call = std::make_shared<DelayedCall>(std::move(fn), seconds);
  add(call);
  return call;
}

std::shared_ptr<DelayedCall> AnimationClock::delayFrames(std::function<void()> fn, int frames) {
  auto call = DelayedCall::afterFrames(std::move(fn), frames);
  add(call);
  return call;
}

std::shared_ptr<Tween> AnimationClock::tween(std::shared_ptr<Tweenable> target, double time,
                                             std::initializer_list<std::pair<std::string, double>> properties,
                                             const std::string& transition) {
  auto t = std::make_shared<Tween>(std::move(target), time, transition);
  // The five option names set up the tween itself and any other name is animated: {"x", 100},
  // {"delay", 0.5} calls animate("x", 100) and setDelay(0.5).
  for (const auto& [name, value] : properties) {
    if (name == "delay")
      t->setDelay(value);
    else if (name == "repeatCount")
      t->repeatCount = int(value);
    else if (name == "repeatDelay")
      t->repeatDelay = value;
    else if (name == "reverse")
      t->reverse = value != 0;
    else if (name == "roundToInt")
      t->roundToInt = value != 0;
    else
      t->animate(name, value);
  }
  add(t);
  return t;
}

void AnimationClock::tweenCompleted(Tween& tween) {
  // Copied before remove gives up the list's reference to the tween. During an advance the next
  // tween lands behind the count that advanceTime took, so it first moves on the following one.
  auto next = tween.nextTween;
  remove(&tween);
  if (next) add(next);
}

void AnimationClock::advanceTime(double seconds) {
  elapsed_ += seconds;
  ++depth_;
  // Only what is here now moves; objects added meanwhile wait for the next advance.
  std::size_t count = objects_.size();
  for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
    std::shared_ptr<IAnimatable> object = objects_[i];  // kept alive through its own callbacks
    if (!object) continue;
    object->advanceTime(seconds);
    // The object's own callbacks may have removed it already, as tweenCompleted does, so the slot
    // is compared before it is dropped.
    if (object->isFinished() && i < objects_.size() && objects_[i] == object) drop(i);
  }
  // Compacting in a nested advance would shift objects under the outer loop's index. At depth 0
  // the slots A, null, B become A, B.
  if (--depth_ == 0) std::erase(objects_, nullptr);
}

}  // namespace platform
