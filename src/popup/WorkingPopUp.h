#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"
#include "popup/PopUpBase.h"

namespace moravels {

// The busy pop-up: a 96 x 96 gear centred on the screen over a transparent
// overlay, optionally with a message under it. Create with make<…>(…).
class WorkingPopUp : public PopUpBase {
 public:
  static constexpr float SIZE = 96;

  explicit WorkingPopUp(std::string m = "") : message_(std::move(m)) {}

  void setMessage(const std::string& text);
  const std::shared_ptr<platform::Sprite>& spinner() const { return working; }
  const std::shared_ptr<platform::ScrollContainer>& content() const { return container; }

 protected:
  void build() override;

  std::shared_ptr<platform::Sprite> working;
  std::shared_ptr<platform::ScrollContainer> container;

 private:
  std::shared_ptr<platform::Label> messageLabel_;
  std::string message_;
};

}  // namespace moravels
