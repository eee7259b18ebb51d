/*
 * Runs a tween as a clock that counts up from minus the delay to totalTime_. advanceTime feeds a
 * step to advanceRun, which spends it on one run, writes the values through applyValues, fires the
 * callbacks and hands back what is left for the next run.
 */
#include "platform/display/Tween.h"

#include <cmath>

namespace platform {

Tween::Tween(std::shared_ptr<Tweenable> target, double time, const std::string& transition)
    : target_(target),
      targetKey_(target.get()),
      totalTime_(std::max(0.0, time)),
      transitionName_(transition),
      transitionFn_(Transitions::get(transition)) {}

void Tween::animate(const std::string& property, double endValue) {
  for (auto& p : properties_)
    if (p.name == property) {
      p.end = endValue;
      return;
    }
  properties_.push_back({property, 0, endValue, false});
}

void Tween::moveTo(double x, double y) {
  animate("x", x);
  animate("y", y);
}
void Tween::scaleTo(double factor) {
  animate("scaleX", factor);
  animate("scaleY", factor);
}
void Tween::fadeTo(double alpha) { animate("alpha", alpha); }
void Tween::rotateTo(double radians) { animate("rotation", radians); }

void Tween::setDelay(double seconds) {
  // Takes the old delay out before putting the new one in: a fresh tween set to 2 stands at -2,
  // and then set to 3 at -3, not -5.
  currentTime_ = currentTime_ + delay_ - seconds;
  delay_ = seconds;
}

bool Tween::hasTarget(const Tweenable* target) const { return targetKey_ == target; }

bool Tween::isFinished() const { return complete_ || targetLost_ || target_.expired(); }

void Tween::applyValues(const std::shared_ptr<Tweenable>& target) {
  double ratio = totalTime_ > 0 ? currentTime_ / totalTime_ : 1.0;
  bool backwards = reverse && currentCycle_ % 2 == 1;
  // Going backwards mirrors the time and not the result, so the curve is retraced exactly.
  double eased = transitionFn_(backwards ? 1.0 - ratio : ratio);
  for (auto& p : properties_) {
    // The start is read once and kept, so later runs begin from the same value. A name the target
    // lacks starts from 0.
    if (!p.started) {
      p.start = target->getProperty(p.name).value_or(0.0);
      p.started = true;
    }
    double value = p.start + eased * (p.end - p.start);
    if (roundToInt) value = std::round(value);
    target->setProperty(p.name, value);
  }
}

double Tween::advanceRun(double seconds) {
  auto target = target_.lock();
  if (!target) {
    targetLost_ = true;
    return 0;
  }
  double before = currentTime_;
  double rest = totalTime_ - currentTime_;
  // With a length of 1, a repeatDelay of 0.5 and a step of 2, the first run leaves 1; the second
  // goes from -0.5 to 0.5 and leaves 0.
  double leftover = seconds > rest ? seconds - rest : 0;
  currentTime_ = std::min(currentTime_ + seconds, totalTime_);
  if (currentTime_ < 0 || (currentTime_ == 0 && totalTime_ > 0)) return 0;  // still waiting

  if (currentCycle_ < 0) {
    currentCycle_ = 0;
    if (onStart) onStart();
  }
  applyValues(target);
  if (onUpdate) onUpdate();

  if (before < totalTime_ || totalTime_ == 0) {
    if (currentTime_ >= totalTime_) {
      if (repeatCount == 0 || repeatCount > 1) {
        // Counts down the public field: 3 becomes 2, then 1, and the run at 1 is the last.
        if (repeatCount > 1) --repeatCount;
        ++currentCycle_;
        currentTime_ = -repeatDelay;
        if (onRepeat) onRepeat();
        // A run of no length repeats once per advance, not endlessly.
        if (totalTime_ <= 0 && repeatDelay <= 0) return 0;
      } else {
        complete_ = true;
        // Both are copied first, so the hook may change the tween's callbacks without affecting
        // this call.
        auto hook = completionHook_;
        auto done = onComplete;
        if (hook) hook(*this);
        if (done) done();
        return 0;
      }
    }
  }
  return leftover;
}

void Tween::advanceTime(double seconds) {
  if (seconds <= 0) return;
  // A long step is spent run by run, so repeats and reversals land right.
  double left = seconds;
  while (left > 0 && !isFinished()) left = advanceRun(left);
}

}  // namespace platform
