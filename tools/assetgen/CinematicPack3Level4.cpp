#include "Cinematics.h"

namespace assetgen {

nlohmann::json buildPack3Level4(AtlasBuilder&) { return nullptr; }

}  // namespace assetgen
