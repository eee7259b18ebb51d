/*
 * Fills the AssetsImporter registry with makers, keyed by the full class names that level entities
 * carry. PlaySession::loadLevel looks a name up and calls its maker, so this must run before a
 * level is loaded; an unregistered name makes that entity be skipped.
 */
#include "entity/EntityClasses.h"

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

namespace moravels {

namespace {
using Maker = std::shared_ptr<Entity>();

// Maker is the same function type as EntityMaker, the type PlaySession uses for its lookup. Each
// call of the maker builds a new entity through makeEntity, so init has already run when it is
// returned.
template <class T>
void add(const std::string& fullName) {
  AssetsImporter::registerClass<Maker>(fullName, std::function<Maker>([] { return makeEntity<T>(); }));
}
}  // namespace

void registerEntityClasses() {
  const std::string moravels = "kestrova.moravels.entities.moravels.";
  add<Moravel>(moravels + "Moravel");
  add<Gurdok>(moravels + "Gurdok");
  add<Tolbo>(moravels + "Tolbo");
  add<Brixo>(moravels + "Brixo");
  add<Yelba>(moravels + "Yelba");

  // The pushable kinds differ only by their entity id.
  const std::pair<const char*, const char*> pushables[] = {
      {"Pushable", ""},           {"Menta", "peppermint"},   {"Granate", "prize_pomegranate"},
      {"Paint2", "painting"},     {"IceCube", "iceCube"},    {"Tuna", "prize_tuna"},
      {"Mango", "prize_mango"},   {"SockWhite", "sockWhite"}, {"Paint", "painting"},
      {"Lime", "prize_lime"},     {"Bule", "bule"},          {"Apple", "prize_apple"},
      {"Pitaya", "prize_pitaya"}, {"Mejoralito", "mejoralito"}, {"Crate", "pushable_crate"},
      {"SockBlack", "calcetinConRombosmanSock"}, {"Trunk", "trunk"}, {"Venda", "bandage"},
      {"Orange", "prize_orange"}, {"Guava", "prize_guava"}};
  for (const auto& [name, id] : pushables) {
    // Each maker captures its own copy of the id. add<T> can't serve here because it passes no
    // constructor argument. Names may share an id: Paint and Paint2 both give "painting".
    std::string entityId = id;
    AssetsImporter::registerClass<Maker>("kestrova.moravels.entities.pushables." + std::string(name),
                                         std::function<Maker>([entityId] { return makeEntity<Pushable>(entityId); }));
  }

  const std::string mapObjects = "kestrova.moravels.entities.map_objects.";
  add<Goal>(mapObjects + "Goal");
  add<Portal>(mapObjects + "Portal");
  add<PortalAzul>(mapObjects + "PortalAzul");
  add<PortalRojo>(mapObjects + "PortalRojo");
  registerLevelObjectClasses();
}

}  // namespace moravels
