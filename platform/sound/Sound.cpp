#include "platform/sound/Sound.h"

#include "platform/sound/Mixer.h"

namespace platform {

Sound::Sound(std::string name, double lengthMs, std::weak_ptr<Mixer> mixer)
    : name_(std::move(name)), lengthMs_(lengthMs), mixer_(std::move(mixer)) {}

Sound::~Sound() = default;

std::shared_ptr<SoundChannel> Sound::play(double startMs, int repeatCount, double volume) const {
  auto mixer = mixer_.lock();
  if (!mixer) return nullptr;
  return mixer->play(shared_from_this(), startMs, repeatCount, volume);
}

}  // namespace platform
