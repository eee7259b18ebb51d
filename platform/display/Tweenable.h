#pragma once

#include <optional>
#include <string>

namespace platform {

// Anything whose numeric properties a Tween can animate by name. Display
// objects are Tweenables; game objects (a camera point, a sound's volume)
// implement it to be tweened too.
class Tweenable {
 public:
  virtual ~Tweenable() = default;
  // The current value, or none for a name the object does not have.
  virtual std::optional<double> getProperty(const std::string& name) const = 0;
  // Returns false (and changes nothing) for a name the object does not have.
  virtual bool setProperty(const std::string& name, double value) = 0;
};

}  // namespace platform
