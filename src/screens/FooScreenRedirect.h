#pragma once

#include <string>

#include "platform/ui/Screen.h"

namespace moravels {

// An empty pass-through: 1 s after each time it is shown it goes to
// `redirectTo`, so that a screen can be entered again from itself.
class FooScreenRedirect : public platform::Screen {
 public:
  static std::string redirectTo;
  static constexpr double DELAY_SECONDS = 1;

  FooScreenRedirect();
  void dispose() override;
};

}  // namespace moravels
