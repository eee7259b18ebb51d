#pragma once

#include <string>

#include "popup/FramedPopUp.h"

namespace moravels {

// A framed pop-up centred in the viewport. Create with make<…>(…).
class PopUp : public FramedPopUp {
 public:
  explicit PopUp(std::string title = "...", bool hasCloseButton = false, unsigned _width = 600, unsigned _height = 400,
                 bool useTween = true)
      : FramedPopUp(std::move(title), hasCloseButton, _width, _height, useTween) {}
};

}  // namespace moravels
