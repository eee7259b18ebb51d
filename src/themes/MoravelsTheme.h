#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextFormat.h"
#include "platform/ui/Theme.h"

namespace platform {
class Button;
class Control;
class DisplayObject;
}  // namespace platform

namespace moravels {

// The look of every kit control, from the blank-separated style tokens of
// its name (and, for a few buttons, the whole name). Buttons also get their
// click sound here.
class MoravelsTheme : public platform::Theme {
 public:
  // An image of an atlas, whole or cut across its width into three parts.
  struct Skin {
    std::string image;
    std::string atlas = "interfaz";
    bool threeSlice = false;
    float first = 0, second = 0;
    float scaleX = 1;
    bool operator==(const Skin&) const = default;
  };
  struct ButtonStyle {
    std::optional<Skin> defaultSkin, up, hover, down, disabled;
    std::optional<Skin> defaultSelected, selectedUp, selectedHover, selectedDown, selectedDisabled;
    platform::TextFormat defaultLabel, disabledLabel, hoverDownLabel;
    float padding[4] = {0, 16, 0, 16};  // top, right, bottom, left
    std::optional<float> height;
    std::string clickSound;
  };
  struct LabelStyle {
    platform::TextFormat format;
    float alpha = 1;
  };

  explicit MoravelsTheme(std::shared_ptr<platform::DisplayObjectContainer> root);

  int module() const { return module_; }

  // What the rules give a button of that name (module: the layout unit).
  static ButtonStyle buttonStyleFor(const std::string& name, int module);
  static LabelStyle labelStyleFor(const std::string& name, int module);

  // Builds a skin; a missing image is logged naming the control, and gives none.
  static std::shared_ptr<platform::DisplayObject> makeSkin(const Skin& skin, const std::string& controlName);

 private:
  void styleButton(platform::Control& control);
  void styleLabel(platform::Control& control);
  void styleCheck(platform::Control& control);
  void styleList(platform::Control& control);
  void stylePageIndicator(platform::Control& control);
  void styleProgressBar(platform::Control& control);
  void styleTextInput(platform::Control& control);

  int module_;
};

}  // namespace moravels
