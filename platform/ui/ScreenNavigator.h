#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/AnimationClock.h"
#include "platform/display/DelayedCall.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"

namespace platform {

class Tween;

// How one screen gives way to the next.
class ScreenTransition {
 public:
  virtual ~ScreenTransition() = default;
  // Animates from `oldScreen` (may be null) to `newScreen` (may be null) on
  // the clock and calls done once; both are already on the navigator.
  virtual void run(const std::shared_ptr<DisplayObject>& oldScreen, const std::shared_ptr<DisplayObject>& newScreen,
                   AnimationClock& clock, std::function<void()> done) = 0;
  // Stops a run early without calling done.
  virtual void cancel(AnimationClock& clock) = 0;
};

// A fade over `duration` seconds with an easing: cross-fade (the new screen
// fades in over the old one as that fades out) or fade-through (the old one
// fades out, then the new one fades in, each in half the time).
class FadeTransition : public ScreenTransition {
 public:
  enum class Mode { CrossFade, FadeThrough };
  explicit FadeTransition(double duration = 0.25, std::string ease = "easeInOut", Mode mode = Mode::CrossFade);

  double duration() const { return duration_; }
  const std::string& ease() const { return ease_; }
  Mode mode() const { return mode_; }

  void run(const std::shared_ptr<DisplayObject>& oldScreen, const std::shared_ptr<DisplayObject>& newScreen,
           AnimationClock& clock, std::function<void()> done) override;
  void cancel(AnimationClock& clock) override;

 private:
  double duration_;
  std::string ease_;
  Mode mode_;
  std::shared_ptr<Tween> fadeOut_, fadeIn_;
};

// Shows one screen at a time, each made anew by its id's factory whenever it
// is shown. The screen that is left is removed and disposed when the
// transition ends, then "transitionComplete" is sent. A show asked for while
// a transition runs is refused (returns null). Without a transition the
// change completes on the next advance of the clock, so the caller can attach
// data to the new screen before anyone hears of it.
class ScreenNavigator : public Control {
 public:
  static constexpr const char* TRANSITION_START = "transitionStart";
  static constexpr const char* TRANSITION_COMPLETE = "transitionComplete";

  using ScreenFactory = std::function<std::shared_ptr<DisplayObject>()>;

  ScreenNavigator();

  void addScreen(const std::string& id, ScreenFactory factory);
  void removeScreen(const std::string& id);
  bool hasScreen(const std::string& id) const { return factories_.count(id) != 0; }

  // The new screen, or null when refused (a transition runs, unknown id).
  std::shared_ptr<DisplayObject> showScreen(const std::string& id);
  // Leaves the active screen for none.
  void clearScreen();

  const std::string& activeScreenID() const { return activeID_; }
  const std::shared_ptr<DisplayObject>& activeScreen() const { return active_; }
  bool isTransitionActive() const { return transitionActive_; }

  // Used by every later show; null: none.
  void setTransition(std::shared_ptr<ScreenTransition> transition) { transition_ = std::move(transition); }
  const std::shared_ptr<ScreenTransition>& transition() const { return transition_; }

  void setAnimationClock(std::shared_ptr<AnimationClock> clock) {
    clock_ = clock ? std::move(clock) : AnimationClock::main();
  }
  const std::shared_ptr<AnimationClock>& animationClock() const { return clock_; }

  void dispose() override;

 private:
  void startTransition(std::shared_ptr<DisplayObject> next, const std::string& id);
  void completeTransition();

  std::map<std::string, ScreenFactory> factories_;
  std::shared_ptr<DisplayObject> active_;
  std::string activeID_;
  std::shared_ptr<DisplayObject> leaving_;
  std::shared_ptr<ScreenTransition> transition_;
  std::shared_ptr<ScreenTransition> running_;  // the transition of the change under way
  std::shared_ptr<IAnimatable> pendingCall_;
  std::shared_ptr<AnimationClock> clock_;
  bool transitionActive_ = false;
};

}  // namespace platform
