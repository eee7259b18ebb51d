// The cutscenes' art: one animation atlas per cutscene in cinematics/, and the
// scene table that says how its images move (cinematics/scenes/<id>.json).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "AtlasBuilder.h"
#include "Parts.h"

namespace assetgen {

// The art is drawn at this scale of the 800 x 450 authoring stage; the game
// reads the same constant.
inline constexpr double CINEMATIC_ASSETS_SCALE = 0.92;

using Draw = std::function<void(cairo_t*)>;

// A picture drawn in stage units onto a canvas of CINEMATIC_ASSETS_SCALE times
// its w x h, with its origin (where it turns and scales) at (originX, originY):
// the frame of `region`, cropped to what it covers, with its draw offset.
FrameEntry picture(AtlasBuilder& atlas, const std::string& region, double w, double h, double originX, double originY,
                   const Draw& draw, int length = 1);
// The one-frame sequence of such a picture.
void still(AtlasBuilder& atlas, const std::string& sequence, double w, double h, double originX, double originY,
           const Draw& draw);

// Each cutscene adds its sequences to the atlas named by its level id and
// returns its scene table.
nlohmann::json buildPack0Level0(AtlasBuilder& atlas);
nlohmann::json buildPack1Level0(AtlasBuilder& atlas);
nlohmann::json buildPack2Level0(AtlasBuilder& atlas);
nlohmann::json buildPack3Level4(AtlasBuilder& atlas);

}  // namespace assetgen
