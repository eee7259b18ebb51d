/*
 * Simulates playback by arithmetic on a list, with no sound made. startPlayback() appends an
 * entry, advance() adds time to it and reports its end, and the base class's pump() delivers that
 * end. Entries stay listed once halted or ended, so they can still be looked up. Decodes are
 * promises settled at once, or by finishDecodes() while held.
 */
#include "platform/sound/FakeMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<Sound> FakeMixer::makeSound(const std::string& name, double lengthMs) {
  return std::make_shared<Sound>(name, lengthMs, weak_from_this());
}

std::shared_ptr<Sound> FakeMixer::makeCompressedSound(const std::string& name, double lengthMs) {
  // Decoding here goes by name and does not read these bytes.
  auto bytes = std::make_shared<const Sound::Bytes>(name.begin(), name.end());
  return std::make_shared<Sound>(name, lengthMs, weak_from_this(), std::move(bytes));
}

std::future<std::shared_ptr<SoundSamples>> FakeMixer::decodeLater(const Sound& sound) {
  ++decodesStarted_;
  std::promise<std::shared_ptr<SoundSamples>> decode;
  auto result = decode.get_future();
  heldDecodes_.emplace_back(sound.name(), std::move(decode));
  // Settled before returning, the future is ready in the same pumpDecodes() pass that asked for
  // it.
  if (!holdDecodes_) finishDecodes();
  return result;
}

void FakeMixer::finishDecodes() {
  for (auto& [name, decode] : heldDecodes_) {
    if (bad_.count(name))
      decode.set_exception(std::make_exception_ptr(SoundError(name + ": cannot decode sound (not a sound file)")));
    else
      decode.set_value(std::make_shared<SoundSamples>());
  }
  // A promise can be settled only once, so none may stay for a second call.
  heldDecodes_.clear();
}

std::shared_ptr<Sound> FakeMixer::decodeFile(const std::string& path) {
  if (bad_.count(path)) throw SoundError(path + ": cannot decode sound (not a sound file)");
  auto it = lengths_.find(path);
  return makeSound(path, it == lengths_.end() ? 1000.0 : it->second);
}

// The name serves as the path for the lengths and bad marks; the bytes only have to be non-empty.
std::shared_ptr<Sound> FakeMixer::decodeMemory(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  if (bytes.empty()) throw SoundError(name + ": cannot decode sound (no data)");
  return decodeFile(name);
}

bool FakeMixer::startPlayback(PlaybackId id, const Sound& sound, double startMs, int repeatCount, double volume) {
  auto busy = std::count_if(playbacks_.begin(), playbacks_.end(), [](const Playback& p) { return p.sounding(); });
  if (busy >= channelLimit_) return false;
  // A sound kept compressed plays only once its samples are there.
  if (sound.keptCompressed() && !sound.isDecoded()) return false;
  Playback p;
  p.id = id;
  p.sound = sound.name();
  p.startMs = startMs;
  p.repeatCount = repeatCount;
  p.volume = volume;
  // Set for each start, since playbackPosition() and advance() read it with at(), which throws for
  // an unknown id.
  lengthOf_[p.id] = sound.length();
  playbacks_.push_back(p);
  return true;
}

FakeMixer::Playback* FakeMixer::findLive(PlaybackId id) {
  for (auto& p : playbacks_)
    if (p.id == id && p.sounding()) return &p;
  return nullptr;
}

const FakeMixer::Playback* FakeMixer::find(PlaybackId id) const {
  for (const auto& p : playbacks_)
    if (p.id == id) return &p;
  return nullptr;
}

std::vector<FakeMixer::Playback> FakeMixer::sounding() const {
  std::vector<Playback> out;
  std::copy_if(playbacks_.begin(), playbacks_.end(), std::back_inserter(out),
               [](const Playback& p) { return p.sounding(); });
  return out;
}

void FakeMixer::haltPlayback(PlaybackId id) {
  if (auto* p = findLive(id)) p->halted = true;
}

void FakeMixer::setPlaybackVolume(PlaybackId id, double volume) {
  if (auto* p = findLive(id)) p->volume = volume;
}

// Each pass runs from startMs to the end. With length 1000, start 200 and a repeat count of 2, a
// pass is 800: 900 elapsed gives 200 + 100 = 300, and 1600 or more stays at 1000.
double FakeMixer::playbackPosition(PlaybackId id) const {
  const Playback* p = find(id);
  if (!p) return 0;
  double pass = lengthOf_.at(id) - p->startMs;
  if (pass <= 0) return p->startMs;
  if (p->repeatCount < kRepeatForever && p->elapsedMs >= pass * p->repeatCount) return p->startMs + pass;
  return p->startMs + std::fmod(p->elapsedMs, pass);
}

void FakeMixer::advance(double ms) {
  for (auto& p : playbacks_) {
    if (!p.sounding()) continue;
    p.elapsedMs += ms;
    double pass = lengthOf_.at(p.id) - p.startMs;
    if (p.repeatCount < kRepeatForever && p.elapsedMs >= pass * p.repeatCount) {
      // Frees the channel at once, though the callback waits for pump().
      p.ended = true;
      reportNaturalEnd(p.id);
    }
  }
}

}  // namespace platform
