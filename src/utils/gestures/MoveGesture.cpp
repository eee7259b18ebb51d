/*
 * Turns a single touch into a direction by comparing its newest position with the oldest one in a
 * ring of samples. The outcome is left in state_ and params_ for others to read; no callback is
 * made.
 */
#include "utils/gestures/MoveGesture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/display/TouchEvent.h"

namespace moravels {

MoveGesture::MoveGesture(int threshold)
    : threshold_(std::max(1, threshold)), samples_(static_cast<std::size_t>(std::max(1, threshold))) {}

void MoveGesture::touched(const platform::TouchEvent& event) {
  const auto& touches = event.touches();
  if (touches.size() != 1 || touches.front().phase == PHASE_HOVER || touches.front().phase == PHASE_ENDED) {
    state_ = STATE_IDLE;
    params_ = "none";
    return;
  }
  const auto& touch = touches.front();
  platform::Point position{touch.globalX, touch.globalY};
  if (state_ == STATE_IDLE && touch.phase == PHASE_BEGAN) {
    state_ = STATE_POSIBLE;
    // A start at 100.7 is stored as 100, so reaching 110.2 already counts as 10 pixels.
    const platform::Point whole{std::trunc(position.x), std::trunc(position.y)};
    std::fill(samples_.begin(), samples_.end(), whole);
    head_ = 0;
    return;
  }
  // After a cancelled touch, nothing is tracked until a new one begins.
  if (state_ == STATE_IDLE) return;
  // The oldest sample's slot takes the newest position.
  samples_[head_] = position;
  head_ = (head_ + 1) % samples_.size();
  // With a threshold of 10 this is the position nine events back, or the start while the ring
  // still holds it.
  const platform::Point& oldest = samples_[head_];
  const int dx = static_cast<int>(position.x - oldest.x);
  const int dy = static_cast<int>(position.y - oldest.y);
  const int ax = std::abs(dx), ay = std::abs(dy);
  // A finger that slows down or rests keeps the last direction and the active state.
  if (std::max(ax, ay) < threshold_) return;
  state_ = STATE_ACTIVE;
  // A tie counts as horizontal: dx -12 with dy 12 gives "left".
  if (ay > ax)
    params_ = dy > 0 ? "down" : "up";
  else
    params_ = dx > 0 ? "right" : "left";
}

}  // namespace moravels
