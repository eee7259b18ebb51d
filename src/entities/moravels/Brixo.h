#pragma once

#include "entities/moravels/Moravel.h"

namespace moravels {

// The climber who lays a bridge.
class Brixo : public Moravel {
 public:
  Brixo() : Moravel("Brixo") {
    canClimb = true;
    canPush = false;
  }

  void initSequences() override {
    Moravel::initSequences();
    createSequences({"bridgeInit", "bridge", "bridgeEnd", "bridgeUnable", "climbInit", "climbUnable", "climbEnd"});
  }
};

}  // namespace moravels
