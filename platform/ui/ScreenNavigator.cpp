/*
 * Swaps one factory-made screen for another, with an optional animated transition between them.
 * showScreen() and clearScreen() both lead to startTransition(), which keeps the old screen in
 * leaving_ while the new one is already active. The transition, or a one-frame delay without one,
 * then calls completeTransition(), which disposes the old screen. transitionActive_ guards the
 * whole span, so changes cannot overlap.
 */
#include "platform/ui/ScreenNavigator.h"

#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/Tween.h"

namespace platform {

FadeTransition::FadeTransition(double duration, std::string ease, Mode mode)
    : duration_(std::max(0.0, duration)), ease_(std::move(ease)), mode_(mode) {}

void FadeTransition::run(const std::shared_ptr<DisplayObject>& oldScreen,
                         const std::shared_ptr<DisplayObject>& newScreen, AnimationClock& clock,
                         std::function<void()> done) {
  cancel(clock);
  // Fading through needs both screens; with only one, its fade takes the full duration.
  bool through = mode_ == Mode::FadeThrough && oldScreen && newScreen;
  double half = through ? duration_ / 2 : duration_;
  // The last fade to end calls done; a proxy stands in when there is no screen.
  auto finisher = std::make_shared<std::function<void()>>(std::move(done));
  // The function is moved out before it is called, so done runs at most once.
  auto finish = [finisher] {
    if (auto f = std::exchange(*finisher, nullptr)) f();
  };
  if (newScreen) newScreen->alpha = 0;
  if (oldScreen) {
    fadeOut_ = std::make_shared<Tween>(oldScreen, half, ease_);
    fadeOut_->fadeTo(0);
  }
  if (newScreen) {
    fadeIn_ = std::make_shared<Tween>(newScreen, half, ease_);
    fadeIn_->fadeTo(1);
    fadeIn_->onComplete = finish;
  } else if (fadeOut_) {
    fadeOut_->onComplete = finish;
  }
  if (through) {
    // Only the first fade goes on the clock; the second follows it as its next tween.
    fadeOut_->nextTween = fadeIn_;
    clock.add(fadeOut_);
  } else {
    if (fadeOut_) clock.add(fadeOut_);
    if (fadeIn_) clock.add(fadeIn_);
  }
  // With no screen on either side there is nothing to fade, yet done is still called later and not
  // from inside run().
  if (!fadeIn_ && !fadeOut_) clock.delayFrames(finish, 1);
}

void FadeTransition::cancel(AnimationClock& clock) {
  if (fadeOut_) clock.remove(fadeOut_.get());
  if (fadeIn_) clock.remove(fadeIn_.get());
  fadeOut_.reset();
  fadeIn_.reset();
}

ScreenNavigator::ScreenNavigator() : clock_(AnimationClock::main()) {}

void ScreenNavigator::addScreen(const std::string& id, ScreenFactory factory) { factories_[id] = std::move(factory); }

// Only the factory is forgotten; a screen already showing under this id stays.
void ScreenNavigator::removeScreen(const std::string& id) { factories_.erase(id); }

std::shared_ptr<DisplayObject> ScreenNavigator::showScreen(const std::string& id) {
  if (transitionActive_) return nullptr;
  auto it = factories_.find(id);
  if (it == factories_.end() || !it->second) {
    log::warning("navigator: no screen registered as '" + id + "'");
    return nullptr;
  }
  auto next = it->second();
  if (!next) {
    log::warning("navigator: the factory of screen '" + id + "' made nothing");
    return nullptr;
  }
  // Set before the screen is added, so its id is known while it initialises.
  if (auto screen = std::dynamic_pointer_cast<Screen>(next)) screen->screenID_ = id;
  if (auto control = std::dynamic_pointer_cast<Control>(next)) {
    float w = explicitWidth(), h = explicitHeight();
    if (auto st = stage(); st && std::isnan(w)) w = st->stageWidth();
    if (auto st = stage(); st && std::isnan(h)) h = st->stageHeight();
    // The navigator's own size goes before the stage's. If either dimension is still unknown, the
    // screen keeps its own size.
    if (!std::isnan(w) && !std::isnan(h)) control->setSize(w, h);
  }
  startTransition(next, id);
  return next;
}

void ScreenNavigator::clearScreen() {
  if (transitionActive_ || !active_) return;
  startTransition(nullptr, "");
}

void ScreenNavigator::startTransition(std::shared_ptr<DisplayObject> next, const std::string& id) {
  // Set before the screen is added and the event is sent, so a listener that asks for another
  // screen at that point is refused.
  transitionActive_ = true;
  leaving_ = active_;
  active_ = next;
  activeID_ = id;
  if (next) addChild(next);  // styles and initialises it as the transition starts
  dispatchEventWith(TRANSITION_START);

  // A weak reference, so a change under way does not keep the navigator alive.
  std::weak_ptr<ScreenNavigator> weak = std::static_pointer_cast<ScreenNavigator>(shared_from_this());
  auto done = [weak] {
    if (auto self = weak.lock()) self->completeTransition();
  };
  // Kept apart from transition_, so a setTransition() during the run does not change which one
  // dispose() cancels.
  running_ = transition_;
  if (running_)
    running_->run(leaving_, next, *clock_, done);
  else
    pendingCall_ = clock_->delayFrames(done, 1);
}

void ScreenNavigator::completeTransition() {
  if (!transitionActive_) return;
  auto self = shared_from_this();  // listeners may drop the last outside reference
  pendingCall_.reset();
  running_.reset();
  if (auto old = std::exchange(leaving_, nullptr)) old->removeFromParent(true);
  // Ends at full opacity whatever alpha the transition left behind.
  if (active_) active_->alpha = 1;
  // Cleared before the event, so a TRANSITION_COMPLETE listener can show the next screen at once.
  transitionActive_ = false;
  dispatchEventWith(TRANSITION_COMPLETE);
}

void ScreenNavigator::dispose() {
  if (isDisposed()) return;
  // Stops the change without completing it: both screens are disposed below and
  // TRANSITION_COMPLETE is not sent.
  if (running_) running_->cancel(*clock_);
  if (pendingCall_) clock_->remove(pendingCall_.get());
  running_.reset();
  pendingCall_.reset();
  transitionActive_ = false;
  if (auto old = std::exchange(leaving_, nullptr)) old->removeFromParent(true);
  if (auto cur = std::exchange(active_, nullptr)) cur->removeFromParent(true);
  activeID_.clear();
  Control::dispose();
}

}  // namespace platform
