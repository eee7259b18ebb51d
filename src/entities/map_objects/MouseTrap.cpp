#include "entities/map_objects/MouseTrap.h"

#include "entities/moravels/Moravel.h"

namespace moravels {

bool MouseTrap::inReach(const Moravel& creature) const {
  // The reach runs to the right whatever the trap's facing.
  const int dc = creature.column() - column();
  return creature.row() == row() && dc >= 0 && dc <= 3;
}

}  // namespace moravels
