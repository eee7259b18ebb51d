#pragma once

#include "display/irregularTilemap/utils/EntityPositioner.h"

namespace moravels {

// Marker of a creature.
class MoravelPositioner : public EntityPositioner {
 public:
  MoravelPositioner() : EntityPositioner("moravels.entities.moravels.") {}

  // The creature has the player's focus when the level starts.
  bool focused = false;

 protected:
  void writeParams(nlohmann::json& params) const override;
};

}  // namespace moravels
