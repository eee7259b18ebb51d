#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "display/irregularTilemap/ByteArrayMatrix.h"
#include "display/irregularTilemap/TilePoint.h"

namespace moravels {

// The cell grid of the running level: one flag byte per cell, named solid overrides laid by entities,
// and permanent solid changes from holes that removeAllModifications undoes. Cells are signed: a cell left
// of column 0 or above row 0 lies outside the grid, it does not wrap.
class TilePointManager : public ByteArrayMatrix {
 public:
  static constexpr std::uint8_t SOLID = 1;
  static constexpr std::uint8_t KILLER = 2;
  static constexpr std::uint8_t DIGGABLE = 4;
  static constexpr std::uint8_t SCALABLE = 8;

  // Makes the single grid; the first level load calls it, later loads call changeSize.
  static TilePointManager& initialize(int columns, int rows);
  // The grid, or null before the first level.
  static TilePointManager* instance();
  // Drops the grid so that tests start clean.
  static void destroyInstance();

  TilePointManager(int columns, int rows) : ByteArrayMatrix(columns, rows) {}

  bool isVoid(int column, int row) const;
  bool isSolidWithoutModificators(int column, int row) const;
  bool isKiller(int column, int row) const;
  bool isSolid(int column, int row) const;
  // Only overrides of creatures' aids and traps ("_moravel", "trap") stop a pushable.
  bool isSolidForPushables(int column, int row) const;
  // The override named who does not count.
  bool isSolidForMe(int column, int row, std::string_view who) const;
  // A true override makes any cell scalable, even one outside the grid.
  bool isScalable(int column, int row) const;
  bool isDiggable(int column, int row, bool ignoreModifiers = false) const;

  // Writes cells inside the grid only.
  void setValues(int column, int row, bool solid, bool killer, bool diggable, bool scalable);
  void setIsSolid(int column, int row, bool value);
  void setIsKiller(int column, int row, bool value);
  void setIsDiggable(int column, int row, bool value);
  void setIsScalable(int column, int row, bool value);

  // Laying a name again replaces its value; lifting a name that is not there is ignored.
  void addSolidModification(int column, int row, const std::string& name, bool value);
  void removeSolidModification(int column, int row, const std::string& name);
  // The first change of a cell since removeAllModifications records its solid bit; only that bit changes.
  void addPermanentSolidModification(int column, int row, bool value);
  // Drops every override and writes every recorded solid bit back.
  void removeAllModifications();

  // Places the four probes across the standing surface around the target cell; they keep whether their
  // cell is void now. Any other standing leaves them untouched.
  void setExpected(int column, int row, std::string_view standing, std::span<TilePoint, 4> expected) const;

  // One-cell cursor for reading a level straight from its art.
  void setCurrentTile(int column, int row);
  bool currentIsSolidWithoutModificators() const { return (current_ & SOLID) != 0; }
  bool currentIsKiller() const { return (current_ & KILLER) != 0; }
  bool currentIsDiggable() const { return (current_ & DIGGABLE) != 0; }
  bool currentIsScalable() const { return (current_ & SCALABLE) != 0; }

 private:
  using Overrides = std::map<std::string, bool, std::less<>>;

  bool hasFlag(int column, int row, std::uint8_t flag) const;
  void setFlag(int column, int row, std::uint8_t flag, bool value);
  const Overrides* overridesAt(int column, int row) const;
  template <class Counts>
  bool resolveSolid(int column, int row, Counts counts) const;

  std::unordered_map<int, std::unordered_map<int, Overrides>> modifications_;
  // Cell -> its solid bit before the first permanent change.
  std::map<std::pair<int, int>, bool> permanentModifications_;
  std::uint8_t current_ = 0;
};

}  // namespace moravels
