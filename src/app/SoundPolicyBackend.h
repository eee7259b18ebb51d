#pragma once

#include <string>

namespace moravels {

// What the sound policy of Config asks of the sound registry. Every call on a
// name that is not registered does nothing (isPlaying answers false).
class SoundPolicyBackend {
 public:
  virtual ~SoundPolicyBackend() = default;

  // delayMs -1 keeps the sound's own delay.
  virtual void playSoundByName(const std::string& name, double volume, bool loop, int delayMs) = 0;
  virtual void pauseSoundByName(const std::string& name) = 0;
  virtual void stopSoundByName(const std::string& name) = 0;
  virtual void stopAll() = 0;
  // A sound counts as playing while its start delay runs and while it fades out.
  virtual bool isPlaying(const std::string& name) const = 0;
  // Starts the sound at volume 0 and raises it to target (ease-in).
  virtual void fadeAndPlayTo(const std::string& name, double target, double seconds) = 0;
  // Lowers the sound to 0, then stops it.
  virtual void fadeAndStop(const std::string& name, double seconds) = 0;
  // The global volume multiplier.
  virtual void updateVolume(double multiplier) = 0;
};

}  // namespace moravels
