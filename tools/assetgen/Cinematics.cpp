#include "Cinematics.h"

#include <fstream>
#include <stdexcept>

#include "assets/AssetNames.h"

namespace assetgen {

namespace {

void writeCutscene(const Options& o, const std::string& id, nlohmann::json (*build)(AtlasBuilder&)) {
  const std::string folder = o.appDir + "/" + std::string(moravels::AssetNames::CINEMATICS_DIR);
  AtlasBuilder atlas(id, true);
  const nlohmann::json table = build(atlas);
  if (table.is_null()) return;  // not drawn yet
  makeDirs(folder + "/scenes");
  atlas.write(folder);
  std::ofstream out(folder + "/scenes/" + id + ".json");
  out << table.dump(1) << "\n";
  if (!out) throw std::runtime_error(folder + "/scenes/" + id + ".json: cannot be written");
}

}  // namespace

void buildCinematicsPart(const Options& o) {
  writeCutscene(o, "Pack0Level0", buildPack0Level0);
  writeCutscene(o, "Pack1Level0", buildPack1Level0);
  writeCutscene(o, "Pack2Level0", buildPack2Level0);
  writeCutscene(o, "Pack3Level4", buildPack3Level4);
}

}  // namespace assetgen
