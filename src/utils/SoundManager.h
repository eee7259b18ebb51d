#pragma once

#include <map>
#include <memory>
#include <string>

#include "utils/SoundObject.h"

namespace moravels {

// The registry of every sound of the game, by the base name of its file.
// One object may stand under several names.
class SoundManager {
 public:
  static double volumeMultiplier;

  // Null when the name is taken (the registered object stays as it was).
  static std::shared_ptr<SoundObject> addSound(std::shared_ptr<platform::Sound> sound, const std::string& name,
                                               bool loop = false, double delay = 0);
  // Registers the same object under the name, replacing what it held.
  static void addCreatedSound(std::shared_ptr<SoundObject> sound, const std::string& name);
  static std::shared_ptr<SoundObject> getSoundByName(const std::string& name);
  static bool existSound(const std::string& name);

  // A delay of -1 keeps the object's own. An unregistered name plays
  // nothing: no sounds are built into the application.
  static void playSoundByName(const std::string& name, double volume = 1, bool loop = false, double delay = -1,
                              bool storage = false);
  static void stopSoundByName(const std::string& name);
  static void pauseSoundByName(const std::string& name);
  static void resumeSoundByName(const std::string& name);

  static void stopAll();
  static void fadeAndStopAll();
  static void pauseAll();
  static void resumeAll();
  static void playAll();
  static void pausePlayingSounds();
  static void resumePausedSounds();
  // Sets the multiplier and fades every playing sound to its own volume
  // (0.5 s), which carries the new multiplier to its playback.
  static void updateVolume(double multiplier);

  // Stops and forgets every sound; the multiplier returns to 1.
  static void clear();

 private:
  static std::map<std::string, std::shared_ptr<SoundObject>>& sounds();
  template <typename F>
  static void forEach(F f);
};

}  // namespace moravels
