/*
 * Holds a sound as decoded samples or as compressed bytes, depending on the constructor used, and
 * passes play requests on to the mixer it belongs to.
 */
#include "platform/sound/Sound.h"

#include "platform/sound/Mixer.h"

namespace platform {

Sound::Sound(std::string name, double lengthMs, std::weak_ptr<Mixer> mixer, std::shared_ptr<SoundSamples> samples)
    : name_(std::move(name)), lengthMs_(lengthMs), mixer_(std::move(mixer)), samples_(std::move(samples)) {}

Sound::Sound(std::string name, double lengthMs, std::weak_ptr<Mixer> mixer, std::shared_ptr<const Bytes> compressed)
    : name_(std::move(name)), lengthMs_(lengthMs), mixer_(std::move(mixer)), compressed_(std::move(compressed)) {}

Sound::~Sound() = default;

std::shared_ptr<SoundChannel> Sound::play(double startMs, int repeatCount, double volume) const {
  // The sound holds its mixer weakly; the lock keeps the mixer alive until play returns.
  auto mixer = mixer_.lock();
  if (!mixer) return nullptr;
  return mixer->play(shared_from_this(), startMs, repeatCount, volume);
}

}  // namespace platform
