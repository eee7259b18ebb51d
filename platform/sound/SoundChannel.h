#pragma once

#include <functional>
#include <memory>

namespace platform {

class Mixer;
class Sound;
using PlaybackId = unsigned long long;

// One playback of a sound. The handle is a token: once its playback has
// ended or been stopped, it never reaches another sound, even one that the
// mixer has put on the same output channel.
class SoundChannel {
 public:
  SoundChannel(std::weak_ptr<Mixer> mixer, PlaybackId id, std::shared_ptr<const Sound> sound, double volume);

  PlaybackId id() const { return id_; }
  const std::shared_ptr<const Sound>& sound() const { return sound_; }
  bool isPlaying() const { return playing_; }

  // Milliseconds into the sound; after the end or a stop, where it was then.
  double position() const;
  // Halts the playback. A stopped playback reports no end.
  void stop();
  double volume() const { return volume_; }
  // Takes effect at once on a playback that is still sounding.
  void setVolume(double volume);
  // Called on the game thread (from Mixer::pump) when the playback ends by
  // itself, never after stop().
  void setOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

 private:
  friend class Mixer;
  void finish(double finalPosition);

  std::weak_ptr<Mixer> mixer_;
  PlaybackId id_;
  std::shared_ptr<const Sound> sound_;
  double volume_;
  bool playing_ = true;
  double finalPosition_ = 0;
  std::function<void()> onComplete_;
};

}  // namespace platform
