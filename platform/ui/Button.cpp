/*
 * Turns touches into button states and lays out a skin with a centred label for the current state.
 * Setters and state changes only store values and invalidate; draw() then swaps the skin, measures
 * the label and fixes the size. One touch at a time owns the button through touchId_, from its
 * begin until it ends, the button is enabled or disabled, or it leaves the stage. A tap ends in
 * trigger(), which subclasses can override.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace platform {

Button::Button() {
  addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    if (const TouchEvent* te = TouchEvent::from(e)) onTouch(*te);
  });
  addEventListener(DisplayEvent::REMOVED_FROM_STAGE, [this](Event&) { onRemovedFromStage(); });
}

void Button::initialize() {}

void Button::setSkin(Skin& slot, Skin skin) {
  if (slot == skin) return;
  Skin old = std::move(slot);
  slot = std::move(skin);
  // The size is noted before draw() stretches the skin, so automatic sizing works from these
  // numbers and not from an earlier layout.
  if (slot) skinSizes_[slot.get()] = {slot->width(), slot->height()};
  // The slot already holds the new skin here, so dropSkin finds the old one only if another slot
  // shares it.
  if (old) dropSkin(old);
  invalidate();
}

bool Button::holdsSkin(const Skin& skin) const {
  for (const Skin* s : {&defaultSkin_, &upSkin_, &downSkin_, &hoverSkin_, &disabledSkin_})
    if (*s == skin) return true;
  return false;
}

void Button::dropSkin(const Skin& skin) {
  if (holdsSkin(skin)) return;
  // Forgotten here so that draw() does not try to remove it again.
  if (skin == shownSkin_) shownSkin_.reset();
  skinSizes_.erase(skin.get());
  skin->removeFromParent(true);
}

void Button::setLabel(const std::string& text) {
  if (text == labelText_) return;
  labelText_ = text;
  invalidate();
}

void Button::setDefaultLabelFormat(const TextFormat& f) {
  defaultFormat_ = f;
  invalidate();
}

void Button::setPadding(float top, float right, float bottom, float left) {
  padding_[0] = top, padding_[1] = right, padding_[2] = bottom, padding_[3] = left;
  invalidate();
}

void Button::setEnabled(bool enabled) {
  Control::setEnabled(enabled);
  // Forgets a press in progress, so lifting that finger later triggers nothing.
  touchId_ = -1;
  changeState(enabled ? STATE_UP : STATE_DISABLED);
}

const TextFormat& Button::currentLabelFormat() const {
  if (state_ == STATE_DISABLED && disabledFormat_) return *disabledFormat_;
  if (state_ == STATE_DOWN && downFormat_) return *downFormat_;
  // A pressed button without a down format borrows the hover format before the default one.
  if ((state_ == STATE_HOVER || state_ == STATE_DOWN) && hoverFormat_) return *hoverFormat_;
  return defaultFormat_;
}

Button::Skin Button::skinForState(const std::string& state) const {
  const Skin* s = state == STATE_DOWN       ? &downSkin_
                  : state == STATE_HOVER    ? &hoverSkin_
                  : state == STATE_DISABLED ? &disabledSkin_
                                            : &upSkin_;
  return *s ? *s : defaultSkin_;
}

void Button::changeState(const std::string& state) {
  if (state_ == state) return;
  state_ = state;
  invalidate();
}

void Button::draw() {
  Skin skin = skinForState(state_);
  if (skin != shownSkin_) {
    // Removed without disposal, since the skin may be shown again in a later state.
    if (shownSkin_) shownSkin_->removeFromParent();
    shownSkin_ = skin;
    // Index 0 puts the skin behind the label.
    if (skin) addChildAt(skin, 0);
  }

  float labelW = 0, labelH = 0;
  if (!labelText_.empty() && !labelControl_) {
    labelControl_ = std::make_shared<Label>();
    addChild(labelControl_);
  }
  if (labelControl_) {
    labelControl_->visible = !labelText_.empty();
    labelControl_->setText(labelText_);
    labelControl_->setTextFormat(currentLabelFormat());
    // The label must be validated before its size is read, as the button's own size and the
    // centring depend on it.
    labelControl_->initializeNow();
    labelControl_->validate();
    labelW = labelControl_->actualWidth();
    labelH = labelControl_->actualHeight();
  }

  float skinW = 0, skinH = 0;
  if (skin)
    if (auto it = skinSizes_.find(skin.get()); it != skinSizes_.end())
      skinW = it->second.first, skinH = it->second.second;
  // The larger of skin and padded label is the fallback width: a 90 wide skin and an 80 wide label
  // with 10 padding on both sides give 100.
  float w = widthOr(std::max(skinW, labelText_.empty() ? 0 : labelW + paddingLeft() + paddingRight()));
  float h = heightOr(std::max(skinH, labelText_.empty() ? 0 : labelH + paddingTop() + paddingBottom()));
  if (skin) {
    skin->x = skin->y = 0;
    resizeDisplayObject(*skin, w, h);
  }
  if (labelControl_) {
    float innerW = w - paddingLeft() - paddingRight(), innerH = h - paddingTop() - paddingBottom();
    // Centred within the padding and rounded to a whole coordinate: w 100, padding 10 and a label
    // of 60 give x = 20.
    labelControl_->x = std::round(paddingLeft() + (innerW - labelW) / 2);
    labelControl_->y = std::round(paddingTop() + (innerH - labelH) / 2);
  }
  setActualSize(w, h);
}

std::shared_ptr<DisplayObject> Button::hitTest(Point localPoint, bool forTouch) {
  if (forTouch && (!visible || !touchable)) return nullptr;
  return Control::hitTest(localPoint, forTouch) ? shared_from_this() : nullptr;
}

bool Button::isUnderTouch(float globalX, float globalY) {
  auto st = stage();
  if (!st) return false;
  // Asks the whole stage, so a point where another object covers the button counts as outside.
  auto hit = st->hitTest({globalX, globalY}, true);
  return hit && contains(hit.get());
}

void Button::onTouch(const TouchEvent& event) {
  if (!isEnabled()) return;
  auto self = std::static_pointer_cast<Button>(shared_from_this());  // a handler may drop the last reference
  if (touchId_ >= 0) {
    const Touch* t = nullptr;
    for (const auto& c : event.touches())
      if (c.id == touchId_) t = &c;
    // Events about other fingers leave the press alone.
    if (!t) return;
    if (t->phase == TouchPhase::MOVED) {
      // Stays set until the next press, so coming back does not restore the tap. With a threshold
      // of 12, a move of 9 by 9 (about 12.7) is a drag, while exactly 12 is not.
      if (std::hypot(t->globalX - startX_, t->globalY - startY_) > dragThreshold) dragged_ = true;
      changeState(isUnderTouch(t->globalX, t->globalY) && !dragged_ ? STATE_DOWN : STATE_UP);
    } else if (t->phase == TouchPhase::ENDED) {
      touchId_ = -1;
      bool inside = isUnderTouch(t->globalX, t->globalY);
      // The press is over and the state is up before trigger() runs, so handlers see a released
      // button.
      changeState(STATE_UP);
      if (inside && !dragged_) trigger();
    }
    return;
  }
  if (auto t = event.getTouch(this, TouchPhase::BEGAN)) {
    touchId_ = t->id;
    startX_ = t->globalX, startY_ = t->globalY;
    dragged_ = false;
    changeState(STATE_DOWN);
    return;
  }
  auto hover = event.getTouch(this, TouchPhase::HOVER);
  changeState(hover ? STATE_HOVER : STATE_UP);
}

void Button::trigger() { dispatchEventWith(ControlEvent::TRIGGERED); }

void Button::onRemovedFromStage() {
  touchId_ = -1;
  // A disabled button keeps its disabled state.
  if (isEnabled()) changeState(STATE_UP);
  removeAllEventListeners();
}

void Button::dispose() {
  if (isDisposed()) return;
  for (Skin* s : {&defaultSkin_, &upSkin_, &downSkin_, &hoverSkin_, &disabledSkin_})
    if (*s) (*s)->dispose();
  // Covers a shown skin that an overridden skinForState took from outside these slots.
  if (shownSkin_) shownSkin_->dispose();
  Control::dispose();
}

}  // namespace platform
