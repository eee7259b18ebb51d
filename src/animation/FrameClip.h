#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/IAnimatable.h"
#include "platform/display/Sprite.h"

namespace moravels {

// A container that shows one display object at a time out of a list of
// frames, each with a duration of its own, and walks through them when the
// animation clock advances it. Raises "complete" at its end (every pass when
// looping with someone waiting) and "triggered" (bubbling) on a tap.
class FrameClip : public platform::Sprite, public platform::IAnimatable {
 public:
  using Object = std::shared_ptr<platform::DisplayObject>;
  using CompleteCallback = std::function<void(const std::vector<std::any>&)>;

  // Throws std::invalid_argument "Invalid fps: <rate>" for a rate at or below 0.
  static std::shared_ptr<FrameClip> create(const std::vector<Object>& frames, double fps = 12);

 private:
  struct Token {
    explicit Token() = default;
  };

 public:
  // Through create(): a display object takes children only once it is shared.
  FrameClip(Token, double fps);
  ~FrameClip() override;

  // A duration below 0 means the default (1 / fps). Positions outside the
  // list throw std::out_of_range "Invalid frame id".
  void addFrame(Object object, double duration = -1);
  void addFrameAt(int position, Object object, double duration = -1);
  // The last remaining frame cannot be removed (std::logic_error).
  void removeFrameAt(int position);
  Object getFrameDisplayObject(int position) const;
  void setFrameDisplayObject(int position, Object object);
  double getFrameDuration(int position) const;
  void setFrameDuration(int position, double duration);

  void play() { playing_ = true; }
  void pause() { playing_ = false; }
  void stop();

  int currentFrame() const { return currentFrame_; }
  void setCurrentFrame(int index);
  double currentTime() const { return currentTime_; }
  double fps() const { return 1.0 / defaultFrameDuration_; }
  void setFps(double fps);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  const Object& currentChild() const { return currentChild_; }
  // Null throws std::invalid_argument "Child cannot be null".
  void setCurrentChild(Object child);
  void onComplete(CompleteCallback callback) { onComplete_ = std::move(callback); }
  void onCompleteArgs(std::vector<std::any> args) { onCompleteArgs_ = std::move(args); }

  double totalTime() const;
  int numFrames() const { return static_cast<int>(frames_.size()); }
  int totalFrames() const { return numFrames(); }
  bool isPlaying() const { return playing_ && (loop_ || currentTime_ < totalTime()); }
  bool isComplete() const { return !loop_ && currentTime_ >= totalTime(); }

  void advanceTime(double seconds) override;
  bool isFinished() const override { return isDisposed(); }
  platform::Rectangle getBounds(const platform::DisplayObject* targetSpace) const override;
  void dispose() override;

 private:
  void checkPosition(int position, int limit) const;
  void updateStartTimes();
  void onTouch(platform::Event& event);

  std::vector<Object> frames_;
  std::vector<double> durations_;
  std::vector<double> startTimes_;
  double defaultFrameDuration_;
  double currentTime_ = 0;
  int currentFrame_ = 0;
  bool loop_ = true;
  bool playing_ = true;
  Object currentChild_;
  CompleteCallback onComplete_;
  std::vector<std::any> onCompleteArgs_;
  bool touchDown_ = false;
};

}  // namespace moravels
