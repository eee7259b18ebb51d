/*
 * Fills the class registry with entity makers, keyed by qualified class name. The creatures, the
 * goal and the portals are registered with C++ classes of their own, whereas the pushable kinds
 * share Pushable and differ by the id bound into each maker. A call to registerLevelObjectClasses
 * at the end adds further classes. The keys have to agree with what the placement markers produce,
 * which is the package root, the marker's package and the frame name.
 */
#include "entities/EntityClasses.h"

#include <memory>
#include <string>
#include <utility>

#include "app/AssetsImporter.h"
#include "entities/map_objects/Goal.h"
#include "entities/map_objects/LevelObjectClasses.h"
#include "entities/map_objects/Portal.h"
#include "entities/moravels/Brixo.h"
#include "entities/moravels/Gurdok.h"
#include "entities/moravels/Tolbo.h"
#include "entities/moravels/Yelba.h"
#include "entities/pushables/Pushable.h"
#include "entity/EntityMaker.h"

namespace moravels {

void registerEntityClasses() {
  // A creature marker with the frame name "Tolbo" yields "kestrova." +
  // "moravels.entities.moravels." + "Tolbo", the same text as the key built from this prefix.
  const std::string moravels = "kestrova.moravels.entities.moravels.";
  registerEntityClass<Moravel>(moravels + "Moravel");
  registerEntityClass<Gurdok>(moravels + "Gurdok");
  registerEntityClass<Tolbo>(moravels + "Tolbo");
  registerEntityClass<Brixo>(moravels + "Brixo");
  registerEntityClass<Yelba>(moravels + "Yelba");

  // The pushable kinds differ only by their entity id.
  const std::pair<const char*, const char*> pushables[] = {{"Pushable", ""},
                                                           {"Menta", "peppermint"},
                                                           {"Granate", "prize_pomegranate"},
                                                           {"Paint2", "painting"},
                                                           {"IceCube", "iceCube"},
                                                           {"Tuna", "prize_tuna"},
                                                           {"Mango", "prize_mango"},
                                                           {"SockWhite", "sockWhite"},
                                                           {"Paint", "painting"},
                                                           {"Lime", "prize_lime"},
                                                           {"Bule", "bule"},
                                                           {"Apple", "prize_apple"},
                                                           {"Pitaya", "prize_pitaya"},
                                                           {"Mejoralito", "mejoralito"},
                                                           {"Crate", "pushable_crate"},
                                                           {"SockBlack", "calcetinConRombosmanSock"},
                                                           {"Trunk", "trunk"},
                                                           {"Venda", "bandage"},
                                                           {"Orange", "prize_orange"},
                                                           {"Guava", "prize_guava"}};
  // Ids may repeat, as "Paint" and "Paint2" share "painting", but each class name must be unique
  // because it is the key.
  for (const auto& [name, id] : pushables) {
    // The lambda captures this string by value, so each maker owns its id; a reference would
    // dangle once the loop pass ends.
    std::string entityId = id;
    AssetsImporter::registerClass<EntityMaker>(
        "kestrova.moravels.entities.pushables." + std::string(name),
        std::function<EntityMaker>([entityId] { return makeEntity<Pushable>(entityId); }));
  }

  // This prefix, like the two above, repeats the package of a positioner class, here
  // MapObjectsPositioner; a change in one place needs the same change in the other.
  const std::string mapObjects = "kestrova.moravels.entities.map_objects.";
  registerEntityClass<Goal>(mapObjects + "Goal");
  registerEntityClass<Portal>(mapObjects + "Portal");
  registerEntityClass<PortalAzul>(mapObjects + "PortalAzul");
  registerEntityClass<PortalRojo>(mapObjects + "PortalRojo");
  registerLevelObjectClasses();
}

}  // namespace moravels
