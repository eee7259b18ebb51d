#pragma once

#include "entities/moravels/Moravel.h"

namespace moravels {

// The climber who pushes and works levers.
class Tolbo : public Moravel {
 public:
  Tolbo() : Moravel("Tolbo") {
    canClimb = true;
    canPush = true;
  }

  void initSequences() override {
    Moravel::initSequences();
    createSequences({"push1", "push2", "pushUp1", "pushUp2", "climbInit", "climbUnable", "climbEnd", "actionUnable", "switch"});
  }
};

}  // namespace moravels
