#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFormat.h"

namespace platform {

class TouchEvent;

// A pressable control: a skin per state (display objects; the default skin
// stands in for a state without one) and an optional text label.
// "triggered" is sent when a touch that began on the button ends on it
// without having moved further than dragThreshold: a drag (a scroll
// container scrolling under the finger) is no tap.
//
// When the button leaves the stage it drops every listener, its own
// included, so a button answers only during its first stay on the stage
// (screens and pop-ups make new buttons each time they are shown).
class Button : public Control {
 public:
  static constexpr const char* STATE_UP = "up";
  static constexpr const char* STATE_DOWN = "down";
  static constexpr const char* STATE_HOVER = "hover";
  static constexpr const char* STATE_DISABLED = "disabled";

  using Skin = std::shared_ptr<DisplayObject>;

  Button();

  const std::string& currentState() const { return state_; }

  void setDefaultSkin(Skin skin) { setSkin(defaultSkin_, std::move(skin)); }
  void setUpSkin(Skin skin) { setSkin(upSkin_, std::move(skin)); }
  void setDownSkin(Skin skin) { setSkin(downSkin_, std::move(skin)); }
  void setHoverSkin(Skin skin) { setSkin(hoverSkin_, std::move(skin)); }
  void setDisabledSkin(Skin skin) { setSkin(disabledSkin_, std::move(skin)); }
  const Skin& defaultSkin() const { return defaultSkin_; }
  const Skin& upSkin() const { return upSkin_; }
  const Skin& downSkin() const { return downSkin_; }
  const Skin& hoverSkin() const { return hoverSkin_; }
  const Skin& disabledSkin() const { return disabledSkin_; }
  // The skin shown now (after validation).
  Skin currentSkin() const { return shownSkin_; }

  const std::string& label() const { return labelText_; }
  void setLabel(const std::string& text);
  // Formats of the label: default, and the optional ones of each state.
  void setDefaultLabelFormat(const TextFormat& f);
  void setDisabledLabelFormat(const TextFormat& f) { disabledFormat_ = f, invalidate(); }
  void setHoverLabelFormat(const TextFormat& f) { hoverFormat_ = f, invalidate(); }
  void setDownLabelFormat(const TextFormat& f) { downFormat_ = f, invalidate(); }
  const TextFormat& defaultLabelFormat() const { return defaultFormat_; }
  const std::optional<TextFormat>& disabledLabelFormat() const { return disabledFormat_; }
  const std::optional<TextFormat>& hoverLabelFormat() const { return hoverFormat_; }
  const std::optional<TextFormat>& downLabelFormat() const { return downFormat_; }
  // The format the label uses in the current state.
  const TextFormat& currentLabelFormat() const;
  // The label control (made with the first non-empty label).
  std::shared_ptr<Label> labelControl() const { return labelControl_; }

  void setPadding(float all) { setPadding(all, all, all, all); }
  void setPadding(float top, float right, float bottom, float left);
  float paddingTop() const { return padding_[0]; }
  float paddingRight() const { return padding_[1]; }
  float paddingBottom() const { return padding_[2]; }
  float paddingLeft() const { return padding_[3]; }

  // Stage pixels a touch may move and still count as a tap.
  static constexpr float kDefaultDragThreshold = 12;
  float dragThreshold = kDefaultDragThreshold;

  void setEnabled(bool enabled) override;
  // Touches on any part of the button target the button itself, so a skin
  // swapped under a finger does not lose the touch.
  std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false) override;
  void dispose() override;

 protected:
  void initialize() override;
  void draw() override;
  // The skin for a state (selectable buttons look at their selection too).
  virtual Skin skinForState(const std::string& state) const;
  // A completed tap: sends "triggered".
  virtual void trigger();
  void setSkin(Skin& slot, Skin skin);
  // Whether a skin is in one of the slots.
  virtual bool holdsSkin(const Skin& skin) const;
  // Removes a skin that is no longer in any slot, disposing it.
  void dropSkin(const Skin& skin);

 private:
  void onTouch(const TouchEvent& event);
  void onRemovedFromStage();
  void changeState(const std::string& state);
  bool isUnderTouch(float globalX, float globalY);

  std::string state_ = STATE_UP;
  Skin defaultSkin_, upSkin_, downSkin_, hoverSkin_, disabledSkin_;
  Skin shownSkin_;
  std::map<const DisplayObject*, std::pair<float, float>> skinSizes_;  // as given
  std::string labelText_;
  std::shared_ptr<Label> labelControl_;
  TextFormat defaultFormat_;
  std::optional<TextFormat> disabledFormat_, hoverFormat_, downFormat_;
  float padding_[4] = {0, 0, 0, 0};
  int touchId_ = -1;  // the touch that pressed the button
  float startX_ = 0, startY_ = 0;
  bool dragged_ = false;
};

}  // namespace platform
