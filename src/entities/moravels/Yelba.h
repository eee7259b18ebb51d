#pragma once

#include "entities/moravels/Moravel.h"

namespace moravels {

// The jumper who lets down her braids as a ladder.
class Yelba : public Moravel {
 public:
  Yelba() : Moravel("Yelba") {
    canClimb = false;
    canPush = false;
  }

  void initSequences() override {
    Moravel::initSequences();
    createSequences({"bridgeInit", "bridge", "bridgeEnd", "jump", "jumpEnd", "jumpUnable"});
    // Her second step up and down are her first ones.
    seqRef_["stepUp2"] = seqRef_["stepUp1"];
    seqRef_["stepDown2"] = seqRef_["stepDown1"];
  }

 protected:
  // Holding up is her jump, not a step.
  bool upMeansStep() const override { return false; }
};

}  // namespace moravels
