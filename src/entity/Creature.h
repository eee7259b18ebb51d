#pragma once

#include <string>
#include <utility>

#include "entity/Entity.h"

namespace moravels {

// A creature the player moves, as the rules of a play see it: it is tapped, takes the focus, dies and
// wins. How it moves and what it can do are its kind's (entities/moravels/).
class Creature : public Entity {
 public:
  // Dispatched when the player taps the creature: the play gives it the focus.
  static constexpr const char* TRIGGERED = "triggered";
  // Dispatched when the win sequence ends.
  static constexpr const char* END_WIN = "END_WIN";

  explicit Creature(std::string id) : Entity(std::move(id)) {}

  bool focused = false;
  bool isDying = false;
  bool isDead = false;

  Creature* asCreature() final { return this; }
  // The play has made this the focused creature.
  virtual void getGameFocus() = 0;
  virtual void doWin() = 0;
};

}  // namespace moravels
