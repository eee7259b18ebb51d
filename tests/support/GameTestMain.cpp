#include "HeadlessSetup.h"
#include "LeakListener.h"
#include "entity/Entity.h"

int main(int argc, char** argv) {
  // Before any test changes them.
  moravels::headless::captureStartValues();
  auto registries = testing_support::platformRegistries();
  registries.push_back({"entities",
                        [] {
                          std::vector<std::string> live;
                          for (const moravels::Entity* e : moravels::Entity::list())
                            live.push_back(e->idByCounter.empty() ? e->entityId : e->idByCounter);
                          return live;
                        },
                        [] { moravels::Entity::destroyAll(); }});
  return testing_support::runTests(argc, argv, std::move(registries));
}
