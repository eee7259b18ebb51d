#pragma once

#include <memory>

#include "platform/ui/Control.h"

namespace platform {

// A horizontal bar: a background skin over the whole size and a fill skin
// whose width follows (value - minimum) / (maximum - minimum) inside the
// padding. Disabled, the disabled skins are shown where set.
class ProgressBar : public Control {
 public:
  using Skin = std::shared_ptr<DisplayObject>;

  float minimum() const { return min_; }
  float maximum() const { return max_; }
  float value() const { return value_; }
  void setMinimum(float v) { min_ = v, invalidate(); }
  void setMaximum(float v) { max_ = v, invalidate(); }
  // Kept within minimum..maximum.
  void setValue(float v);
  // The share of the range the value stands at, 0..1.
  float ratio() const;

  void setBackgroundSkin(Skin s) { swap(background_, std::move(s)); }
  void setBackgroundDisabledSkin(Skin s) { swap(backgroundDisabled_, std::move(s)); }
  void setFillSkin(Skin s) { swap(fill_, std::move(s)); }
  void setFillDisabledSkin(Skin s) { swap(fillDisabled_, std::move(s)); }
  void setPadding(float all) { setPadding(all, all, all, all); }
  void setPadding(float top, float right, float bottom, float left);

  void dispose() override;

 protected:
  void draw() override;

 private:
  void swap(Skin& slot, Skin skin);
  float min_ = 0, max_ = 1, value_ = 0;
  float padding_[4] = {0, 0, 0, 0};
  Skin background_, backgroundDisabled_, fill_, fillDisabled_;
};

}  // namespace platform
