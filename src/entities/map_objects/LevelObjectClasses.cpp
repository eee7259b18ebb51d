#include "entities/map_objects/LevelObjectClasses.h"

#include <functional>
#include <memory>
#include <string>

#include "app/AssetsImporter.h"
#include "entities/enemies/AirEnemy.h"
#include "entities/enemies/Pig.h"
#include "entities/enemies/Scorpion.h"
#include "entities/map_objects/Door.h"
#include "entities/map_objects/FireTrap.h"
#include "entities/map_objects/FloorButton.h"
#include "entities/map_objects/HelpBase.h"
#include "entities/map_objects/Lever.h"
#include "entities/map_objects/MouseTrap.h"
#include "entities/map_objects/Sign.h"
#include "entities/pushables/Cuete.h"

namespace moravels {

namespace {
using Maker = std::shared_ptr<Entity>();

template <class T>
void add(const std::string& fullName) {
  AssetsImporter::registerClass<Maker>(fullName, std::function<Maker>([] { return makeEntity<T>(); }));
}
}  // namespace

void registerLevelObjectClasses() {
  add<Cuete>("kestrova.moravels.entities.pushables.Cuete");

  const std::string enemies = "kestrova.moravels.entities.enemies.";
  add<Wasp>(enemies + "Wasp");
  add<Pig>(enemies + "Pig");
  add<Scorpion>(enemies + "Scorpion");

  const std::string mapObjects = "kestrova.moravels.entities.map_objects.";
  add<MouseTrap>(mapObjects + "MouseTrap");
  add<Door>(mapObjects + "Door");
  add<FireTrap>(mapObjects + "FireTrap");
  add<Lever>(mapObjects + "Lever");
  add<FloorButton>(mapObjects + "FloorButton");
  add<Sign>(mapObjects + "Sign");
  // The help markers differ only by the entity id that names their pictures.
  for (const char* name : {"Helpgurdokpush", "Helpgurdokdig", "Helptolboclimb", "Helptolboturn", "Helpbrixoclimb",
                           "Helpbrixobridge", "Helpyelbajump", "Helpyelbabridge", "Helpallwalk", "Helpselect"}) {
    std::string entityId = name;
    entityId[0] = 'h';
    AssetsImporter::registerClass<Maker>(mapObjects + name,
                                         std::function<Maker>([entityId] { return makeEntity<HelpBase>(entityId); }));
  }
}

}  // namespace moravels
