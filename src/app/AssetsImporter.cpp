/*
 * Keeps a fixed table of full class names beside a map of makers filled at run time, and compares
 * the two. The table creates nothing: a name can be known and still have no maker, and a maker can
 * be registered under a name the table lacks. The check for gaps walks the table and looks up each
 * entry in the map, so extra makers never show in its result.
 */
#include "app/AssetsImporter.h"

namespace moravels {

namespace {

struct Package {
  const char* path;
  std::vector<const char*> classes;
};

// Joins path and class with a dot: "kestrova.moravels.entities.enemies" and "Wasp" give
// "kestrova.moravels.entities.enemies.Wasp".
std::vector<std::string> buildTable() {
  const std::vector<Package> packages{
      {"kestrova.moravels.entities.pushables",
       {"Pushable", "Apple",     "Bule",       "Crate", "Granate", "Guava", "IceCube",
        "Lime",     "Mango",     "Mejoralito", "Menta", "Orange",  "Paint", "Paint2",
        "Pitaya",   "SockBlack", "SockWhite",  "Trunk", "Tuna",    "Venda", "Cuete"}},
      {"kestrova.moravels.entities.moravels", {"Moravel", "Gurdok", "Tolbo", "Brixo", "Yelba"}},
      {"kestrova.moravels.entities.enemies", {"Wasp", "Pig", "Scorpion"}},
      {"kestrova.moravels.entities.map_objects", {"Goal",           "Portal",
                                                  "PortalAzul",     "PortalRojo",
                                                  "MouseTrap",      "Door",
                                                  "FireTrap",       "Helpallwalk",
                                                  "Helpselect",     "Helpgurdokdig",
                                                  "Helpgurdokpush", "Helptolboclimb",
                                                  "Helptolboturn",  "Helpbrixobridge",
                                                  "Helpbrixoclimb", "Helpyelbabridge",
                                                  "Helpyelbajump",  "Lever",
                                                  "FloorButton",    "Sign"}},
      {"kestrova.moravels.screens.cinematics.pack0level0", {"Pack0Level0"}},
      {"kestrova.moravels.screens.cinematics.pack1level0", {"Pack1Level0"}},
      {"kestrova.moravels.screens.cinematics.pack2level0", {"Pack2Level0"}},
      {"kestrova.moravels.screens.cinematics.pack3level4", {"Pack3Level4"}},
  };
  std::vector<std::string> names;
  for (const Package& package : packages)
    for (const char* cls : package.classes) names.push_back(std::string(package.path) + "." + cls);
  return names;
}

}  // namespace

const std::vector<std::string>& AssetsImporter::knownClassNames() {
  // Built on the first call and kept, so the returned reference stays valid while the program
  // runs.
  static const std::vector<std::string> table = buildTable();
  return table;
}

bool AssetsImporter::isRegistered(const std::string& fullName) { return makers().count(fullName) > 0; }

std::vector<std::string> AssetsImporter::unregisteredClassNames() {
  std::vector<std::string> missing;
  for (const auto& name : knownClassNames())
    if (!isRegistered(name)) missing.push_back(name);
  return missing;
}

// getClass returns references into this map; after clearing they dangle, so callers must not keep
// one across a reset.
void AssetsImporter::reset() { makers().clear(); }

std::map<std::string, std::any>& AssetsImporter::makers() {
  // Constructed on first use, so makers can be registered even during static initialisation of
  // another file.
  static std::map<std::string, std::any> table;
  return table;
}

}  // namespace moravels
