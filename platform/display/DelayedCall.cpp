#include "platform/display/DelayedCall.h"

#include <memory>

namespace platform {

DelayedCall::DelayedCall(std::function<void()> fn, double seconds) : fn_(std::move(fn)), total_(seconds) {}

std::shared_ptr<DelayedCall> DelayedCall::afterFrames(std::function<void()> fn, int frames) {
  auto call = std::make_shared<DelayedCall>(std::move(fn), 0);
  call->frames_ = frames < 1 ? 1 : frames;
  return call;
}

void DelayedCall::advanceTime(double seconds) {
  if (done_) return;
  if (frames_ >= 0) {
    current_ += 1;
    if (current_ < frames_) return;
    done_ = true;
    if (fn_) fn_();
    return;
  }
  current_ += seconds;
  // A long step may cover several calls of a repeating one.
  while (!done_ && current_ >= total_) {
    if (repeatCount == 1)
      done_ = true;
    else if (repeatCount > 1)
      --repeatCount;
    current_ -= total_;
    auto fn = fn_;  // the call may drop this object
    if (fn) fn();
    if (total_ <= 0) break;
  }
}

}  // namespace platform
