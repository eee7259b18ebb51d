#pragma once

// Small makers of the demonstration states, shared by the help widgets.

#include <map>
#include <memory>
#include <string>

#include "animation/State.h"
#include "platform/display/Transitions.h"

namespace moravels::helpwidgets::states {

// A pause of `time` seconds.
inline std::shared_ptr<State> wait(double time) { return std::make_shared<State>(time); }

// Targets for one object, reached in `time` seconds (booleans and a time of 0: at once).
inline std::shared_ptr<State> set(const std::shared_ptr<platform::Tweenable>& object,
                                  std::map<std::string, StateValue> props, double time = 0,
                                  const char* ease = platform::Transitions::EASE_OUT) {
  auto s = std::make_shared<State>(time, ease);
  s->addItem(StateItem(object, std::move(props)));
  return s;
}

}  // namespace moravels::helpwidgets::states
