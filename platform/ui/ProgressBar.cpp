/*
 * Draws a value as a fill skin stretched over a background skin. Setters only store their input
 * and invalidate; draw() then picks the skins for the enabled state, attaches them and sizes them
 * from ratio().
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>

namespace platform {

void ProgressBar::setValue(float v) {
  // The bounds may be reversed: with minimum 100 and maximum 0, a value of 150 becomes 100, and 25
  // gives a ratio of 0.75.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (v == value_) return;
  value_ = v;
  invalidate();
}

float ProgressBar::ratio() const {
  // An empty range would divide by zero.
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void ProgressBar::setPadding(float top, float right, float bottom, float left) {
  padding_[0] = top, padding_[1] = right, padding_[2] = bottom, padding_[3] = left;
  invalidate();
}

void ProgressBar::swap(Skin& slot, Skin skin) {
  if (slot == skin) return;
  if (slot) slot->removeFromParent(true);
  slot = std::move(skin);
  invalidate();
}

void ProgressBar::draw() {
  bool off = !isEnabled();
  Skin bg = off && backgroundDisabled_ ? backgroundDisabled_ : background_;
  Skin fill = off && fillDisabled_ ? fillDisabled_ : fill_;
  // Skins not in use are detached but not disposed, since a later change of state may need them
  // again.
  for (const Skin& s : {background_, backgroundDisabled_, fill_, fillDisabled_})
    if (s && s != bg && s != fill) s->removeFromParent();
  float w = widthOr(bg ? bg->width() : 0), h = heightOr(bg ? bg->height() : 0);
  if (bg) {
    if (bg->parent().get() != this) addChildAt(bg, 0);
    bg->x = bg->y = 0;
    resizeDisplayObject(*bg, w, h);
  }
  if (fill) {
    if (fill->parent().get() != this) addChild(fill);
    // With a width of 200, side paddings of 10 and a ratio of 0.25, the fill is 180 * 0.25 = 45
    // wide.
    float inner = std::max(0.f, w - padding_[1] - padding_[3]);
    float fillW = inner * ratio();
    fill->x = padding_[3];
    fill->y = padding_[0];
    fill->visible = fillW > 0;
    if (fillW > 0) resizeDisplayObject(*fill, fillW, std::max(0.f, h - padding_[0] - padding_[2]));
  }
  setActualSize(w, h);
}

void ProgressBar::dispose() {
  if (isDisposed()) return;
  for (const Skin& s : {background_, backgroundDisabled_, fill_, fillDisabled_})
    if (s) s->dispose();
  Control::dispose();
}

}  // namespace platform
