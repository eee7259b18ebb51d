#include "Cinematics.h"

namespace assetgen {

nlohmann::json buildPack2Level0(AtlasBuilder&) { return nullptr; }

}  // namespace assetgen
