#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/IAnimatable.h"
#include "platform/display/Transitions.h"
#include "platform/display/Tweenable.h"

namespace platform {

// Moves numeric properties of a target from their values at the tween's first
// advance to end values over `time` seconds along an easing curve. The target
// is held weakly: when it dies the tween finishes without its callbacks.
class Tween : public IAnimatable {
 public:
  Tween(std::shared_ptr<Tweenable> target, double time, const std::string& transition = Transitions::LINEAR);

  // Animates `property` to endValue (the start is read on the first advance).
  void animate(const std::string& property, double endValue);
  void moveTo(double x, double y);
  void scaleTo(double factor);
  void fadeTo(double alpha);
  void rotateTo(double radians);

  // Seconds to wait before the first run.
  void setDelay(double seconds);
  double delay() const { return delay_; }
  // Number of runs; 0 repeats for ever.
  int repeatCount = 1;
  // Seconds between runs.
  double repeatDelay = 0;
  // Every second run goes backwards.
  bool reverse = false;
  // Values are rounded to whole numbers.
  bool roundToInt = false;

  std::function<void()> onStart;     // at the first advance past the delay
  std::function<void()> onUpdate;    // after each change of the values
  std::function<void()> onRepeat;    // at the end of each run that is not the last
  std::function<void()> onComplete;  // at the end of the last run
  // Put on the clock that ran this tween when it completes.
  std::shared_ptr<Tween> nextTween;

  void advanceTime(double seconds) override;
  bool isFinished() const override;

  std::shared_ptr<Tweenable> target() const { return target_.lock(); }
  bool hasTarget(const Tweenable* target) const;
  const std::string& transition() const { return transitionName_; }
  double totalTime() const { return totalTime_; }
  // Time into the current run (negative during a delay).
  double currentTime() const { return currentTime_; }
  // True once the last run has ended.
  bool isComplete() const { return complete_; }

 private:
  friend class AnimationClock;
  // Moves within the current run; returns the time left over past its end.
  double advanceRun(double seconds);
  void applyValues(const std::shared_ptr<Tweenable>& target);
  // The clock's notice, given before onComplete so a successor is in place.
  std::function<void(Tween&)> completionHook_;

  struct Property {
    std::string name;
    double start = 0;
    double end = 0;
    bool started = false;
  };
  std::weak_ptr<Tweenable> target_;
  const Tweenable* targetKey_;  // identity for removeTweens, valid or not
  double totalTime_;
  double currentTime_ = 0;
  double delay_ = 0;
  int currentCycle_ = -1;
  bool complete_ = false;
  bool targetLost_ = false;
  std::string transitionName_;
  Transitions::Function transitionFn_;
  std::vector<Property> properties_;
};

}  // namespace platform
