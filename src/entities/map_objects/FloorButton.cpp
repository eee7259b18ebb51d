#include "entities/map_objects/FloorButton.h"

#include <algorithm>

namespace moravels {

FloorButton::FloorButton() : Switch("floor") {
  // The only switch drawn by its facing and standing.
  setAllowFacing(true);
}

void FloorButton::setParameters(const nlohmann::json& parameters) {
  Switch::setParameters(parameters);
  activateByCollision = true;
}

IntPoint FloorButton::zoneOffsets() const {
  const int d = isFacingLeft() ? -1 : 1;
  const std::string& standing = currentStanding();
  if (standing == FLOOR) return {d, -1};
  if (standing == ROOF) return {d, 1};
  // On a wall the zone reaches away from the wall and one row ahead in the button's facing.
  if (standing == LEFTWALL) return {1, next.y};
  return {-1, next.y};
}

void FloorButton::checkForCollision() {
  const IntPoint zone = zoneOffsets();
  auto inZone = [&](const Entity& e) {
    const bool columnIn = e.column() == column() || e.column() == column() + zone.x;
    const bool rowIn = e.row() == row() || e.row() == row() + zone.y;
    return columnIn && rowIn;
  };
  const auto& entities = Entity::list();
  setTouched(std::any_of(entities.begin(), entities.end(), [&](const Entity* e) { return e != this && inZone(*e); }));
}

}  // namespace moravels
