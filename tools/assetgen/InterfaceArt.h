// The interface atlases and the spinner texture.
#pragma once

#include "AtlasBuilder.h"
#include "Parts.h"

namespace assetgen {

void buildInterfazAtlas(AtlasBuilder& atlas, const Options& o);
void buildScreensAtlas(AtlasBuilder& atlas, const Options& o);
void buildModifiersAtlas(AtlasBuilder& atlas);
artkit::Canvas drawWorking();

}  // namespace assetgen
