/*
 * Answers what each cell of the level grid is by combining a byte of flag bits with named
 * overrides kept apart from it in a sparse map. Solid queries that respect overrides go through
 * resolveSolid, which tries the overrides first and falls back to the byte; the scalable and
 * diggable queries weigh them in their own way, and the killer query reads the byte alone.
 * Permanent changes instead rewrite the solid bit and remember the earlier one, so that
 * removeAllModifications can bring it back.
 */
#include "display/irregularTilemap/TilePointManager.h"

#include <memory>

namespace moravels {

namespace {
std::unique_ptr<TilePointManager>& grid() {
  static std::unique_ptr<TilePointManager> theGrid;
  return theGrid;
}

bool countsForPushables(std::string_view name) {
  return name.find("_moravel") != std::string_view::npos || name.find("trap") != std::string_view::npos;
}
}  // namespace

TilePointManager& TilePointManager::initialize(int columns, int rows) {
  // Assigning here destroys an earlier grid, so pointers and references obtained before a second
  // call must not be used afterwards.
  grid() = std::make_unique<TilePointManager>(columns, rows);
  return *grid();
}

TilePointManager* TilePointManager::instance() { return grid().get(); }

void TilePointManager::destroyInstance() { grid().reset(); }

bool TilePointManager::isVoid(int column, int row) const {
  return column < 0 || row < 0 || column >= columns() || row >= rows();
}

bool TilePointManager::hasFlag(int column, int row, std::uint8_t flag) const {
  // The bounds test comes first so that getDataAt is not asked for a cell outside the grid; there
  // each flag reads as clear.
  return !isVoid(column, row) && (getDataAt(column, row) & flag) != 0;
}

void TilePointManager::setFlag(int column, int row, std::uint8_t flag, bool value) {
  if (isVoid(column, row)) return;
  const std::uint8_t byte = getDataAt(column, row);
  // Only the given bit changes: a byte of 5 (solid, diggable) becomes 4 when SOLID is cleared and
  // 7 when KILLER is set.
  setDataAt(column, row, value ? (byte | flag) : (byte & ~flag));
}

const TilePointManager::Overrides* TilePointManager::overridesAt(int column, int row) const {
  auto c = modifications_.find(column);
  if (c == modifications_.end()) return nullptr;
  auto r = c->second.find(row);
  if (r == c->second.end() || r->second.empty()) return nullptr;
  return &r->second;
}

// The game lays only true overrides; should values ever differ, a true one wins.
template <class Counts>
bool TilePointManager::resolveSolid(int column, int row, Counts counts) const {
  // The flag taken tells "a counted override says false" from "no override counted". A solid cell
  // with one counted false override is reported as not solid, whereas if the filter skips them
  // all, the cell's own bit decides.
  if (const Overrides* overrides = overridesAt(column, row)) {
    bool taken = false;
    bool value = false;
    for (const auto& [name, solid] : *overrides) {
      if (!counts(name)) continue;
      taken = true;
      value = value || solid;
    }
    if (taken) return value;
  }
  return isSolidWithoutModificators(column, row);
}

bool TilePointManager::isSolidWithoutModificators(int column, int row) const { return hasFlag(column, row, SOLID); }

bool TilePointManager::isKiller(int column, int row) const { return hasFlag(column, row, KILLER); }

bool TilePointManager::isSolid(int column, int row) const {
  return resolveSolid(column, row, [](std::string_view) { return true; });
}

bool TilePointManager::isSolidForPushables(int column, int row) const {
  return resolveSolid(column, row, countsForPushables);
}

bool TilePointManager::isSolidForMe(int column, int row, std::string_view who) const {
  return resolveSolid(column, row, [who](std::string_view name) { return name != who; });
}

bool TilePointManager::isScalable(int column, int row) const {
  if (const Overrides* overrides = overridesAt(column, row)) {
    for (const auto& entry : *overrides) {
      // False overrides are passed over here, so they cannot take away the cell's own scalable
      // flag.
      if (entry.second) return true;
    }
  }
  return hasFlag(column, row, SCALABLE);
}

bool TilePointManager::isDiggable(int column, int row, bool ignoreModifiers) const {
  // The cell's own flag is required in either mode; a true override can only forbid digging, not
  // allow it.
  if (!hasFlag(column, row, DIGGABLE)) return false;
  if (ignoreModifiers) return true;
  if (const Overrides* overrides = overridesAt(column, row)) {
    for (const auto& entry : *overrides) {
      if (entry.second) return false;
    }
  }
  return true;
}

void TilePointManager::setValues(int column, int row, bool solid, bool killer, bool diggable, bool scalable) {
  if (isVoid(column, row)) return;
  // Replaces the whole byte, so flags passed as false are cleared: solid and diggable alone give 1
  // | 4 = 5.
  setDataAt(column, row,
            (solid ? SOLID : 0) | (killer ? KILLER : 0) | (diggable ? DIGGABLE : 0) | (scalable ? SCALABLE : 0));
}

void TilePointManager::setIsSolid(int column, int row, bool value) { setFlag(column, row, SOLID, value); }
void TilePointManager::setIsKiller(int column, int row, bool value) { setFlag(column, row, KILLER, value); }
void TilePointManager::setIsDiggable(int column, int row, bool value) { setFlag(column, row, DIGGABLE, value); }
void TilePointManager::setIsScalable(int column, int row, bool value) { setFlag(column, row, SCALABLE, value); }

void TilePointManager::addSolidModification(int column, int row, const std::string& name, bool value) {
  // There is no bounds check, so an override may lie at column -1, say, and resolveSolid will
  // still find it.
  modifications_[column][row][name] = value;
}

void TilePointManager::removeSolidModification(int column, int row, const std::string& name) {
  auto c = modifications_.find(column);
  if (c == modifications_.end()) return;
  auto r = c->second.find(row);
  if (r == c->second.end()) return;
  r->second.erase(name);
  // Emptied maps are pruned from the inside out; the row entry must go before the column's map can
  // be seen as empty.
  if (r->second.empty()) c->second.erase(r);
  if (c->second.empty()) modifications_.erase(c);
}

void TilePointManager::addPermanentSolidModification(int column, int row, bool value) {
  if (isVoid(column, row)) return;
  // try_emplace keeps an existing record, and it must run before the bit is written. A solid cell
  // changed to false, then true, then false is still recorded as solid.
  permanentModifications_.try_emplace({column, row}, isSolidWithoutModificators(column, row));
  setIsSolid(column, row, value);
}

void TilePointManager::removeAllModifications() {
  modifications_.clear();
  // Restoring has to come before the records are cleared; killer, diggable and scalable bits
  // changed in the meantime stay as they are.
  for (const auto& [cell, solid] : permanentModifications_) setIsSolid(cell.first, cell.second, solid);
  permanentModifications_.clear();
}

void TilePointManager::setExpected(int column, int row, std::string_view standing,
                                   std::span<TilePoint, 4> expected) const {
  // Step from the target towards the surface the entity stands on.
  int dc = 0;
  int dr = 0;
  if (standing == "floor") {
    dr = 1;
  } else if (standing == "roof") {
    dr = -1;
  } else if (standing == "leftwall") {
    dc = -1;
  } else if (standing == "rightwall") {
    dc = 1;
  } else {
    return;
  }
  for (int i = 0; i < 4; ++i) {
    // On the "floor", a target at column 5, row 3 gives probes at rows 5, 4, 3 and 2 of column 5.
    const int steps = 2 - i;  // 2, 1, 0, -1
    TilePoint& probe = expected[static_cast<std::size_t>(i)];
    probe.x = column + dc * steps;
    probe.y = row + dr * steps;
    probe.isVoid = isVoid(probe.x, probe.y);
  }
}

void TilePointManager::setCurrentTile(int column, int row) {
  // A cell outside the grid leaves the cursor on the byte it last read.
  if (!isVoid(column, row)) current_ = getDataAt(column, row);
}

}  // namespace moravels
