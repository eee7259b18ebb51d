#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

namespace platform {

// Decodes sounds and plays them on channels. Back ends report natural ends
// from whatever thread they run on; pump(), called by the main loop on the
// game thread, hands them to the channels' callbacks in the order they came.
class Mixer : public std::enable_shared_from_this<Mixer> {
 public:
  virtual ~Mixer();

  // The mixer of the application: an SdlMixer opened on first use unless
  // one was installed. setInstance(nullptr) drops it (tests start clean).
  static std::shared_ptr<Mixer> instance();
  static void setInstance(std::shared_ptr<Mixer> mixer);

  // Throws SoundError naming the file when it is missing or not a sound.
  virtual std::shared_ptr<Sound> decodeFile(const std::string& path) = 0;
  virtual std::shared_ptr<Sound> decodeMemory(const std::vector<std::uint8_t>& bytes, const std::string& name) = 0;

  // See Sound::play. A start at or past the end gives a playback that ends
  // at once (its end comes with the next pump).
  std::shared_ptr<SoundChannel> play(const std::shared_ptr<const Sound>& sound, double startMs, int repeatCount,
                                     double volume);
  // Delivers the natural ends reported since the last pump.
  void pump();
  // Playbacks started and neither ended nor stopped.
  std::size_t liveCount() const { return live_.size(); }

 protected:
  // Returns 0 when no channel is free.
  virtual PlaybackId startPlayback(const Sound& sound, double startMs, int repeatCount, double volume) = 0;
  // Must not report a natural end for the halted playback.
  virtual void haltPlayback(PlaybackId id) = 0;
  virtual void setPlaybackVolume(PlaybackId id, double volume) = 0;
  virtual double playbackPosition(PlaybackId id) const = 0;

  // Tokens are never reused.
  PlaybackId nextPlaybackId() { return ++lastId_; }
  // Safe from any thread.
  void reportNaturalEnd(PlaybackId id);

 private:
  friend class SoundChannel;
  double positionOf(PlaybackId id) const;
  void stopChannel(PlaybackId id);
  void volumeOf(PlaybackId id, double volume);

  std::mutex endedMutex_;
  std::vector<PlaybackId> ended_;
  struct Live {
    std::shared_ptr<SoundChannel> channel;
    bool backendless = false;  // started at or past the end: no back-end playback
  };
  std::map<PlaybackId, Live> live_;
  PlaybackId lastId_ = 0;
};

}  // namespace platform
