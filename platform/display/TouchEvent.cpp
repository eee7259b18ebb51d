/*
 * Wraps a list of touches as an event whose data points back to the event itself, so a listener
 * given a plain Event can get the touches again through from().
 */
#include "platform/display/TouchEvent.h"

namespace platform {

TouchEvent::TouchEvent(std::vector<Touch> touches, bool shift, bool ctrl)
    : Event(TOUCH, {}, true), shiftKey(shift), ctrlKey(ctrl), touches_(std::move(touches)) {
  // The stored address is this object's own, so a copied event would carry a pointer to the
  // original.
  data = static_cast<const TouchEvent*>(this);
}

const TouchEvent* TouchEvent::from(const Event& event) { return event.dataAs<const TouchEvent*>(nullptr); }

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* targetObject, const std::string& phase) const {
  std::vector<Touch> out;
  for (const auto& t : touches_)
    if ((!targetObject || t.isTouching(targetObject)) && (phase.empty() || t.phase == phase)) out.push_back(t);
  return out;
}

std::optional<Touch> TouchEvent::getTouch(const DisplayObject* targetObject, const std::string& phase) const {
  // Gives the first match in list order, without building a vector as getTouches does.
  for (const auto& t : touches_)
    if ((!targetObject || t.isTouching(targetObject)) && (phase.empty() || t.phase == phase)) return t;
  return std::nullopt;
}

bool TouchEvent::interactsWith(const DisplayObject* targetObject) const { return getTouch(targetObject).has_value(); }

}  // namespace platform
