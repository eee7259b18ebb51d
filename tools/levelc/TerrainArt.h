// The level's terrain painted as one place rather than a grid of bricks: each
// cell is drawn from its neighbours (tops, sides and undersides get their own
// edges, outer corners are rounded, inner ones filled), over a fill whose shade
// drifts across the whole level. Every cell's art stays inside its own box,
// but for grass blades at most TERRAIN_OVERHANG px above an open top, so a
// hole stamp that covers the freed cells and that margin leaves nothing behind.
#pragma once

#include "LevelSource.h"
#include "artkit/Canvas.h"

namespace levelc {

enum class TerrainKind { Back, Earth, Spikes };

constexpr int TERRAIN_OVERHANG = 2;

// Paints the cells of `kind` in the columns and rows [first, first + count) onto
// a canvas whose top-left is the top-left of the first cell; cells past the
// canvas are clipped, so a canvas a little larger than the range takes in the
// neighbours' first pixels. False when no cell of the kind lies in the range.
bool paintTerrain(const LevelSource& level, TerrainKind kind, int firstColumn, int firstRow, int columns, int rows,
                  artkit::Canvas& canvas);

// Decorations that never touch play (tufts, flowers, stones, roots; lanterns in
// the first pack), on rock surfaces with open sky above and no map object on them.
// `amount` is 0 (none) to 2 (normal). False when none lies in the range.
bool paintDecor(const LevelSource& level, int amount, int firstColumn, int firstRow, int columns, int rows,
                artkit::Canvas& canvas);

// Far layer: a day scene with depth for the level's pack; the game's night sky
// tints it and fades away as the time runs out.
void paintFarLayer(const LevelSource& level, artkit::Canvas& canvas);

// True for the levels of the first pack (the party), whose scenery differs.
bool isFirstPackLevel(const std::string& id);

}  // namespace levelc
