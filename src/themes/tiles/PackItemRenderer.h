#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/ui/ToggleButton.h"

namespace moravels {

class PackInfo;

// A pack's tile on the carousel: its picture inside the themed "pack" frame,
// which shows the selected frame while the pack is in the middle.
class PackItemRenderer : public platform::Sprite {
 public:
  // Display objects take children only once they are shared.
  static std::shared_ptr<PackItemRenderer> create(std::shared_ptr<PackInfo> pack, float size);
  PackItemRenderer(std::shared_ptr<PackInfo> pack, float size);

  // Its stored value is the pack; selection is set by the carousel only.
  std::shared_ptr<platform::ToggleButton> button;
  std::shared_ptr<PackInfo> pack;

  void setIsSelected(bool selected) { button->setSelected(selected); }
  bool isSelected() const { return button->isSelected(); }

 private:
  void build(float size);
};

}  // namespace moravels
