#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class Mixer;
class SoundChannel;

// A sound file that could not be read or decoded; the message names the file.
class SoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest repeat count; a playback started with it does not end by itself.
inline constexpr int kRepeatForever = 2147483647;

// A decoded sound. Made by a Mixer, which plays it; shared by every playback
// of it, so its samples live as long as any of them.
class Sound : public std::enable_shared_from_this<Sound> {
 public:
  Sound(std::string name, double lengthMs, std::weak_ptr<Mixer> mixer);
  virtual ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  const std::string& name() const { return name_; }
  // Duration of one pass in milliseconds.
  double length() const { return lengthMs_; }

  // Starts a playback `startMs` into the sound that plays `repeatCount`
  // passes (each from `startMs`) at `volume` (0..1, centred). Null when the
  // mixer has no free channel or is gone.
  std::shared_ptr<SoundChannel> play(double startMs = 0, int repeatCount = 1, double volume = 1) const;

 private:
  std::string name_;
  double lengthMs_;
  std::weak_ptr<Mixer> mixer_;
};

}  // namespace platform
