#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Touch.h"

namespace platform {

// The "touch" event the stage sends to each touch's target; it bubbles. It
// carries every current touch; each object on the way hears it once.
class TouchEvent : public Event {
 public:
  static constexpr const char* TOUCH = "touch";

  explicit TouchEvent(std::vector<Touch> touches, bool shiftKey = false, bool ctrlKey = false);
  TouchEvent(const TouchEvent&) = delete;
  TouchEvent& operator=(const TouchEvent&) = delete;

  // The touch event behind a listener's Event, or null for any other event.
  static const TouchEvent* from(const Event& event);

  const std::vector<Touch>& touches() const { return touches_; }
  // Touches whose target is `target` or lies below it (null: all), in the
  // given phase (empty: any).
  std::vector<Touch> getTouches(const class DisplayObject* target, const std::string& phase = "") const;
  std::optional<Touch> getTouch(const class DisplayObject* target, const std::string& phase = "") const;
  bool interactsWith(const class DisplayObject* target) const;
  bool shiftKey = false;
  bool ctrlKey = false;

 private:
  std::vector<Touch> touches_;
};

}  // namespace platform
