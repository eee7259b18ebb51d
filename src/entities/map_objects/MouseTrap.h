#pragma once

#include "entities/map_objects/Trap.h"

namespace moravels {

// Snaps shut on a creature on its cell or one of the three cells to its right, and kills it.
class MouseTrap : public Trap {
 public:
  MouseTrap() : Trap("Ratonera") {}

  void initSequences() override {
    Trap::initSequences();
    addReversedAction();
  }
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override {
    if (currentSequence() == "actionBack") setCurrentSequence("idle");
    Trap::onSequenceEnd(move);
  }

 protected:
  bool inReach(const Moravel& creature) const override;
  const char* backAnimation() const override { return "actionBack"; }
};

}  // namespace moravels
