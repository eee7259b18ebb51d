/*
 * Extends the base marker's parameters with the prize flag and the explosions number.
 */
#include "display/irregularTilemap/utils/PushablePositioner.h"

#include <nlohmann/json.hpp>

namespace moravels {

void PushablePositioner::writeParams(nlohmann::json& params) const {
  EntityPositioner::writeParams(params);
  params["isPrize"] = isPrize;
  params["explosions"] = explosions;
}

}  // namespace moravels
