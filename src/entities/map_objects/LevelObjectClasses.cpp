/*
 * Fills the table of entity makers, tying dotted class-path strings to C++ types, so that an
 * object named by such a path can be built without the caller knowing its type. Most types go
 * through registerEntityClass; the help markers share one class, HelpBase, and so each get a maker
 * of their own that carries an entity id. The path strings are the lookup keys, so changing one
 * breaks whatever still uses the old path.
 */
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
#include "entity/EntityMaker.h"

namespace moravels {

void registerLevelObjectClasses() {
  registerEntityClass<Cuete>("kestrova.moravels.entities.pushables.Cuete");

  const std::string enemies = "kestrova.moravels.entities.enemies.";
  registerEntityClass<Wasp>(enemies + "Wasp");
  registerEntityClass<Pig>(enemies + "Pig");
  registerEntityClass<Scorpion>(enemies + "Scorpion");

  const std::string mapObjects = "kestrova.moravels.entities.map_objects.";
  registerEntityClass<MouseTrap>(mapObjects + "MouseTrap");
  registerEntityClass<Door>(mapObjects + "Door");
  registerEntityClass<FireTrap>(mapObjects + "FireTrap");
  registerEntityClass<Lever>(mapObjects + "Lever");
  registerEntityClass<FloorButton>(mapObjects + "FloorButton");
  registerEntityClass<Sign>(mapObjects + "Sign");
  // The help markers differ only by the entity id that names their pictures.
  for (const char* name : {"Helpgurdokpush", "Helpgurdokdig", "Helptolboclimb", "Helptolboturn", "Helpbrixoclimb",
                           "Helpbrixobridge", "Helpyelbajump", "Helpyelbabridge", "Helpallwalk", "Helpselect"}) {
    std::string entityId = name;
    // The class path keeps the capital and the entity id does not: "Helpselect" is registered
    // under that name but builds a HelpBase with the id "helpselect".
    entityId[0] = 'h';
    AssetsImporter::registerClass<EntityMaker>(
        mapObjects + name, std::function<EntityMaker>([entityId] { return makeEntity<HelpBase>(entityId); }));
  }
}

}  // namespace moravels
