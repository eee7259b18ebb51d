/*
 * While its state is not 0, each collision check kills the first creature in reach, if that one
 * may die.
 */
#include "entities/map_objects/FireTrap.h"

#include "animation/Sequence.h"
#include "entities/moravels/Moravel.h"

namespace moravels {

void FireTrap::initSequences() {
  Trap::initSequences();
  // The flames loop.
  if (Sequence* action = sequenceAt(*sequenceIndex("action"))) action->isLoop = true;
}

void FireTrap::setParameters(const nlohmann::json& parameters) {
  Trap::setParameters(parameters);
  // Set after the base has read the parameters, so they cannot turn it back on.
  activateByCollision = false;
}

void FireTrap::checkForCollision() {
  if (state_ == 0) return;
  if (Moravel* m = firstCreatureInReach(); m && m->isDieAllowed()) m->doDie();
}

}  // namespace moravels
