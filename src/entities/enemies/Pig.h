#pragma once

#include <memory>

#include "entities/enemies/GroundEnemy.h"

namespace moravels {

// A ground enemy that never kills, pushes the pushables in its way and makes its own cell solid for the
// entities that do not push.
class Pig : public GroundEnemy {
 public:
  Pig();

  void moveTo(int column, int row, int gridSize = DEFAULT_GRID) override;
  void forcePosition(int column, int row, int gridSize = DEFAULT_GRID) override;
  void doFloatingDie() override;
  // The pushable it last asked to move, if still in play.
  Pushable* pushing() const;

 protected:
  void tryToMove() override;

 private:
  void layOverride();
  void liftOverride();
  std::weak_ptr<Pushable> pushing_;
};

}  // namespace moravels
