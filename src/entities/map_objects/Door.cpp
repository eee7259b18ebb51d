/*
 * Turns the door's state, facing and standing into a row or column of solid grid cells, dropping
 * the previous ones before new ones are laid.
 */
#include "entities/map_objects/Door.h"

#include "display/irregularTilemap/TilePointManager.h"

namespace moravels {

Door::Door() : Trap("door1") { setAllowFacing(true); }

void Door::changeFacing(const std::string& facing, const std::string& standing, int) {
  // Drawn with one 20-pixel tile as its offset; on a wall neither turned nor mirrored.
  Trap::changeFacing(facing, standing, DEFAULT_GRID);
  if (currentStanding() == LEFTWALL || currentStanding() == RIGHTWALL) transformation = TransformInfo();
}

void Door::doModifiers() {
  removeModifiers();
  if (!game()) return;
  auto* g = grid();
  if (!g) return;
  const bool onRoof = currentStanding() == ROOF;
  int d = 0;
  IntPoint axis;
  if (state_ == 0) {
    d = isFacingRight() ? 1 : -1;
    axis = {1, 0};
  } else {
    d = -1;
    axis = {0, 1};
  }
  if (onRoof) d = -d;
  // From (5, 7) on a floor facing right, state 0 fills (5, 7) to (8, 7) and state 1 fills (5, 7)
  // to (5, 4); a roof reverses both.
  for (int k = 0; k < BAR_LENGTH; ++k) {
    const IntPoint cell{column() + k * d * axis.x, row() + k * d * axis.y};
    g->addSolidModification(cell.x, cell.y, overrideName(), true);
    overrideCells_.push_back(cell);
  }
}

}  // namespace moravels
