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

  void initSequences() override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override;
  void actionTest() override;
  // The cell ahead, the two above it and the one beyond the middle are all diggable.
  bool digTest() const;
};

}  // namespace moravels
