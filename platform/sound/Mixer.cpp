/*
 * Tracks playbacks by id between the game thread and a back end. play() enters each in live_ and
 * either starts it, leaves it waiting for samples, or queues its end when there is nothing to
 * hear. Ends gather in ended_ under a mutex until pump() turns them into finished channels and
 * callbacks. wanted_ counts the users of each compressed sound's samples, and pumpDecodes() starts
 * the decodes and lets the samples go at zero users.
 */
#include "platform/sound/Mixer.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/sound/Mp3Frames.h"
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

std::shared_ptr<Sound> Mixer::load(std::vector<std::uint8_t> bytes, const std::string& name) {
  auto length = mp3LengthMs(bytes.data(), bytes.size());
  // A sound of exactly the limit, 5000 ms by default, is still decoded now.
  if (!length || *length <= keepCompressedOverMs_) return decodeMemory(bytes, name);
  return std::make_shared<Sound>(name, *length, weak_from_this(),
                                 std::make_shared<const Sound::Bytes>(std::move(bytes)));
}

std::shared_ptr<SoundChannel> Mixer::play(const std::shared_ptr<const Sound>& sound, double startMs, int repeatCount,
                                          double volume) {
  if (!sound) return nullptr;
  Live live;
  live.startMs = std::max(0.0, startMs);
  live.repeatCount = std::max(1, repeatCount);
  volume = std::clamp(volume, 0.0, 1.0);
  // Ids only rise, so a late end report cannot match a newer playback.
  const PlaybackId id = ++lastId_;
  // Nothing left to hear (or nothing can be): the end still arrives like any other.
  live.backendless = live.startMs >= sound->length() || sound->undecodable_;
  if (live.backendless) {
    reportNaturalEnd(id);
  } else {
    if (sound->keptCompressed()) {
      // The entry's shared pointer keeps the sound alive, so its address stays a valid key.
      auto& wanted = wanted_[sound.get()];
      wanted.sound = sound;
      ++wanted.users;
      live.holdsSamples = true;
      live.waiting = !sound->samples_;
    }
    if (!live.waiting && !startPlayback(id, *sound, live.startMs, live.repeatCount, volume)) {
      if (live.holdsSamples) --wanted_[sound.get()].users;
      return nullptr;
    }
  }
  live.channel = std::make_shared<SoundChannel>(weak_from_this(), id, sound, volume);
  live_[id] = live;
  return live.channel;
}

void Mixer::reportNaturalEnd(PlaybackId id) {
  std::lock_guard<std::mutex> lock(endedMutex_);
  ended_.push_back(id);
}

void Mixer::startWaiting(const Sound& sound) {
  for (auto& [id, live] : live_) {
    if (!live.waiting || live.channel->sound().get() != &sound) continue;
    live.waiting = false;
    if (!sound.samples_ || !startPlayback(id, sound, live.startMs, live.repeatCount, live.channel->volume())) {
      // The caller already has its channel, so a failed start can no longer return null and
      // becomes an end.
      live.backendless = true;
      reportNaturalEnd(id);
    }
  }
}

void Mixer::pumpDecodes() {
  for (auto it = wanted_.begin(); it != wanted_.end();) {
    Wanted& wanted = it->second;
    const Sound& sound = *wanted.sound;
    if (wanted.users > 0 && !sound.samples_ && !wanted.decoding.valid()) wanted.decoding = decodeLater(sound);
    // A zero wait polls without blocking; a deferred future would never count as ready.
    if (wanted.decoding.valid() && wanted.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      std::shared_ptr<SoundSamples> samples;
      try {
        // get() leaves the future invalid, which lets the entry be erased below once it has no
        // users.
        samples = wanted.decoding.get();
      } catch (const std::exception& e) {
        log::error(std::string("sound not decoded: ") + e.what());
        sound.undecodable_ = true;
      }
      if (wanted.users > 0) {
        sound.samples_ = std::move(samples);
        startWaiting(sound);
      }
    }
    if (wanted.users == 0 && !wanted.decoding.valid()) {
      sound.samples_.reset();
      it = wanted_.erase(it);
    } else {
      ++it;
    }
  }
}

void Mixer::abandonDecodes() {
  for (auto& [key, wanted] : wanted_) {
    if (wanted.decoding.valid()) wanted.decoding.wait();
    wanted.sound->samples_.reset();
  }
  wanted_.clear();
}

void Mixer::releaseSamples(const Live& live) {
  // Let go on the next pump, so that a sound stopped and started again at once keeps its samples.
  if (live.holdsSamples) --wanted_[live.channel->sound().get()].users;
}

void Mixer::pump() {
  auto self = shared_from_this();  // a callback may drop the installed mixer
  // Runs before the swap, so that ends caused by failed decodes are delivered, and their users
  // released, in this same pump.
  pumpDecodes();
  std::vector<PlaybackId> ended;
  {
    // Locked for the swap alone: a callback may call play(), which can take this mutex again.
    std::lock_guard<std::mutex> lock(endedMutex_);
    ended.swap(ended_);
  }
  for (PlaybackId id : ended) {
    auto it = live_.find(id);
    if (it == live_.end()) continue;  // stopped before its end was delivered
    auto channel = it->second.channel;
    releaseSamples(it->second);
    // Erased before the callback, which may itself play or stop sounds.
    live_.erase(it);
    channel->finish(channel->sound()->length());
    if (channel->onComplete_) {
      // A copy, so the callback may replace onComplete_ while it runs.
      auto callback = channel->onComplete_;
      callback();
    }
  }
}

double Mixer::positionOf(PlaybackId id) const {
  auto it = live_.find(id);
  if (it == live_.end()) return 0;
  if (it->second.waiting) return it->second.startMs;
  return it->second.backendless ? it->second.channel->sound()->length() : playbackPosition(id);
}

void Mixer::stopChannel(PlaybackId id) {
  auto it = live_.find(id);
  if (it == live_.end()) return;
  Live live = it->second;
  // Read before the erase, after which positionOf() would return 0.
  double position = positionOf(id);
  live_.erase(it);
  if (!live.backendless && !live.waiting) haltPlayback(id);
  releaseSamples(live);
  live.channel->finish(position);
}

void Mixer::volumeOf(PlaybackId id, double volume) {
  auto it = live_.find(id);
  // A waiting playback takes its channel's volume when startWaiting() starts it.
  if (it != live_.end() && !it->second.backendless && !it->second.waiting) setPlaybackVolume(id, volume);
}

}  // namespace platform
