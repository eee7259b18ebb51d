/*
 * Adds the game's entity list to the platform's registries, so that a leak check can name the
 * entities still listed, by entity id and counter id, and destroy them all at once.
 */
#include "GameRegistries.h"

#include <string>

#include "entity/Entity.h"

namespace testing_support {

std::vector<LeakListener::Registry> gameRegistries() {
  auto registries = platformRegistries();
  registries.push_back({"entities",
                        [] {
                          std::vector<std::string> live;
                          for (const moravels::Entity* e : moravels::Entity::list())
                            live.push_back(e->entityId + " (" + e->idByCounter + ")");
                          return live;
                        },
                        [] { moravels::Entity::destroyAll(); }});
  return registries;
}

}  // namespace testing_support
