/*
 * Adds a selected flag to a button and picks skins by it. A tap goes through trigger, which flips
 * the flag by way of setSelected and then runs the plain button's trigger, so "change" is sent
 * before anything the base does.
 */
#include "platform/ui/ToggleButton.h"

namespace platform {

void ToggleButton::setSelected(bool selected) {
  if (selected == selected_) return;
  // The flag is stored before the event goes out, so a listener reads the new value and setting
  // that same value again from the listener ends at the check above.
  selected_ = selected;
  invalidate();
  dispatchEventWith(ControlEvent::CHANGE);
}

Button::Skin ToggleButton::skinForState(const std::string& state) const {
  if (selected_) {
    // An unknown state name counts as up. An empty slot falls to the default selected skin, and if
    // that is empty too, to the base button's choice.
    const Skin* s = state == STATE_DOWN       ? &selectedDownSkin_
                    : state == STATE_HOVER    ? &selectedHoverSkin_
                    : state == STATE_DISABLED ? &selectedDisabledSkin_
                                              : &selectedUpSkin_;
    if (*s) return *s;
    if (defaultSelectedSkin_) return defaultSelectedSkin_;
  }
  return Button::skinForState(state);
}

bool ToggleButton::holdsSkin(const Skin& skin) const {
  for (const Skin* s :
       {&defaultSelectedSkin_, &selectedUpSkin_, &selectedDownSkin_, &selectedHoverSkin_, &selectedDisabledSkin_})
    if (*s == skin) return true;
  return Button::holdsSkin(skin);
}

void ToggleButton::trigger() {
  auto self = shared_from_this();  // a handler may drop the last reference
  if (isToggle) setSelected(!selected_);
  Button::trigger();
}

void ToggleButton::dispose() {
  if (isDisposed()) return;
  for (Skin* s :
       {&defaultSelectedSkin_, &selectedUpSkin_, &selectedDownSkin_, &selectedHoverSkin_, &selectedDisabledSkin_})
    if (*s) (*s)->dispose();
  Button::dispose();
}

}  // namespace platform
