/*
 * Holds the prize flag and explosions number that a pushable's marker adds to its level
 * parameters.
 */
#pragma once

#include "display/irregularTilemap/utils/EntityPositioner.h"

namespace moravels {

// Marker of a pushable object.
class PushablePositioner : public EntityPositioner {
 public:
  // The closing dot matters, because setFrameName appends the name directly.
  PushablePositioner() : EntityPositioner("moravels.entities.pushables.") {}

  bool isPrize = false;
  int explosions = 0;

 protected:
  void writeParams(nlohmann::json& params) const override;
};

}  // namespace moravels
