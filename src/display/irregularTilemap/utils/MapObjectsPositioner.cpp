/*
 * Extends the base marker's parameters with the activation settings and the controlled ids, which
 * become null when they were not set.
 */
#include "display/irregularTilemap/utils/MapObjectsPositioner.h"

#include <nlohmann/json.hpp>

namespace moravels {

void MapObjectsPositioner::writeParams(nlohmann::json& params) const {
  EntityPositioner::writeParams(params);
  params["isActive"] = isActive;
  params["activateByCollision"] = activateByCollision;
  params["doOnlyOnce"] = doOnlyOnce;
  params["idsToControl"] = textOrNull(idsToControl);
}

}  // namespace moravels
