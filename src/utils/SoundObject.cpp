/*
 * Drives one sound through its current channel, an optional start timer and an optional volume
 * fade. play and resume both go through start, which replaces the channel; the fading methods go
 * through fadeTo, whose tween changes the volume by way of getProperty and setProperty. The
 * isPlaying_ flag also covers the wait before a delayed start. Fades and the loop after a resume
 * rely on weak_from_this, so the object has to be owned by a shared_ptr.
 */
#include "utils/SoundObject.h"

#include <algorithm>
#include <cmath>

#include "platform/display/AnimationClock.h"
#include "platform/display/Tween.h"
#include "platform/runtime/Timer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "utils/SoundManager.h"

namespace moravels {

SoundObject::SoundObject() = default;

SoundObject::~SoundObject() {
  // A running fade ends by itself once its target is gone; the clock is not
  // touched here, as it may be gone already when the registry goes at exit.
  if (channel_) channel_->stop();
}

// A volume of 0.8 under a multiplier of 0.5 plays at 0.4; volume_ itself stays unscaled.
double SoundObject::level() const { return volume_ * SoundManager::volumeMultiplier; }

void SoundObject::setSound(std::shared_ptr<platform::Sound> sound) {
  sound_ = std::move(sound);
  channel_ = sound_ ? sound_->play(0, 1, level()) : nullptr;
  channelLoops_ = false;
  if (channel_) channel_->stop();
}

// Uses sound_ without a test, so callers must check it first, as play and resume do.
void SoundObject::start(double position, int repeatCount, bool loops) {
  // An earlier looping playback would otherwise sound on, out of reach of
  // stop(); one-shot effects may overlap.
  if (channel_ && (loops || channelLoops_)) channel_->stop();
  channel_ = sound_->play(position, repeatCount, level());
  channelLoops_ = loops;
}

void SoundObject::play() {
  // A fadeAndStop still running would otherwise stop the new playback when it ends.
  cancelFade();
  isPaused_ = false;
  if (!sound_) return;
  isPlaying_ = true;
  start(0, isLoop ? platform::kRepeatForever : 1, isLoop);
}

void SoundObject::playWithDelay() {
  cancelFade();
  isPlaying_ = true;
  isPaused_ = false;
  if (delay <= 0) {
    play();
    return;
  }
  if (!delayTimer_) {
    delayTimer_ = std::make_unique<platform::Timer>(1, 1);
    delayTimer_->addEventListener(platform::Timer::TIMER, [this](platform::Event&) {
      // A pause during the wait leaves the timer running but clears the flag, so nothing starts
      // when it fires.
      if (isPlaying_) play();
    });
  }
  delayTimer_->reset();
  // Rounded to whole milliseconds and at least 1: a delay of 0.3 would round to 0 and becomes 1.
  delayTimer_->setDelay(std::max<std::int64_t>(1, std::llround(delay)));
  delayTimer_->start();
}

void SoundObject::stop() {
  cancelFade();
  // Cancels a delayed start that has not fired yet.
  if (delayTimer_) delayTimer_->reset();
  if (channel_) channel_->stop();
  channel_.reset();
  channelLoops_ = false;
  isPlaying_ = false;
  isPaused_ = false;
  pausePosition_ = 0;
}

void SoundObject::pause() {
  if (channel_) {
    pausePosition_ = channel_->position();
    channel_->stop();
  }
  isPlaying_ = false;
  isPaused_ = true;
}

void SoundObject::resume() {
  isPaused_ = false;
  if (!sound_) return;
  isPlaying_ = true;
  // The rest of the interrupted pass once; a looping sound then starts over.
  start(pausePosition_, 1, isLoop);
  pausePosition_ = 0;
  if (channel_ && isLoop) {
    std::weak_ptr<SoundObject> weak = weak_from_this();
    // Paused at 3 of 10, a looping sound plays the last 7 and then calls play() from the
    // beginning. isLoop is read again at that moment, so clearing it meanwhile ends the sound
    // there. The weak pointer keeps the channel from holding its owner alive.
    channel_->setOnComplete([weak] {
      if (auto self = weak.lock(); self && self->isLoop) self->play();
    });
  }
}

void SoundObject::destroy() {
  stop();
  sound_.reset();
}

void SoundObject::setVolume(double volume) {
  volume_ = volume;
  if (channel_) channel_->setVolume(level());
}

void SoundObject::cancelFade() {
  if (!fade_) return;
  platform::AnimationClock::main()->remove(fade_.get());
  fade_.reset();
}

void SoundObject::fadeTo(double from, double target, double time, const std::string& transition, bool stopAtEnd) {
  cancelFade();
  setVolume(from);
  fade_ = std::make_shared<platform::Tween>(weak_from_this().lock(), time, transition);
  fade_->animate("volume", target);
  std::weak_ptr<SoundObject> weak = weak_from_this();
  fade_->onComplete = [weak, stopAtEnd] {
    auto self = weak.lock();
    if (!self) return;
    // Moved out before stop(), whose cancelFade then finds no fade to remove or release while its
    // callback is still running.
    self->endedFade_ = std::move(self->fade_);
    if (stopAtEnd) self->stop();
  };
  platform::AnimationClock::main()->add(fade_);
}

void SoundObject::fadeAndStop(double time) { fadeTo(volume_, 0, time, platform::Transitions::LINEAR, true); }

void SoundObject::fadeAndPlayTo(double target, double time) {
  cancelFade();
  // Silenced before play() so that nothing is heard at the old volume. The fade must come after
  // play(), which cancels any fade in progress.
  setVolume(0);
  play();
  fadeTo(0, target, time, platform::Transitions::EASE_IN, false);
}

void SoundObject::fadeVolumeTo(double target, double time) {
  fadeTo(volume_, target, time, platform::Transitions::LINEAR, false);
}

std::optional<double> SoundObject::getProperty(const std::string& property) const {
  if (property == "volume") return volume_;
  return std::nullopt;
}

bool SoundObject::setProperty(const std::string& property, double value) {
  if (property != "volume") return false;
  setVolume(value);
  return true;
}

}  // namespace moravels
