/*
 * Plays a list of display objects as frames, keeping just the current one as a child. Objects,
 * durations and start times sit in three parallel lists, and updateStartTimes must run after each
 * change of a duration or of the frame count. The clock drives advanceTime, which moves the time,
 * picks the frame, swaps the child and then reports completion. A touch that starts and ends on
 * the clip becomes "triggered".
 */
#include "animation/FrameClip.h"

#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/display/AnimationClock.h"
#include "platform/display/TouchEvent.h"

namespace moravels {

namespace {
std::invalid_argument invalidFps(double fps) {
  std::ostringstream text;
  text << "Invalid fps: " << fps;
  return std::invalid_argument(text.str());
}
}  // namespace

std::shared_ptr<FrameClip> FrameClip::create(const std::vector<Object>& frames, double fps) {
  // Written as a negation so that NaN is refused too.
  if (!(fps > 0)) throw invalidFps(fps);
  // Frames are added after make_shared because the first one becomes a child at once, which needs
  // a shared owner.
  auto clip = std::make_shared<FrameClip>(Token{}, fps);
  for (const auto& frame : frames) clip->addFrame(frame);
  return clip;
}

FrameClip::FrameClip(Token, double fps) : defaultFrameDuration_(1.0 / fps) {
  addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& e) { onTouch(e); });
}

FrameClip::~FrameClip() = default;

// The limit itself is allowed: inserting passes the frame count, so appending works, and access
// passes one less. On an empty clip that is -1 and each position throws.
void FrameClip::checkPosition(int position, int limit) const {
  if (position < 0 || position > limit) throw std::out_of_range("Invalid frame id");
}

// Each start is the sum of the durations before it: 0.5, 0.25 and 1 give 0, 0.5 and 0.75.
void FrameClip::updateStartTimes() {
  startTimes_.resize(durations_.size());
  for (std::size_t i = 0; i < durations_.size(); ++i)
    startTimes_[i] = i == 0 ? 0 : startTimes_[i - 1] + durations_[i - 1];
}

void FrameClip::addFrame(Object object, double duration) { addFrameAt(numFrames(), std::move(object), duration); }

void FrameClip::addFrameAt(int position, Object object, double duration) {
  checkPosition(position, numFrames());
  if (duration < 0) duration = defaultFrameDuration_;
  frames_.insert(frames_.begin() + position, object);
  durations_.insert(durations_.begin() + position, duration);
  updateStartTimes();
  if (frames_.size() == 1) setCurrentChild(object);
}

void FrameClip::removeFrameAt(int position) {
  checkPosition(position, numFrames() - 1);
  if (numFrames() == 1) throw std::logic_error("A clip must keep at least one frame");
  frames_.erase(frames_.begin() + position);
  durations_.erase(durations_.begin() + position);
  updateStartTimes();
  if (currentFrame_ >= numFrames()) setCurrentFrame(numFrames() - 1);
}

FrameClip::Object FrameClip::getFrameDisplayObject(int position) const {
  checkPosition(position, numFrames() - 1);
  return frames_[static_cast<std::size_t>(position)];
}

void FrameClip::setFrameDisplayObject(int position, Object object) {
  checkPosition(position, numFrames() - 1);
  frames_[static_cast<std::size_t>(position)] = std::move(object);
}

double FrameClip::getFrameDuration(int position) const {
  checkPosition(position, numFrames() - 1);
  return durations_[static_cast<std::size_t>(position)];
}

void FrameClip::setFrameDuration(int position, double duration) {
  checkPosition(position, numFrames() - 1);
  durations_[static_cast<std::size_t>(position)] = duration;
  updateStartTimes();
}

void FrameClip::stop() {
  playing_ = false;
  // An empty clip has no frame 0, and setCurrentFrame would throw.
  if (!frames_.empty()) setCurrentFrame(0);
}

void FrameClip::setCurrentFrame(int index) {
  checkPosition(index, numFrames() - 1);
  currentFrame_ = index;
  currentTime_ = 0;
  // The time goes to the start of the frame, so the frame then plays for its full duration.
  for (int i = 0; i < index; ++i) currentTime_ += durations_[static_cast<std::size_t>(i)];
  setCurrentChild(frames_[static_cast<std::size_t>(index)]);
}

void FrameClip::setFps(double fps) {
  if (!(fps > 0)) throw invalidFps(fps);
  double newDuration = 1.0 / fps;
  // Scales custom durations and the current time alike, so the clip stays at the same point of the
  // same frame. Going from 12 to 24 fps gives a factor of 0.5.
  double factor = newDuration / defaultFrameDuration_;
  currentTime_ *= factor;
  for (auto& d : durations_) d *= factor;
  defaultFrameDuration_ = newDuration;
  updateStartTimes();
}

