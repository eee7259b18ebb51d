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

  void initSequences() override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override;
  void actionTest() override;
  void ready() override {}
};

}  // namespace moravels
