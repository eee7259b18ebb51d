#pragma once

#include <string>

namespace platform {
class TouchEvent;
}

namespace moravels {

// A recogniser fed with every touch event of the stage by the gesture manager.
class Gesture {
 public:
  static constexpr const char* STATE_IDLE = "idle";
  static constexpr const char* STATE_POSIBLE = "possible";
  static constexpr const char* STATE_ACTIVE = "active";
  static constexpr const char* PHASE_BEGAN = "began";
  static constexpr const char* PHASE_ENDED = "ended";
  static constexpr const char* PHASE_HOVER = "hover";
  static constexpr const char* PHASE_MOVED = "moved";
  static constexpr const char* PHASE_STATIONARY = "stationary";

  virtual ~Gesture() = default;

  const std::string& state() const { return state_; }
  bool isActive() const { return state_ == STATE_ACTIVE; }
  // What the gesture reports; empty until it first sets it.
  const std::string& params() const { return params_; }

  virtual void touched(const platform::TouchEvent& /*event*/) {}
  virtual void dispose() { state_ = STATE_IDLE; }
  virtual void reset() {}

 protected:
  std::string state_ = STATE_IDLE;
  std::string params_;
};

}  // namespace moravels
