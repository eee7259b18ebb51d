#include "Cinematics.h"

namespace assetgen {

nlohmann::json buildPack1Level0(AtlasBuilder&) { return nullptr; }

}  // namespace assetgen
