#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Tweenable.h"

namespace platform {
class Sound;
class SoundChannel;
class Timer;
class Tween;
}  // namespace platform

namespace moravels {

// One named sound of the game: a delayed start, looping, pause and resume
// from the position reached, and fades of its volume on the animation clock.
// Its playback level is volume() times SoundManager::volumeMultiplier.
class SoundObject : public platform::Tweenable, public std::enable_shared_from_this<SoundObject> {
 public:
  SoundObject();
  ~SoundObject() override;
  SoundObject(const SoundObject&) = delete;
  SoundObject& operator=(const SoundObject&) = delete;

  std::string name;
  // Milliseconds to wait on a delayed start.
  double delay = 0;
  // A start repeats the sound (practically) for ever.
  bool isLoop = false;

  const std::shared_ptr<platform::Sound>& sound() const { return sound_; }
  // Starts the sound and stops it at once: that playback becomes the current one.
  void setSound(std::shared_ptr<platform::Sound> sound);

  void play();
  void playWithDelay();
  void stop();
  void pause();
  void resume();
  // stop(), then forget the sound.
  void destroy();

  double volume() const { return volume_; }
  void setVolume(double volume);
  void setVolumePercent(double percent) { setVolume(percent * 0.01); }

  void fadeAndStop(double time = 0.5);
  void fadeAndPlayTo(double target, double time = 0.5);
  void fadeVolumeTo(double target, double time = 0.5);

  bool isPlaying() const { return isPlaying_; }
  bool isPaused() const { return isPaused_; }
  void setIsPaused(bool paused) { isPaused_ = paused; }

  // The current playback, if any (tests and the position of a pause).
  const std::shared_ptr<platform::SoundChannel>& channel() const { return channel_; }
  double pausePosition() const { return pausePosition_; }

  // "volume" for fades.
  std::optional<double> getProperty(const std::string& property) const override;
  bool setProperty(const std::string& property, double value) override;

 private:
  double level() const;
  // `loops`: this playback, or the play() at its end, goes on for ever.
  void start(double position, int repeatCount, bool loops);
  void cancelFade();
  void fadeTo(double from, double target, double time, const std::string& transition, bool stopAtEnd);

  std::shared_ptr<platform::Sound> sound_;
  std::shared_ptr<platform::SoundChannel> channel_;
  bool channelLoops_ = false;
  double pausePosition_ = 0;
  bool isPlaying_ = false;
  bool isPaused_ = false;
  double volume_ = 1;
  std::unique_ptr<platform::Timer> delayTimer_;
  std::shared_ptr<platform::Tween> fade_;
  // A fade that has just ended stays here, so that it is not released from
  // inside its own completion.
  std::shared_ptr<platform::Tween> endedFade_;
};

}  // namespace moravels
