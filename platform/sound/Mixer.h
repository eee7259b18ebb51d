#pragma once

#include <cstdint>
#include <future>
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
  // An mp3 file longer than keepCompressedOverMs() stays compressed and is decoded only while it plays (its
  // length read from its frame headers); anything else is decoded now. Throws as decodeMemory does.
  std::shared_ptr<Sound> load(std::vector<std::uint8_t> bytes, const std::string& name);
  double keepCompressedOverMs() const { return keepCompressedOverMs_; }
  void setKeepCompressedOverMs(double ms) { keepCompressedOverMs_ = ms; }

  // See Sound::play. A start at or past the end gives a playback that ends
  // at once (its end comes with the next pump). A sound kept compressed starts
  // sounding on a later pump, once its samples are decoded.
  std::shared_ptr<SoundChannel> play(const std::shared_ptr<const Sound>& sound, double startMs, int repeatCount,
                                     double volume);
  // Starts the decodes that playbacks wait for and the playbacks whose samples
  // are ready, lets go of the samples nothing plays any more, and delivers the
  // natural ends reported since the last pump.
  void pump();
  // Playbacks started and neither ended nor stopped.
  std::size_t liveCount() const { return live_.size(); }
  // Sounds kept compressed whose samples are held or being decoded now.
  std::size_t decodedCount() const { return wanted_.size(); }

 protected:
  // Returns false when no channel is free.
  virtual bool startPlayback(PlaybackId id, const Sound& sound, double startMs, int repeatCount, double volume) = 0;
  // Must not report a natural end for the halted playback.
  virtual void haltPlayback(PlaybackId id) = 0;
  virtual void setPlaybackVolume(PlaybackId id, double volume) = 0;
  virtual double playbackPosition(PlaybackId id) const = 0;
  // Decodes a sound kept compressed into samples startPlayback can play; the work may go on off the game
  // thread (pump polls the result). The result throws SoundError naming the file when it is broken.
  virtual std::future<std::shared_ptr<SoundSamples>> decodeLater(const Sound& sound) = 0;
  // Waits for the decodes under way and drops them (a back end calls it before it closes).
  void abandonDecodes();

  // Safe from any thread.
  void reportNaturalEnd(PlaybackId id);

 private:
  friend class SoundChannel;
  double positionOf(PlaybackId id) const;
  void stopChannel(PlaybackId id);
  void volumeOf(PlaybackId id, double volume);
  void pumpDecodes();
  void startWaiting(const Sound& sound);
  struct Live;
  void releaseSamples(const Live& live);

  std::mutex endedMutex_;
  std::vector<PlaybackId> ended_;
  struct Live {
    std::shared_ptr<SoundChannel> channel;
    bool backendless = false;   // started at or past the end: no back-end playback
    bool waiting = false;       // for its sound's samples
    bool holdsSamples = false;  // counts as a user of its sound's samples
    double startMs = 0;
    int repeatCount = 1;
  };
  std::map<PlaybackId, Live> live_;
  // Each sound kept compressed that a live playback uses or that is being decoded.
  struct Wanted {
    std::shared_ptr<const Sound> sound;
    int users = 0;
    std::future<std::shared_ptr<SoundSamples>> decoding;
  };
  std::map<const Sound*, Wanted> wanted_;
  PlaybackId lastId_ = 0;
  double keepCompressedOverMs_ = 5000;
};

}  // namespace platform
