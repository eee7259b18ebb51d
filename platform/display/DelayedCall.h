#pragma once

#include <functional>
#include <memory>

#include "platform/display/IAnimatable.h"

namespace platform {

// Runs a function once a number of seconds have passed on its clock, or (by
// frames) after that many clock advances.
class DelayedCall : public IAnimatable {
 public:
  DelayedCall(std::function<void()> fn, double seconds);
  static std::shared_ptr<DelayedCall> afterFrames(std::function<void()> fn, int frames);

  // Number of calls; 0 for ever (every `seconds`).
  int repeatCount = 1;

  void advanceTime(double seconds) override;
  bool isFinished() const override { return done_; }
  double currentTime() const { return current_; }
  double totalTime() const { return total_; }

 private:
  std::function<void()> fn_;
  double total_;
  double current_ = 0;
  int frames_ = -1;  // >= 0: counts advances instead of seconds
  bool done_ = false;
};

}  // namespace platform
