#pragma once

#include <string>

#include "popup/FramedPopUp.h"

namespace moravels {

// The framed pop-up that stands at the top of the screen while the advert
// switch is on (leaving room for the banner); centred like PopUp otherwise.
// A sibling of PopUp, not one of its kind. Create with make<…>(…).
class PopUpTop : public FramedPopUp {
 public:
  explicit PopUpTop(std::string title = "...", bool hasCloseButton = false, unsigned _width = 600,
                    unsigned _height = 400, bool useTween = true)
      : FramedPopUp(std::move(title), hasCloseButton, _width, _height, useTween) {}

  // How far the frame was moved up from the centred place.
  float yDiff = 0;

 protected:
  float frameY(float viewportHeight, float popUpHeight) override;
};

}  // namespace moravels
