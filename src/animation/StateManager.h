#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "animation/State.h"

namespace platform {
class AnimationClock;
class DelayedCall;
}  // namespace platform

namespace moravels {

// Shows states by tweening numeric properties to their targets (setting the
// others at once), and plays a list of states one after another, once or in
// a loop.
class StateManager {
 public:
  explicit StateManager(std::shared_ptr<platform::AnimationClock> clock = nullptr);
  ~StateManager();
  StateManager(const StateManager&) = delete;
  StateManager& operator=(const StateManager&) = delete;

  void addState(std::initializer_list<std::shared_ptr<State>> states);
  void addState(std::shared_ptr<State> state) { addState({std::move(state)}); }
  // With sequence, the next state of the play list follows after the
  // state's time.
  void showState(const std::shared_ptr<State>& state, bool sequence = false);
  // A looping list whose states all take no time would never hand control
  // back: it is refused with std::invalid_argument.
  void play(bool loop = false);
  // No further state follows; running tweens finish.
  void stop();
  void dispose();

  const std::shared_ptr<State>& currentState() const { return current_; }
  int currentIndex() const { return index_; }
  bool loop() const { return loop_; }

 private:
  void next();
  void retireDelay();
  platform::AnimationClock& clock() const;

  std::shared_ptr<platform::AnimationClock> clock_;
  std::vector<std::shared_ptr<State>> list_;
  std::shared_ptr<State> current_;
  int index_ = 0;
  bool loop_ = false;
  std::shared_ptr<platform::DelayedCall> delay_;
  std::shared_ptr<platform::DelayedCall> spentDelay_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace moravels
