#pragma once

#include "entities/enemies/GroundEnemy.h"

namespace moravels {

// A ground enemy that walks round every surface, floors, walls and roofs alike, wrapping round corners.
class Scorpion : public GroundEnemy {
 public:
  Scorpion() : GroundEnemy("Scorpion") {}

  bool isClimbing = false;

  void initSequences() override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override;
  IntPoint canAdvance(std::optional<IntPoint> moveTo = std::nullopt) override;
  IntPoint haveToFall() override;

 protected:
  bool nextSequenceAfterTransition() override;
  void doFallAction() override;
  void doNextAction() override;
  void selectNextAnimation() override { setCurrentSequence("walk"); }
  void tryToMove() override;
  void continueMoving() override;
  bool shouldEndClimbing();
  void selectNextStanding(bool climbedUp);
  void doClimbing();

 private:
  // The cell next to (column, row) on the side of the scorpion's surface.
  IntPoint surfaceOf(int column, int row) const;
  // One cell along the surface in the facing's sense.
  IntPoint alongSurface() const;
};

}  // namespace moravels
