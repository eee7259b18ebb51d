// Terrain and sky drawing shared by the interface art and the level art:
// soft diggable earth with pebbles, hard rock, vines on scalable walls,
// spikes on killer cells and the night sky of the far layer.
#pragma once

#include "Canvas.h"

namespace artkit {

struct Box {
  double x, y, w, h;
};

void drawEarth(cairo_t* cr, Box b, uint64_t seed, bool grassTop = true);
void drawRock(cairo_t* cr, Box b, uint64_t seed);
void drawVines(cairo_t* cr, Box b, uint64_t seed);
void drawSpikes(cairo_t* cr, Box b, uint64_t seed);
void drawNightSky(cairo_t* cr, Box b, uint64_t seed, bool moon = true);
// Rolling hills silhouette with earth and rock, for backdrops.
void drawHills(cairo_t* cr, Box b, uint64_t seed, const Color& near, const Color& far);

}  // namespace artkit
