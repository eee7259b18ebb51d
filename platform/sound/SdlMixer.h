#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound/Mixer.h"

struct Mix_Chunk;

namespace platform {

// Plays sounds through SDL_mixer. Decoded sounds are Mix_Chunks in the output
// format; a start at a position plays a view into the chunk's samples.
// SDL_mixer reports a channel's end from the audio thread (and from a halt,
// on the caller's); each channel remembers the token of its playback so
// that a halt is never taken for a natural end and a reused channel number
// never reaches an older handle. A sound kept compressed is decoded on a
// thread of its own when it is wanted.
class SdlMixer : public Mixer {
 public:
  // Opens the audio device. When it cannot be opened the mixer stays silent:
  // sounds decode to length 0 and play nothing (logged once).
  static std::shared_ptr<SdlMixer> create(int channels = 32);
  ~SdlMixer() override;

  bool isOpen() const { return open_; }

  std::shared_ptr<Sound> decodeFile(const std::string& path) override;
  std::shared_ptr<Sound> decodeMemory(const std::vector<std::uint8_t>& bytes, const std::string& name) override;

 protected:
  bool startPlayback(PlaybackId id, const Sound& sound, double startMs, int repeatCount, double volume) override;
  void haltPlayback(PlaybackId id) override;
  void setPlaybackVolume(PlaybackId id, double volume) override;
  double playbackPosition(PlaybackId id) const override;
  std::future<std::shared_ptr<SoundSamples>> decodeLater(const Sound& sound) override;

 private:
  SdlMixer() = default;
  struct Slot {
    PlaybackId token = 0;  // 0: nothing of ours is sounding here
    unsigned long long startTicks = 0;
    double startMs = 0;
    double passMs = 0;
    int repeatCount = 1;
    std::unique_ptr<Mix_Chunk> view;
  };
  static void channelFinished(int channel);
  std::shared_ptr<Sound> decoded(Mix_Chunk* chunk, const std::string& name);
  int channelOf(PlaybackId id) const;
  double bytesPerMs() const;

  bool open_ = false;
  bool subsystemStarted_ = false;
  int frequency_ = 0;
  int outputChannels_ = 0;
  int bytesPerSample_ = 0;
  mutable std::mutex slotsMutex_;
  std::vector<Slot> slots_;
};

}  // namespace platform
