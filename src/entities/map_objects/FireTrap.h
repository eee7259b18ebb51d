#pragma once

#include "entities/map_objects/Trap.h"

namespace moravels {

// Kills any creature on its cell while it burns; only switches light it or put it out.
class FireTrap : public Trap {
 public:
  FireTrap() : Trap("Fuego") {}

  void initSequences() override;
  void setParameters(const nlohmann::json& parameters) override;
  void checkForCollision() override;
};

}  // namespace moravels
