#pragma once

#include "entities/moravels/Moravel.h"

namespace moravels {

// The digger: pushes and digs through diggable ground.
class Gurdok : public Moravel {
 public:
  Gurdok() : Moravel("Gurdok") {
    canClimb = false;
    canPush = true;
  }

  void initSequences() override {
    Moravel::initSequences();
    createSequences({"push1", "push2", "pushUp1", "pushUp2", "digInit", "dig1", "dig2", "digEnd", "digUnable"});
  }
};

}  // namespace moravels
