/*
 * Extends the parameters written by the base marker with the enemy's patrol switch, range and wait
 * time.
 */
#include "display/irregularTilemap/utils/EnemyPositioner.h"

#include <nlohmann/json.hpp>

namespace moravels {

void EnemyPositioner::writeParams(nlohmann::json& params) const {
  EntityPositioner::writeParams(params);
  params["doPatrol"] = doPatrol;
  params["moveX"] = moveX;
  params["moveY"] = moveY;
  params["waitTime"] = 0;
}

}  // namespace moravels
