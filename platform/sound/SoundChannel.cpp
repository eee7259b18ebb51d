/*
 * Forwards position, stop and volume calls to the mixer by playback id while the playback runs,
 * and answers from its own fields once finish() has recorded the end.
 */
#include "platform/sound/SoundChannel.h"

#include <algorithm>

#include "platform/sound/Mixer.h"

namespace platform {

SoundChannel::SoundChannel(std::weak_ptr<Mixer> mixer, PlaybackId id, std::shared_ptr<const Sound> sound, double volume)
    : mixer_(std::move(mixer)), id_(id), sound_(std::move(sound)), volume_(std::clamp(volume, 0.0, 1.0)) {}

double SoundChannel::position() const {
  if (!playing_) return finalPosition_;
  auto mixer = mixer_.lock();
  return mixer ? mixer->positionOf(id_) : finalPosition_;
}

void SoundChannel::stop() {
  if (!playing_) return;
  auto mixer = mixer_.lock();
  if (mixer) {
    mixer->stopChannel(id_);  // calls finish()
  } else {
    // Without a mixer there is no finish() call to clear this.
    playing_ = false;
  }
}

void SoundChannel::setVolume(double volume) {
  // Stored even after the end; 1.5 is kept as 1.
  volume_ = std::clamp(volume, 0.0, 1.0);
  if (!playing_) return;
  if (auto mixer = mixer_.lock()) mixer->volumeOf(id_, volume_);
}

void SoundChannel::finish(double finalPosition) {
  playing_ = false;
  finalPosition_ = finalPosition;
}

}  // namespace platform
