#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Button.h"
#include "popup/GamePopUpHost.h"

namespace moravels {

// The game screen a pop-up stands on, or null.
inline std::shared_ptr<GamePopUpHost> gameScreenAbove(const platform::DisplayObject& popUp) {
  for (auto p = popUp.parent(); p; p = p->parent())
    if (auto screen = std::dynamic_pointer_cast<GamePopUpHost>(p)) return screen;
  return nullptr;
}

// A themed square button of the result and pause pop-ups; call runs on each press.
inline std::shared_ptr<platform::Button> makeGameButton(const std::string& token, float size,
                                                        std::function<void()> call) {
  auto button = std::make_shared<platform::Button>();
  button->name = token;
  button->setSize(size, size);
  std::weak_ptr<platform::Button> weakButton = button;
  button->addEventListener(platform::ControlEvent::TRIGGERED, [call = std::move(call), weakButton](platform::Event&) {
    auto pressed = weakButton.lock();  // the pop-up may go while its button still reports the press
    call();
  });
  return button;
}

}  // namespace moravels
