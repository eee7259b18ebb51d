/*
 * Follows two touches and reports how their midpoint moves and how their distance changes. The
 * first accepted event records the starting midpoint and distance, announces activation and then
 * runs on into the reporting steps, so its own movement and scale change are zero. Later events
 * report the change since the previous one.
 */
#include "utils/gestures/PanGesture.h"

#include "entity/GameInterface.h"
#include "platform/display/TouchEvent.h"

namespace moravels {

namespace {
struct Whole {
  std::int64_t x, y;
};

Whole whole(const platform::Touch& t) {
  return {static_cast<std::int64_t>(t.globalX), static_cast<std::int64_t>(t.globalY)};
}

// Halves round toward minus infinity, as an arithmetic shift does.
platform::Point midpoint(Whole a, Whole b) {
  // For 13 and 10 the half of -3 is -2, giving 11, the same as for 10 and 13.
  return {static_cast<float>(a.x + ((b.x - a.x) >> 1)), static_cast<float>(a.y + ((b.y - a.y) >> 1))};
}

std::int64_t squaredDistance(Whole a, Whole b) { return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y); }

bool endedOrHover(const platform::Touch& t) {
  return t.phase == Gesture::PHASE_HOVER || t.phase == Gesture::PHASE_ENDED;
}
}  // namespace

PanGesture::PanGesture(ActiveListener active, MoveListener move, ScaleListener scale)
    : activeListener_(std::move(active)), moveListener_(std::move(move)), scaleListener_(std::move(scale)) {}

void PanGesture::touched(const platform::TouchEvent& event) {
  const auto& touches = event.touches();
  if (touches.size() != static_cast<std::size_t>(touchesNeeded)) {
    // Listeners hear of the end only if the gesture was active; state_ is already idle when they
    // are called.
    if (state_ != STATE_IDLE) {
      state_ = STATE_IDLE;
      if (activeListener_) activeListener_(false);
    }
    return;
  }
  const Whole a = whole(touches[0]), b = whole(touches[1]);
  if (state_ == STATE_IDLE) {
    for (const auto& t : touches) {
      if (endedOrHover(t)) return;
      // A touch that has just begun does not start the gesture; it waits for an event in which all
      // touches are moved or stationary.
      if (t.phase != PHASE_MOVED && t.phase != PHASE_STATIONARY) return;
    }
    lastMidpoint_ = midpoint(a, b);
    state_ = STATE_ACTIVE;
    initialDistance_ = squaredDistance(a, b);
    if (activeListener_) activeListener_(true);
  }
  if (state_ != STATE_ACTIVE) return;
  currentMidpoint_ = midpoint(a, b);
  movement_ = {currentMidpoint_.x - lastMidpoint_.x, currentMidpoint_.y - lastMidpoint_.y};
  lastMidpoint_ = currentMidpoint_;
  // Converts screen pixels to game units: 30 pixels at a scale of 1.5 become 20. A scale of 0
  // counts as 1 to avoid dividing by zero.
  const double scale = GameInterface::gameScale != 0 ? GameInterface::gameScale : 1;
  movement_.x = static_cast<float>(movement_.x / scale);
  movement_.y = static_cast<float>(movement_.y / scale);
  if (moveListener_) moveListener_(movement_);
  currentDistance_ = squaredDistance(a, b);
  // The distances are squared, so spreading from 100 to 110 pixels gives 12100 - 10000 = 2100
  // before the factor is applied.
  difference_ = currentDistance_ - initialDistance_;
  initialDistance_ = currentDistance_;
  if (scaleListener_) scaleListener_(static_cast<double>(difference_) * scaleTreshold);
}

void PanGesture::dispose() {
  // Goes idle without telling the active listener, then drops the callbacks along with whatever
  // they captured.
  Gesture::dispose();
  activeListener_ = nullptr;
  moveListener_ = nullptr;
  scaleListener_ = nullptr;
}

void PanGesture::reset() { lastMidpoint_ = currentMidpoint_ = movement_ = {}; }

}  // namespace moravels
