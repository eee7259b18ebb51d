#pragma once

#include "entities/map_objects/Switch.h"
#include "platform/runtime/Clock.h"

namespace moravels {

// Pulled by Tolbo; it works its targets 500 ms after the pull, on the application clock, so the delay
// also runs out while the game is paused.
class Lever : public Switch {
 public:
  static constexpr std::int64_t DELAY_MS = 500;

  Lever() : Switch("switch") {}

  void setParameters(const nlohmann::json& parameters) override;
  void doActivation() override;
  void destroy() override;
  bool delayRunning() const { return timer_ != 0; }

 private:
  void stopTimer();
  platform::TimerId timer_ = 0;
  // The clock the running delay was set on.
  std::weak_ptr<platform::Clock> clock_;
};

}  // namespace moravels
