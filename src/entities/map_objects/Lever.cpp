/*
 * Puts a delay between the pull and its effect: doActivation plays animation and sound at once and
 * sets one timeout, which runs the inherited doActivationLogic, while destroy cancels it.
 */
#include "entities/map_objects/Lever.h"

namespace moravels {

void Lever::setParameters(const nlohmann::json& parameters) {
  Switch::setParameters(parameters);
  activateByCollision = false;
}

void Lever::doActivation() {
  Switch::doActivation();
  playSound("Switch");
  // A pull during the delay replays animation and sound but neither restarts nor doubles the
  // timeout.
  if (timer_ != 0) return;
  auto clock = platform::sharedAppClock();
  clock_ = clock;
  std::weak_ptr<Lever> weak = std::static_pointer_cast<Lever>(shared_from_this());
  timer_ = clock->setTimeout(
      [weak] {
        auto lever = weak.lock();
        if (!lever || lever->destroyed) return;
        lever->timer_ = 0;
        lever->doActivationLogic();
      },
      DELAY_MS);
}

void Lever::stopTimer() {
  if (auto clock = clock_.lock(); clock && timer_ != 0) clock->clearTimer(timer_);
  timer_ = 0;
}

void Lever::destroy() {
  stopTimer();
  Switch::destroy();
}

}  // namespace moravels
