#pragma once

#include <memory>

#include "app/Moravels.h"

namespace platform {
class DisplayEngine;
}

namespace moravels {

// The root the engine runs: the game's screens, the first screen, and the
// recovery from a lost GPU context.
class MoravelsSingleplayer : public Moravels {
 public:
  // A new root whose lost-context handler is set on the engine.
  static std::shared_ptr<MoravelsSingleplayer> create(platform::DisplayEngine* engine = nullptr);

  void afterKest() override;
  // Records the screen to return to and asks the main class for a new engine.
  void handleLostContext();

 protected:
  void interfaceReady() override;
  void addScreens() override;
  friend class Moravels;
};

}  // namespace moravels
