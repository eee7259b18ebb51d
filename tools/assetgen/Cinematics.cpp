/*
 * Draws each cutscene into an atlas of its own and writes it beside the scene table that the
 * cutscene's builder returns. Builders add their images through still and picture, which turn a
 * drawing in stage units into a cropped frame with an offset from its origin. The builder runs
 * first, because its frames must be in the atlas before that is written; when it returns a null
 * table, writeCutscene stops before it writes anything.
 */
#include "Cinematics.h"

#include <cmath>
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

FrameEntry picture(AtlasBuilder& atlas, const std::string& region, double w, double h, double originX, double originY,
                   const Draw& draw, int length) {
  constexpr double S = CINEMATIC_ASSETS_SCALE;
  // Rounding up keeps the last partly covered pixel: a width of 101 scales to 92.92 and gets 93
  // pixels.
  artkit::Canvas c(static_cast<int>(std::ceil(w * S)), static_cast<int>(std::ceil(h * S)));
  cairo_t* cr = c.cr();
  cairo_scale(cr, S, S);
  cairo_translate(cr, originX, originY);
  draw(cr);
  int bx = 0, by = 0, bw = 1, bh = 1;
  if (!c.opaqueBounds(bx, by, bw, bh)) bx = by = 0;
  std::string name = atlas.addFrame(region, c.crop(bx, by, bw, bh));
  const int ox = static_cast<int>(std::lround(originX * S)), oy = static_cast<int>(std::lround(originY * S));
  // The offset is the crop's corner measured from the origin in scaled pixels: originX 50 gives ox
  // 46, so a crop starting at bx 10 is drawn at -36.
  return {name, length, bx - ox, by - oy};
}

void still(AtlasBuilder& atlas, const std::string& sequence, double w, double h, double originX, double originY,
           const Draw& draw) {
  atlas.addSequence(sequence, {picture(atlas, sequence + "_0000", w, h, originX, originY, draw)});
}

void buildCinematicsPart(const Options& o) {
  writeCutscene(o, "Pack0Level0", buildPack0Level0);
  writeCutscene(o, "Pack1Level0", buildPack1Level0);
  writeCutscene(o, "Pack2Level0", buildPack2Level0);
  writeCutscene(o, "Pack3Level4", buildPack3Level4);
}

}  // namespace assetgen
