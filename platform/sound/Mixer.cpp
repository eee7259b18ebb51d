#include "platform/sound/Mixer.h"

#include <algorithm>

#include "platform/sound/SdlMixer.h"

namespace platform {

namespace {
std::shared_ptr<Mixer>& installed() {
  static std::shared_ptr<Mixer> mixer;
  return mixer;
}
}  // namespace

Mixer::~Mixer() = default;

std::shared_ptr<Mixer> Mixer::instance() {
  if (!installed()) installed() = SdlMixer::create();
  return installed();
}

void Mixer::setInstance(std::shared_ptr<Mixer> mixer) { installed() = std::move(mixer); }

std::shared_ptr<SoundChannel> Mixer::play(const std::shared_ptr<const Sound>& sound, double startMs, int repeatCount,
                                          double volume) {
  if (!sound) return nullptr;
  startMs = std::max(0.0, startMs);
  repeatCount = std::max(1, repeatCount);
  volume = std::clamp(volume, 0.0, 1.0);
  PlaybackId id = 0;
  bool backendless = startMs >= sound->length();
  if (backendless) {
    // Nothing left to hear; the end still arrives like any other.
    id = nextPlaybackId();
    reportNaturalEnd(id);
  } else {
    id = startPlayback(*sound, startMs, repeatCount, volume);
    if (id == 0) return nullptr;
  }
  auto channel = std::make_shared<SoundChannel>(weak_from_this(), id, sound, volume);
  live_[id] = Live{channel, backendless};
  return channel;
}

void Mixer::reportNaturalEnd(PlaybackId id) {
  std::lock_guard<std::mutex> lock(endedMutex_);
  ended_.push_back(id);
}

void Mixer::pump() {
  std::vector<PlaybackId> ended;
  {
    std::lock_guard<std::mutex> lock(endedMutex_);
    ended.swap(ended_);
  }
  auto self = shared_from_this();  // a callback may drop the installed mixer
  for (PlaybackId id : ended) {
    auto it = live_.find(id);
    if (it == live_.end()) continue;  // stopped before its end was delivered
    auto channel = it->second.channel;
    live_.erase(it);
    channel->finish(channel->sound()->length());
    if (channel->onComplete_) {
      auto callback = channel->onComplete_;
      callback();
    }
  }
}

double Mixer::positionOf(PlaybackId id) const {
  auto it = live_.find(id);
  if (it == live_.end()) return 0;
  return it->second.backendless ? it->second.channel->sound()->length() : playbackPosition(id);
}

void Mixer::stopChannel(PlaybackId id) {
  auto it = live_.find(id);
  if (it == live_.end()) return;
  auto channel = it->second.channel;
  bool backendless = it->second.backendless;
  double position = positionOf(id);
  live_.erase(it);
  if (!backendless) haltPlayback(id);
  channel->finish(position);
}

void Mixer::volumeOf(PlaybackId id, double volume) {
  auto it = live_.find(id);
  if (it != live_.end() && !it->second.backendless) setPlaybackVolume(id, volume);
}

}  // namespace platform
