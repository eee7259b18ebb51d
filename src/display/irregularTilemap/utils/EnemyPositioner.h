#pragma once

#include "display/irregularTilemap/utils/EntityPositioner.h"

namespace moravels {

// Marker of an enemy; its wait time cannot be set and is always written as 0.
class EnemyPositioner : public EntityPositioner {
 public:
  EnemyPositioner() : EntityPositioner("moravels.entities.enemies.") {}

  bool doPatrol = true;
  // The enemy's range in cells.
  int moveX = 0;
  int moveY = 0;

 protected:
  void writeParams(nlohmann::json& params) const override;
};

}  // namespace moravels
