/*
 * Passes each question about a cell to the current TilePointManager, along with the probe's own x
 * and y. isVoid is not consulted here, so for a cell outside the grid the answer is whatever the
 * manager gives.
 */
#include "display/irregularTilemap/TilePoint.h"

#include "display/irregularTilemap/TilePointManager.h"

namespace moravels {

namespace {
// With no grid yet every probe reads as an empty cell.
template <class Query>
bool ask(Query query) {
  const TilePointManager* grid = TilePointManager::instance();
  // The null test short-circuits, so query is never called without a grid.
  return grid != nullptr && query(*grid);
}
}  // namespace

bool TilePoint::isSolid() const {
  return ask([this](const TilePointManager& g) { return g.isSolid(x, y); });
}

bool TilePoint::isSolidForPushables() const {
  return ask([this](const TilePointManager& g) { return g.isSolidForPushables(x, y); });
}

bool TilePoint::isScalable() const {
  return ask([this](const TilePointManager& g) { return g.isScalable(x, y); });
}

bool TilePoint::isDiggable() const {
  return ask([this](const TilePointManager& g) { return g.isDiggable(x, y); });
}

bool TilePoint::isReallySolid() const {
  return ask([this](const TilePointManager& g) { return g.isSolidWithoutModificators(x, y); });
}

}  // namespace moravels
