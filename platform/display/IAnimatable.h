#pragma once

namespace platform {

// Something an AnimationClock moves forward once per display frame.
class IAnimatable {
 public:
  virtual ~IAnimatable() = default;
  virtual void advanceTime(double seconds) = 0;
  // The clock drops an object that reports it is finished after an advance.
  virtual bool isFinished() const { return false; }
};

}  // namespace platform
