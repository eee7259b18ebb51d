#pragma once

#include "platform/ui/Button.h"

namespace platform {

// A button with a selection: a tap flips isSelected (while isToggle) and
// sends "change"; selected states have skins of their own, falling back to
// the default selected skin, then to the unselected ones.
class ToggleButton : public Button {
 public:
  bool isSelected() const { return selected_; }
  // Sends "change" when the value changes.
  void setSelected(bool selected);
  bool isToggle = true;

  void setDefaultSelectedSkin(Skin skin) { setSkin(defaultSelectedSkin_, std::move(skin)); }
  void setSelectedUpSkin(Skin skin) { setSkin(selectedUpSkin_, std::move(skin)); }
  void setSelectedDownSkin(Skin skin) { setSkin(selectedDownSkin_, std::move(skin)); }
  void setSelectedHoverSkin(Skin skin) { setSkin(selectedHoverSkin_, std::move(skin)); }
  void setSelectedDisabledSkin(Skin skin) { setSkin(selectedDisabledSkin_, std::move(skin)); }
  const Skin& defaultSelectedSkin() const { return defaultSelectedSkin_; }

  void dispose() override;

 protected:
  Skin skinForState(const std::string& state) const override;
  void trigger() override;
  bool holdsSkin(const Skin& skin) const override;

 private:
  bool selected_ = false;
  Skin defaultSelectedSkin_, selectedUpSkin_, selectedDownSkin_, selectedHoverSkin_, selectedDisabledSkin_;
};

// A check box: a toggle button of its own kind, so a theme styles it apart.
class Check : public ToggleButton {};

}  // namespace platform
