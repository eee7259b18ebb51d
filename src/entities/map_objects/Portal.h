#pragma once

#include <string>
#include <vector>

#include "entity/Entity.h"

namespace moravels {

// A cell where prizes are delivered; blue and red kinds differ only by id and team.
class Portal : public Entity {
 public:
  static std::vector<Portal*>& list();
  static void destroyAll();

  explicit Portal(const std::string& portalName = "Portal", int team = 1);
  ~Portal() override;

  const std::string portalName;

 protected:
  void leaveKindList() override;
};

class PortalAzul : public Portal {
 public:
  PortalAzul() : Portal("Portal" + BLUE) {}
};

class PortalRojo : public Portal {
 public:
  PortalRojo() : Portal("Portal" + RED, 2) {}
};

}  // namespace moravels
