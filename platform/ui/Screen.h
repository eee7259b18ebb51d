#pragma once

#include <functional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/ui/Control.h"

namespace platform {

class Application;

// A screen of a ScreenNavigator. While it is on the stage, the hardware back
// button (Escape on a desktop, the runtime's "backButton" event) calls its
// backButtonHandler, when it has one.
class Screen : public Control {
 public:
  Screen();
  ~Screen() override;

  // The id it was shown under (set by the navigator).
  const std::string& screenID() const { return screenID_; }

  std::function<void()> backButtonHandler;

  // Called by the game's navigator after each completed transition; a
  // screen builds its interface here.
  virtual void onScreenTransitionComplete() {}

  void dispose() override;

 private:
  friend class ScreenNavigator;
  void listenForBackButton(bool on);
  std::string screenID_;
  ListenerId backListener_ = 0;
  Application* backSource_ = nullptr;
};

}  // namespace platform
