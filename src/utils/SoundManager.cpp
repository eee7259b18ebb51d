/*
 * Keeps the sounds by name and passes playback commands on to them, singly or to all at once.
 * Commands for one name look it up and do nothing when it is missing; the others go through
 * forEach. volumeMultiplier is shared state that SoundObject reads whenever it works out its
 * playback level, so changing it alone does not alter a sound already playing.
 */
#include "utils/SoundManager.h"

#include <vector>

namespace moravels {

double SoundManager::volumeMultiplier = 1;

std::map<std::string, std::shared_ptr<SoundObject>>& SoundManager::sounds() {
  static std::map<std::string, std::shared_ptr<SoundObject>> registry;
  return registry;
}

template <typename F>
void SoundManager::forEach(F f) {
  // A snapshot: an action may reach the registry.
  std::vector<std::shared_ptr<SoundObject>> entries;
  // An object registered under two names is listed twice, so the action runs on it twice.
  for (auto& [name, object] : sounds()) entries.push_back(object);
  for (auto& object : entries) f(*object);
}

std::shared_ptr<SoundObject> SoundManager::addSound(std::shared_ptr<platform::Sound> sound, const std::string& name,
                                                    bool loop, double delay) {
  // Tested before the object is built, because setSound briefly starts the sound.
  if (sounds().count(name)) return nullptr;
  auto object = std::make_shared<SoundObject>();
  object->setSound(std::move(sound));
  object->isLoop = loop;
  object->delay = delay;
  object->name = name;
  sounds()[name] = object;
  return object;
}

void SoundManager::addCreatedSound(std::shared_ptr<SoundObject> sound, const std::string& name) {
  if (sound) sounds()[name] = std::move(sound);
}

std::shared_ptr<SoundObject> SoundManager::getSoundByName(const std::string& name) {
  auto it = sounds().find(name);
  return it == sounds().end() ? nullptr : it->second;
}

bool SoundManager::existSound(const std::string& name) { return sounds().count(name) != 0; }

void SoundManager::playSoundByName(const std::string& name, double volume, bool loop, double delay, bool) {
  auto object = getSoundByName(name);
  if (!object) return;
  object->isLoop = loop;
  object->setVolume(volume);
  // The delay given stays on the object for later starts; 0 starts at once, while -1 leaves the
  // stored value.
  if (delay != -1) object->delay = delay;
  object->playWithDelay();
}

void SoundManager::stopSoundByName(const std::string& name) {
  if (auto object = getSoundByName(name)) object->stop();
}

void SoundManager::pauseSoundByName(const std::string& name) {
  if (auto object = getSoundByName(name)) object->pause();
}

void SoundManager::resumeSoundByName(const std::string& name) {
  if (auto object = getSoundByName(name)) object->resume();
}

void SoundManager::stopAll() {
  forEach([](SoundObject& s) { s.stop(); });
}
void SoundManager::fadeAndStopAll() {
  forEach([](SoundObject& s) { s.fadeAndStop(); });
}
void SoundManager::pauseAll() {
  forEach([](SoundObject& s) { s.pause(); });
}
void SoundManager::resumeAll() {
  forEach([](SoundObject& s) { s.resume(); });
}
void SoundManager::playAll() {
  forEach([](SoundObject& s) { s.playWithDelay(); });
}

void SoundManager::pausePlayingSounds() {
  forEach([](SoundObject& s) {
    // pause() marks even a stopped sound as paused. This test leaves stopped sounds alone, so that
    // resumePausedSounds does not start them later.
    if (s.isPlaying()) s.pause();
  });
}

void SoundManager::resumePausedSounds() {
  forEach([](SoundObject& s) {
    if (s.isPaused()) s.resume();
  });
}

void SoundManager::updateVolume(double multiplier) {
  volumeMultiplier = multiplier;
  forEach([](SoundObject& s) {
    // The target equals the present volume; the fade serves to call setVolume, which works out the
    // level again with the new multiplier.
    if (s.isPlaying()) s.fadeVolumeTo(s.volume());
  });
}

void SoundManager::clear() {
  // Destroyed before the registry lets go, since an object held elsewhere would outlive it and
  // could go on playing.
  forEach([](SoundObject& s) { s.destroy(); });
  sounds().clear();
  volumeMultiplier = 1;
}

}  // namespace moravels
