#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

// A sound's decoded samples in the form its mixer plays.
class SoundSamples {
 public:
  virtual ~SoundSamples() = default;
};

// A sound, made by a Mixer, which plays it; shared by every playback of it, so its samples live as long as
// any of them. A short sound is decoded once and for all. A long one keeps its file's bytes and is decoded
// only while it is played: its samples come a little after its start and go once nothing plays it.
class Sound : public std::enable_shared_from_this<Sound> {
 public:
  using Bytes = std::vector<std::uint8_t>;
  Sound(std::string name, double lengthMs, std::weak_ptr<Mixer> mixer, std::shared_ptr<SoundSamples> samples = nullptr);
  // Kept compressed; lengthMs comes from the file's headers.
  Sound(std::string name, double lengthMs, std::weak_ptr<Mixer> mixer, std::shared_ptr<const Bytes> compressed);
  virtual ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  const std::string& name() const { return name_; }
  // Duration of one pass in milliseconds.
  double length() const { return lengthMs_; }

  bool keptCompressed() const { return compressed_ != nullptr; }
  const std::shared_ptr<const Bytes>& compressed() const { return compressed_; }
  // Whether its samples are held now (always, for a sound decoded at once).
  bool isDecoded() const { return samples_ != nullptr; }
  const SoundSamples* samples() const { return samples_.get(); }

  // Starts a playback `startMs` into the sound that plays `repeatCount`
  // passes (each from `startMs`) at `volume` (0..1, centred). Null when the
  // mixer has no free channel or is gone.
  std::shared_ptr<SoundChannel> play(double startMs = 0, int repeatCount = 1, double volume = 1) const;

 private:
  friend class Mixer;
  std::string name_;
  double lengthMs_;
  std::weak_ptr<Mixer> mixer_;
  std::shared_ptr<const Bytes> compressed_;
  // Set and dropped by the mixer, on the game thread, for a sound kept compressed.
  mutable std::shared_ptr<SoundSamples> samples_;
  // Its decode failed once: it plays nothing from then on.
  mutable bool undecodable_ = false;
};

}  // namespace platform
