/*
 * Turns target values into tweens on an animation clock and chains the states of a list through
 * delayed calls. play shows the first entry with sequence on; showState then arms a delay for that
 * state's time, and the delay's callback runs next, which moves the index on and shows the
 * following entry. A state without time goes on to next at once, inside the same call.
 */
#include "animation/StateManager.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "platform/display/AnimationClock.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/Tween.h"

namespace moravels {

namespace {
// A text counts only when all of it is a number: " 12 " gives 12, while "12px" and a blank text
// give nothing. Booleans give nothing either, so they are never tweened.
std::optional<double> numberOf(const StateValue& value) {
  if (const double* d = std::get_if<double>(&value)) return *d;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    auto begin = text->find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::nullopt;
    const char* start = text->c_str() + begin;
    char* end = nullptr;
    double d = std::strtod(start, &end);
    if (end == start) return std::nullopt;
    std::string rest(end);
    if (rest.find_first_not_of(" \t\r\n") != std::string::npos) return std::nullopt;
    return d;
  }
  return std::nullopt;
}

// What a target is set to at once: booleans as 0 or 1. A text that is no
// number has no numeric property to go to and is left to the object.
std::optional<double> immediateOf(const StateValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
  return numberOf(value);
}
}  // namespace

StateManager::StateManager(std::shared_ptr<platform::AnimationClock> clock) : clock_(std::move(clock)) {}

StateManager::~StateManager() {
  *alive_ = false;
  stop();
}

platform::AnimationClock& StateManager::clock() const { return clock_ ? *clock_ : *platform::AnimationClock::main(); }

void StateManager::addState(std::initializer_list<std::shared_ptr<State>> states) {
  for (const auto& s : states) list_.push_back(s);
}

void StateManager::showState(const std::shared_ptr<State>& state, bool sequence) {
  if (!state) return;
  current_ = state;
  for (const auto& item : state->items) {
    if (!item.object) continue;
    std::shared_ptr<platform::Tween> tween;
    for (const auto& [property, target] : item.props) {
      auto number = numberOf(target);
      auto immediate = immediateOf(target);
      if (property == "alpha" && immediate) item.object->setProperty("visible", *immediate == 0 ? 0 : 1);
      auto present = item.object->getProperty(property);
      // Properties already at their target are skipped, so an object with nothing to change gets
      // no tween.
      if (present && immediate && *present == *immediate) continue;
      if (number && state->time > 0) {
        // One tween per item carries all its moving properties; it is made when the first of them
        // turns up.
        if (!tween) tween = std::make_shared<platform::Tween>(item.object, state->time, state->transition);
        tween->animate(property, *number);
      } else if (immediate) {
        item.object->setProperty(property, *immediate);
      }
    }
    if (tween) clock().add(tween);
  }
  if (!sequence) return;
  if (state->time > 0) {
    // A delay still pending from an earlier state would advance the list as well, so it goes
    // before the new one is armed.
    retireDelay();
    // The manager holds the only strong reference, so this expires with it and the callback can
    // tell that `this` is gone.
    std::weak_ptr<bool> alive = alive_;
    delay_ = clock().delayCall(
        [this, alive] {
          if (!alive.expired()) next();
        },
        state->time);
  } else {
    // States without time nest one call deeper each; in a loop it is the check in play that ends
    // this.
    next();
  }
}

void StateManager::next() {
  ++index_;
  if (index_ < static_cast<int>(list_.size())) {
    showState(list_[static_cast<std::size_t>(index_)], true);
  } else if (loop_ && !list_.empty()) {
    index_ = 0;
    showState(list_.front(), true);
  }
}

void StateManager::play(bool loop) {
  if (list_.empty()) return;
  if (loop && std::none_of(list_.begin(), list_.end(), [](const auto& s) { return s && s->time > 0; }))
    throw std::invalid_argument("StateManager: a looping play list needs a state that takes time");
  index_ = 0;
  loop_ = loop;
  showState(list_.front(), true);
}

void StateManager::stop() {
  loop_ = false;
  retireDelay();
}

void StateManager::retireDelay() {
  if (!delay_) return;
  clock().remove(delay_.get());
  // We may be inside its call: keep it alive until the next one retires.
  spentDelay_ = std::move(delay_);
}

void StateManager::dispose() {
  list_.clear();
  stop();
}

}  // namespace moravels
