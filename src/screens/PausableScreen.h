#pragma once

#include "platform/ui/Screen.h"

namespace moravels {

// A screen that the navigator root pauses and resumes on trips to the
// background (the game screen).
class PausableScreen : public platform::Screen {
 public:
  virtual void pause(bool showScreen = true) = 0;
  virtual void resume(bool fromBackground = false) = 0;
};

}  // namespace moravels
