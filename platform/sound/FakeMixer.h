#pragma once

#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/sound/Mixer.h"

namespace platform {

// A mixer without an audio device for tests: time passes only by advance(),
// and every start is recorded.
class FakeMixer : public Mixer {
 public:
  struct Playback {
    PlaybackId id = 0;
    std::string sound;
    double startMs = 0;
    int repeatCount = 1;
    double volume = 1;
    double elapsedMs = 0;
    bool halted = false;
    bool ended = false;
    bool sounding() const { return !halted && !ended; }
  };

  static std::shared_ptr<FakeMixer> create() { return std::shared_ptr<FakeMixer>(new FakeMixer()); }

  // A sound of the given length, as if decoded.
  std::shared_ptr<Sound> makeSound(const std::string& name, double lengthMs);
  // A sound of the given length kept compressed: decoded only while it plays.
  std::shared_ptr<Sound> makeCompressedSound(const std::string& name, double lengthMs);
  // decodeFile gives sounds of this length (1000 ms unless set); a path
  // marked bad throws as a broken file would, and so does the decode of a
  // sound kept compressed of that name.
  void setFileLength(const std::string& path, double lengthMs) { lengths_[path] = lengthMs; }
  void markBadFile(const std::string& path) { bad_[path] = true; }
  void setChannelLimit(int limit) { channelLimit_ = limit; }
  // While held, the decodes of sounds kept compressed wait for finishDecodes()
  // (otherwise each is done when asked for).
  void holdDecodes(bool hold) { holdDecodes_ = hold; }
  void finishDecodes();
  // Decodes asked for so far.
  int decodesStarted() const { return decodesStarted_; }

  std::shared_ptr<Sound> decodeFile(const std::string& path) override;
  std::shared_ptr<Sound> decodeMemory(const std::vector<std::uint8_t>& bytes, const std::string& name) override;

  // Moves every sounding playback on; those that reach their end report it
  // (delivered by the next pump()).
  void advance(double ms);

  const std::vector<Playback>& playbacks() const { return playbacks_; }
  const Playback* find(PlaybackId id) const;
  std::vector<Playback> sounding() const;

 protected:
  bool startPlayback(PlaybackId id, const Sound& sound, double startMs, int repeatCount, double volume) override;
  void haltPlayback(PlaybackId id) override;
  void setPlaybackVolume(PlaybackId id, double volume) override;
  double playbackPosition(PlaybackId id) const override;
  std::future<std::shared_ptr<SoundSamples>> decodeLater(const Sound& sound) override;

 private:
  FakeMixer() = default;
  Playback* findLive(PlaybackId id);

  std::map<std::string, double> lengths_;
  std::map<std::string, bool> bad_;
  std::map<PlaybackId, double> lengthOf_;
  int channelLimit_ = 32;
  std::vector<Playback> playbacks_;
  bool holdDecodes_ = false;
  int decodesStarted_ = 0;
  std::vector<std::pair<std::string, std::promise<std::shared_ptr<SoundSamples>>>> heldDecodes_;
};

}  // namespace platform
