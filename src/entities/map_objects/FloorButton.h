#pragma once

#include "entities/map_objects/Switch.h"

namespace moravels {

// Held down by any entity in its 2 x 2 zone (its cell, the cell ahead and the two beside them away from
// its surface); released when the last one leaves.
class FloorButton : public Switch {
 public:
  FloorButton();

  void setParameters(const nlohmann::json& parameters) override;
  void checkForCollision() override;
  // The zone offsets (c, r) from the button's cell.
  IntPoint zoneOffsets() const;
};

}  // namespace moravels
