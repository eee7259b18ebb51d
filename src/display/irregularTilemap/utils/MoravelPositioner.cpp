/*
 * Adds the starting focus to the parameters that the base marker writes.
 */
#include "display/irregularTilemap/utils/MoravelPositioner.h"

#include <nlohmann/json.hpp>

namespace moravels {

void MoravelPositioner::writeParams(nlohmann::json& params) const {
  EntityPositioner::writeParams(params);
  params["focused"] = focused;
}

}  // namespace moravels
