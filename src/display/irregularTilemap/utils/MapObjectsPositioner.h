#pragma once

#include "display/irregularTilemap/utils/EntityPositioner.h"

namespace moravels {

// Marker of a map object (key, portal, trap, switch).
class MapObjectsPositioner : public EntityPositioner {
 public:
  MapObjectsPositioner() : EntityPositioner("moravels.entities.map_objects.") {}

  bool isActive = false;
  bool activateByCollision = false;
  bool doOnlyOnce = false;
  // Ids of the controlled objects, separated by commas.
  std::optional<std::string> idsToControl;

 protected:
  void writeParams(nlohmann::json& params) const override;
};

}  // namespace moravels
