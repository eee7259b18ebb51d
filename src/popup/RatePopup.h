#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/ui/Button.h"
#include "popup/PopUp.h"

namespace moravels {

class Label;

// Asks the player to rate the game: Rate, Remind or Cancel. Built anew for
// each showing (create with make<RatePopup>()); each showing sends "Rate:show".
class RatePopup : public PopUp {
 public:
  static constexpr const char* APPLICATION_NAME = "Moravels";

  RatePopup();

  // The text of the id with its first "{applicationName}" replaced.
  static std::string withApplicationName(const std::string& textId);

  void onClose() override;

  std::shared_ptr<Label> message;
  std::shared_ptr<platform::Button> btnRate, btnRemind, btnCancel;

 protected:
  void build() override;
  void popUpReady() override;
  virtual void onRate();
  virtual void onRemind();
  virtual void onCancel();

 private:
  std::shared_ptr<platform::Button> makeButton(const std::string& textId, const std::string& style,
                                               void (RatePopup::*answer)());
  // Gives each button room around its text and shrinks the banner so that
  // everything stands inside the frame.
  void fitContent();

  std::shared_ptr<platform::Image> banner_;
};

}  // namespace moravels
