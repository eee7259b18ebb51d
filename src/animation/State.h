#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/display/Transitions.h"
#include "platform/display/Tweenable.h"

namespace moravels {

// A target value: a number, a boolean or a text (a text that reads as a
// number counts as a number).
using StateValue = std::variant<double, bool, std::string>;

// Target values for properties of one object.
struct StateItem {
  StateItem(std::shared_ptr<platform::Tweenable> object_, std::map<std::string, StateValue> props_)
      : object(std::move(object_)), props(std::move(props_)) {}

  std::shared_ptr<platform::Tweenable> object;
  std::map<std::string, StateValue> props;
};

// Targets for some objects, reached over `time` seconds along `transition`.
// A state without items is a pause of its time.
struct State {
  explicit State(double time_ = 1, std::string transition_ = platform::Transitions::EASE_OUT)
      : time(time_), transition(std::move(transition_)) {}

  void addItem(StateItem item) { items.push_back(std::move(item)); }

  std::vector<StateItem> items;
  double time;
  std::string transition;
};

}  // namespace moravels
