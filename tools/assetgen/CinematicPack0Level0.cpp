#include "Cinematics.h"

namespace assetgen {

nlohmann::json buildPack0Level0(AtlasBuilder&) { return nullptr; }

}  // namespace assetgen
