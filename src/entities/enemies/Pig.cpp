/*
 * Keeps the pig's current cell marked solid under its idByCounter and sets a pushable in its way
 * going. The mark is lifted before a change of cell and laid after it, because both helpers work
 * on the current column and row.
 */
#include "entities/enemies/Pig.h"

#include "display/irregularTilemap/TilePointManager.h"
#include "entities/pushables/Pushable.h"

namespace moravels {

Pig::Pig() : GroundEnemy("Pig") {
  canPush = true;
  isKiller = false;
}

void Pig::layOverride() {
  if (auto* g = grid()) g->addSolidModification(column(), row(), idByCounter, true);
}

void Pig::liftOverride() {
  if (auto* g = grid()) g->removeSolidModification(column(), row(), idByCounter);
}

void Pig::moveTo(int column, int row, int gridSize) {
  liftOverride();
  GroundEnemy::moveTo(column, row, gridSize);
  layOverride();
}

void Pig::forcePosition(int column, int row, int gridSize) {
  liftOverride();
  GroundEnemy::forcePosition(column, row, gridSize);
  layOverride();
}

void Pig::doFloatingDie() {
  liftOverride();
  GroundEnemy::doFloatingDie();
}

Pushable* Pig::pushing() const { return pushing_.lock().get(); }

void Pig::tryToMove() {
  // The base decision comes first; objectPushing is read after it and cleared at the end, so the
  // next decision starts without it.
  GroundEnemy::tryToMove();
  Pushable* inTheWay = objectPushing();
  if (inTheWay && !inTheWay->beingPushed()) {
    inTheWay->setGo(currentFacing(), true);
    pushing_ = std::static_pointer_cast<Pushable>(inTheWay->shared_from_this());
  } else if (!inTheWay) {
    if (Pushable* remembered = pushing()) remembered->setBeingPushed(false);
    pushing_.reset();
  }
  setObjectPushing(nullptr);
}

}  // namespace moravels