void FrameClip::setCurrentChild(Object child) {
  if (!child) throw std::invalid_argument("Child cannot be null");
  // Frames may share one object; moving between them then leaves the display list alone.
  if (child == currentChild_) return;
  if (currentChild_) removeChild(currentChild_);
  currentChild_ = std::move(child);
  // Index 0 keeps the frame beneath other children added to the clip.
  addChildAt(currentChild_, 0);
}

double FrameClip::totalTime() const {
  if (frames_.empty()) return 0;
  return startTimes_.back() + durations_.back();
}

void FrameClip::advanceTime(double passed) {
  // A listener may drop the last reference or dispose the clip.
  auto keepAlive = weak_from_this().lock();
  while (playing_ && passed > 0 && !frames_.empty() && !isDisposed()) {
    const int previousFrame = currentFrame_;
    // With someone waiting, each pass has to end with its own event, so the time left over is
    // carried to another turn of this loop instead of being wrapped at once.
    const bool waits = hasEventListener("complete") || static_cast<bool>(onComplete_);
    const double total = totalTime();
    if (!(total > 0)) return;  // zero-length frames would never move on
    const int last = numFrames() - 1;
    bool completed = false;
    double rest = 0;

    // A looping clip rests on its last frame at the full time after completing and starts over
    // here on the next advance.
    if (loop_ && currentTime_ >= total) {
      currentTime_ = 0;
      currentFrame_ = 0;
    }
    // A clip that does not loop and is at its end skips this, so it completes once and not on each
    // tick.
    if (currentTime_ < total) {
      currentTime_ += passed;
      // A frame still counts as current at exactly its end time. Frames passed over within one
      // step are not shown; the child is swapped once, after this walk.
      while (currentTime_ > startTimes_[static_cast<std::size_t>(currentFrame_)] +
                                durations_[static_cast<std::size_t>(currentFrame_)]) {
        if (currentFrame_ == last) {
          if (loop_ && !waits) {
            // Whole passes in one step wrap silently.
            currentTime_ = currentTime_ > 2 * total ? std::fmod(currentTime_, total) : currentTime_ - total;
            currentFrame_ = 0;
          } else {
            // With a total of 1, a step of 2.5 from the start leaves 1.5, then 0.5, so "complete"
            // goes out twice and the clip ends at 0.5.
            rest = currentTime_ - total;
            completed = waits;
            currentTime_ = total;
            break;
          }
        } else {
          ++currentFrame_;
        }
      }
      // Landing exactly on the end does not enter the walk's last-frame branch, so completion is
      // noticed here.
      if (currentFrame_ == last && currentTime_ == total) completed = waits;
    }
    if (currentFrame_ != previousFrame) setCurrentChild(frames_[static_cast<std::size_t>(currentFrame_)]);
    if (completed) {
      if (onComplete_) {
        // The copy stays alive if the callback replaces or clears onComplete_ while it runs.
        auto callback = onComplete_;
        callback(onCompleteArgs_);
      }
      if (isDisposed()) return;
      dispatchEventWith("complete");
    }
    // The rest starts the next pass from frame 0, unless a listener disposed
    // the clip or stopped it.
    if (!loop_ || !(rest > 0)) return;
    passed = rest;
  }
}

platform::Rectangle FrameClip::getBounds(const platform::DisplayObject* targetSpace) const {
  if (!currentChild_) return Sprite::getBounds(targetSpace);
  // Other children of the clip do not count, so the touch check in onTouch also follows the
  // current frame alone.
  return currentChild_->getBounds(targetSpace);
}

void FrameClip::onTouch(platform::Event& event) {
  const auto* touchEvent = platform::TouchEvent::from(event);
  if (!touchEvent) return;
  auto touch = touchEvent->getTouch(this);
  if (!touch) return;
  if (touch->phase == platform::TouchPhase::BEGAN) {
    touchDown_ = true;
  } else if (touch->phase == platform::TouchPhase::MOVED) {
    if (!touchDown_) return;
    auto bounds = getBounds(nullptr);
    if (touch->globalX < bounds.left() || touch->globalY < bounds.top() || touch->globalX > bounds.right() ||
        touch->globalY > bounds.bottom())
      touchDown_ = false;
  } else if (touch->phase == platform::TouchPhase::ENDED && touchDown_) {
    touchDown_ = false;
    dispatchEventWith("triggered", {}, true);
  }
}

void FrameClip::dispose() {
  // Dropped before the frames go, so getBounds falls back to the sprite's own and does not ask a
  // disposed child.
  currentChild_.reset();
  std::set<platform::DisplayObject*> released;
  for (auto& frame : frames_) {
    // One object may serve several frames and must be disposed once. Frames not on show have no
    // place among the children, so they are released here and not left to the base class.
    if (!frame || !released.insert(frame.get()).second) continue;
    frame->removeFromParent();
    frame->dispose();
  }
  frames_.clear();
  frames_.shrink_to_fit();
  durations_.clear();
  startTimes_.clear();
  // Off the main clock now; any other clock drops it as finished.
  platform::AnimationClock::main()->remove(this);
  Sprite::dispose();
}

}  // namespace moravels
