/*
 * Checks the grid that tells which cells are solid, deadly, diggable or scalable. ByteArrayMatrix
 * keeps one byte per cell; TilePointManager puts flag bits in those bytes and lays named overrides
 * over them by coordinates; TilePoint is a probe that asks the current grid. A query combines a
 * cell's own bits with its overrides, so most tests set bits, add or lift overrides, and compare
 * the answers. The manager is a single shared instance, which the fixture creates before and
 * destroys after each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "display/irregularTilemap/ByteArrayMatrix.h"
#include "display/irregularTilemap/TilePoint.h"
#include "display/irregularTilemap/TilePointManager.h"

using moravels::ByteArrayMatrix;
using moravels::TilePoint;
using moravels::TilePointManager;

namespace {

// Gives the message of an out_of_range error so that tests can compare its text. Exceptions of
// other types pass through and fail the test.
std::string errorOf(const std::function<void()>& access) {
  try {
    access();
  } catch (const std::out_of_range& e) {
    return e.what();
  }
  return "no error";
}

// A fresh 4 x 3 grid for every test.
class Grid : public ::testing::Test {
 protected:
  void SetUp() override { grid = &TilePointManager::initialize(4, 3); }
  // Some tests have destroyed the instance already, so this call must also work when there is
  // none.
  void TearDown() override { TilePointManager::destroyInstance(); }
  TilePointManager* grid = nullptr;
};

}  // namespace

TEST(ByteArrayMatrix, CellsAreRowMajorBytes) {
  ByteArrayMatrix m(3, 2);
  EXPECT_EQ(m.length(), 6u);
  // In a matrix of 3 columns this is index 1 * 3 + 2 = 5, the last of the six bytes.
  m.setDataAt(2, 1, 0x1FF);  // only the low 8 bits are kept
  m.setDataAt(0, 1, 7);
  EXPECT_EQ(m.getDataAt(2, 1), 0xFF);
  EXPECT_EQ(m.getDataAt(0, 1), 7);
  EXPECT_EQ(m.getDataAt(2, 0), 0);
}

TEST(ByteArrayMatrix, AnIndexOutsideTheBufferIsAnError) {
  ByteArrayMatrix m(3, 2);
  // The check is made on the computed index: (0, 2) gives 2 * 3 + 0 = 6, one past the end, and
  // (-1, 0) gives -1.
  EXPECT_EQ(errorOf([&] { m.getDataAt(0, 2); }), "Invalid index: 6of 6 at ByteArrayMatrix::getDataAt");
  EXPECT_EQ(errorOf([&] { m.setDataAt(-1, 0, 1); }), "Invalid index: -1of 6 at ByteArrayMatrix::setDataAt");
  // Clearing drops the bytes but keeps the column count, so even index 0 is then out of range.
  // changeSize() brings back a buffer that reads zero.
  m.clear();
  EXPECT_EQ(m.columns(), 3);
  EXPECT_EQ(errorOf([&] { m.getDataAt(0, 0); }), "Invalid index: 0of 0 at ByteArrayMatrix::getDataAt");
  m.changeSize(1, 1);
  EXPECT_EQ(m.getDataAt(0, 0), 0);
}

TEST_F(Grid, InstanceIsTheInitializedGrid) {
  EXPECT_EQ(TilePointManager::instance(), grid);
  TilePointManager::destroyInstance();
  EXPECT_EQ(TilePointManager::instance(), nullptr);
}

TEST_F(Grid, CellsOutsideTheGridAreVoidAndHaveNoFlag) {
  // Every cell gets every flag, so a query that slipped into a neighbouring cell would answer
  // true.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) grid->setValues(c, r, true, true, true, true);
  // Column and row have to be checked separately. (-1, 1) and (4, 0) give the indexes 3 and 4,
  // both inside the 12 bytes, and would read the cells (3, 0) and (0, 1).
  const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {-1, 1}, {-5, -5}, {100, 2}};
  for (auto [c, r] : outside) {
    SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
    EXPECT_TRUE(grid->isVoid(c, r));
    EXPECT_FALSE(grid->isSolid(c, r));
    EXPECT_FALSE(grid->isSolidWithoutModificators(c, r));
    EXPECT_FALSE(grid->isSolidForPushables(c, r));
    EXPECT_FALSE(grid->isSolidForMe(c, r, "x"));
    EXPECT_FALSE(grid->isKiller(c, r));
    EXPECT_FALSE(grid->isScalable(c, r));
    EXPECT_FALSE(grid->isDiggable(c, r, true));
  }
  EXPECT_FALSE(grid->isVoid(0, 0));
  EXPECT_FALSE(grid->isVoid(3, 2));
}

TEST_F(Grid, EachBitAnswersItsOwnQuery) {
  // The flags of setValues() come in the order solid, killer, diggable, scalable. Four booleans in
  // a row are easy to swap, and these rows pin the order down.
  grid->setValues(0, 0, true, false, false, false);
  grid->setValues(1, 0, false, true, false, false);
  grid->setValues(2, 0, false, false, true, false);
  grid->setValues(3, 0, false, false, false, true);
  EXPECT_EQ(grid->getDataAt(0, 0), TilePointManager::SOLID);
  EXPECT_EQ(grid->getDataAt(1, 0), TilePointManager::KILLER);
  EXPECT_EQ(grid->getDataAt(2, 0), TilePointManager::DIGGABLE);
  EXPECT_EQ(grid->getDataAt(3, 0), TilePointManager::SCALABLE);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(grid->isSolid(c, 0), c == 0) << c;
    EXPECT_EQ(grid->isKiller(c, 0), c == 1) << c;
    EXPECT_EQ(grid->isDiggable(c, 0), c == 2) << c;
    EXPECT_EQ(grid->isScalable(c, 0), c == 3) << c;
  }
}

TEST_F(Grid, SingleBitChangesKeepTheOtherBits) {
  // Starts with killer and diggable set; each setter below may touch just its own bit.
  grid->setValues(1, 1, false, true, true, false);
  grid->setIsSolid(1, 1, true);
  grid->setIsScalable(1, 1, true);
  grid->setIsKiller(1, 1, false);
  EXPECT_EQ(grid->getDataAt(1, 1), TilePointManager::SOLID | TilePointManager::DIGGABLE | TilePointManager::SCALABLE);
  grid->setIsDiggable(1, 1, false);
  EXPECT_EQ(grid->getDataAt(1, 1), TilePointManager::SOLID | TilePointManager::SCALABLE);
}

TEST_F(Grid, ChangesOfCellsOutsideTheGridDoNotWrapIntoIt) {
  // (-1, 1) would be byte 3, the index of (3, 0).
  grid->setValues(-1, 1, true, true, true, true);
  grid->setIsSolid(-1, 1, true);
  grid->addPermanentSolidModification(-1, 1, true);
  grid->addSolidModification(-1, 1, "Brixo_moravel", true);
  EXPECT_EQ(grid->getDataAt(3, 0), 0);
  EXPECT_FALSE(grid->isSolid(3, 0));
  // The override does count out here, because overrides are kept by coordinates and not in the
  // bytes.
  EXPECT_TRUE(grid->isSolid(-1, 1));
}

TEST_F(Grid, AnOverrideOutsideTheGridStillCounts) {
  grid->addSolidModification(-1, -1, "Brixo_moravel", true);
  // Void and solid at the same time: void tells that the cell lies outside, solid comes from the
  // override. Scalable follows from the override too, while killer has no bit to read.
  EXPECT_TRUE(grid->isVoid(-1, -1));
  EXPECT_TRUE(grid->isSolid(-1, -1));
  EXPECT_TRUE(grid->isSolidForPushables(-1, -1));
  EXPECT_TRUE(grid->isScalable(-1, -1));
  EXPECT_FALSE(grid->isDiggable(-1, -1));
  EXPECT_FALSE(grid->isKiller(-1, -1));
}

TEST_F(Grid, WhichOverridesCountForWhom) {
  // cell 0: open; cell 1: solid rock
  grid->setValues(1, 0, true, false, false, false);
  struct Case {
    std::vector<std::string> names;
    int column;
    bool solid, forPushables, forYelba;
  };
  // For a pushable, a lone "entity_4" or "Pig_0" does not count, but "entity_7trap" and the
  // creatures do. For Yelba every override counts except her own. With "Yelba_moravel" and
  // "entity_2" together, the first stops the pushable and the second stops Yelba, so all three
  // answers are true.
  const Case cases[] = {
      {{}, 0, false, false, false},
      {{"entity_4"}, 0, true, false, true},
      {{"Pig_0"}, 0, true, false, true},
      {{"entity_4", "entity_7trap"}, 0, true, true, true},
      {{"Brixo_moravel"}, 0, true, true, true},
      {{"Yelba_moravel"}, 0, true, true, false},
      {{"Yelba_moravel", "entity_2"}, 0, true, true, true},
      {{"entity_4"}, 1, true, true, true},  // the rock itself still stops a pushable
      {{"Yelba_moravel"}, 1, true, true, true},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const auto& n : c.names) {
      grid->addSolidModification(c.column, 0, n, true);
      label += n + " ";
    }
    SCOPED_TRACE(label + "on column " + std::to_string(c.column));
    EXPECT_EQ(grid->isSolid(c.column, 0), c.solid);
    EXPECT_EQ(grid->isSolidForPushables(c.column, 0), c.forPushables);
    EXPECT_EQ(grid->isSolidForMe(c.column, 0, "Yelba_moravel"), c.forYelba);
    EXPECT_EQ(grid->isScalable(c.column, 0), !c.names.empty());  // any override makes a cell scalable
    // Without this the overrides of one case would pile up in the next. The rock in column 1
    // stays, as it was set with setValues().
    grid->removeAllModifications();
  }
}

TEST_F(Grid, AnOverrideLaidAndLiftedLeavesTheCellsOwnBits) {
  grid->setValues(2, 1, false, false, true, false);
  grid->addSolidModification(2, 1, "entity_1", true);
  grid->addSolidModification(2, 1, "entity_1", true);  // laid again: still one override
  // An override hides the diggable bit from the plain query; passing true as the last argument
  // asks for the cell's own bit.
  EXPECT_FALSE(grid->isDiggable(2, 1));
  EXPECT_TRUE(grid->isDiggable(2, 1, true));
  grid->removeSolidModification(2, 1, "entity_9");  // not there: ignored
  grid->removeSolidModification(5, 5, "entity_1");
  EXPECT_TRUE(grid->isSolid(2, 1));
  // One removal is enough although the override was laid twice, because the name is its key.
  grid->removeSolidModification(2, 1, "entity_1");
  EXPECT_FALSE(grid->isSolid(2, 1));
  EXPECT_FALSE(grid->isScalable(2, 1));
  EXPECT_TRUE(grid->isDiggable(2, 1));
}

TEST_F(Grid, AFalseOverrideGivesWayToATrueOne) {
  grid->setValues(0, 0, true, false, true, false);
  // A false override wins over the cell's own solid bit, and unlike a true one it leaves the cell
  // diggable and not scalable.
  grid->addSolidModification(0, 0, "a", false);
  EXPECT_FALSE(grid->isSolid(0, 0));
  EXPECT_FALSE(grid->isScalable(0, 0));
  EXPECT_TRUE(grid->isDiggable(0, 0));
  // One true override is enough to make the cell solid, whatever the others say.
  grid->addSolidModification(0, 0, "b", true);
  EXPECT_TRUE(grid->isSolid(0, 0));
  grid->addSolidModification(0, 0, "b", false);  // replaces its value
  EXPECT_FALSE(grid->isSolid(0, 0));
}

TEST_F(Grid, PermanentChangesAreUndoneToTheFirstRecordedBit) {
  grid->setValues(0, 2, true, true, true, true);
  grid->setValues(1, 2, false, false, true, false);
  // The first change records that the cell was solid. The second finds the bit already cleared,
  // and recording that would make the undo leave a hole.
  grid->addPermanentSolidModification(0, 2, false);
  grid->addPermanentSolidModification(0, 2, false);  // a second hole keeps the first record
  grid->addPermanentSolidModification(1, 2, false);
  grid->addSolidModification(1, 2, "entity_3", true);
  // A dug cell keeps its other bits, diggable included.
  EXPECT_EQ(grid->getDataAt(0, 2), TilePointManager::KILLER | TilePointManager::DIGGABLE | TilePointManager::SCALABLE);

  grid->removeAllModifications();
  EXPECT_TRUE(grid->isSolid(0, 2));
  // All four bits are back: the undo restores solid, and the others were not changed.
  EXPECT_EQ(grid->getDataAt(0, 2), 0x0F);
  EXPECT_FALSE(grid->isSolid(1, 2));  // it was open before, and its override is gone

  // The records were forgotten: a change now records the restored bit afresh.
  grid->addPermanentSolidModification(0, 2, false);
  // A plain bit change makes no record, so the undo below goes back to the solid state recorded
  // one line above.
  grid->setIsSolid(0, 2, false);
  grid->removeAllModifications();
  EXPECT_TRUE(grid->isSolid(0, 2));
}

TEST_F(Grid, AResizedGridReadsEmptyAndKeepsItsOverrides) {
  grid->setValues(0, 0, true, true, true, true);
  // Cell (5, 5) lies outside the 4 x 3 grid now and inside after the resize. Its bits then read 0,
  // yet it is solid through this override alone.
  grid->addSolidModification(5, 5, "Brixo_moravel", true);
  grid->changeSize(6, 6);
  EXPECT_EQ(grid->columns(), 6);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) ASSERT_EQ(grid->getDataAt(c, r), 0) << c << "," << r;
  EXPECT_TRUE(grid->isSolid(5, 5));
}

TEST_F(Grid, AnEmptiedBufferFailsInsideAndAnswersOutside) {
  grid->clear();
  // Cell (1, 1) is index 1 * 4 + 1 = 5. Inside cells reach the empty buffer and fail, while cells
  // outside are answered before any byte is read.
  EXPECT_EQ(errorOf([&] { grid->isSolid(1, 1); }), "Invalid index: 5of 0 at ByteArrayMatrix::getDataAt");
  EXPECT_TRUE(grid->isVoid(-1, 0));
  EXPECT_FALSE(grid->isKiller(4, 0));
  grid->removeAllModifications();  // nothing recorded: no cell touched
}

TEST_F(Grid, TheCursorReadsOneCell) {
  grid->setValues(2, 2, false, true, false, true);
  grid->setCurrentTile(2, 2);
  grid->setCurrentTile(-1, 0);  // outside: the cursor keeps its cell
  EXPECT_FALSE(grid->currentIsSolidWithoutModificators());
  EXPECT_TRUE(grid->currentIsKiller());
  EXPECT_FALSE(grid->currentIsDiggable());
  EXPECT_TRUE(grid->currentIsScalable());
}

TEST_F(Grid, ProbesReadTheGridLive) {
  grid->setValues(1, 1, true, false, true, false);
  // The probe holds its coordinates and asks the grid at each call, so the changes below show
  // without placing it again.
  TilePoint probe(1, 1);
  EXPECT_TRUE(probe.isSolid());
  EXPECT_TRUE(probe.isReallySolid());
  EXPECT_TRUE(probe.isDiggable());
  EXPECT_FALSE(probe.isScalable());
  grid->addSolidModification(1, 1, "entity_2", true);
  EXPECT_FALSE(probe.isDiggable());
  EXPECT_TRUE(probe.isScalable());
  EXPECT_TRUE(probe.isSolidForPushables());  // the rock, not the pushable
  // Digs the rock away. The cell is still solid through "entity_2", but that override does not
  // stop pushables, so the last answer turns false.
  grid->addPermanentSolidModification(1, 1, false);
  EXPECT_FALSE(probe.isReallySolid());
  EXPECT_TRUE(probe.isSolid());
  EXPECT_FALSE(probe.isSolidForPushables());

  TilePointManager::destroyInstance();
  // The probe looks up the instance each time instead of keeping a pointer, so it outlives the
  // grid.
  EXPECT_FALSE(probe.isSolid());  // no grid: an empty cell
  EXPECT_FALSE(probe.isReallySolid());
}

TEST_F(Grid, SetExpectedPlacesProbesAcrossTheStandingSurface) {
  struct Case {
    const char* standing;
    std::array<std::pair<int, int>, 4> cells;
  };
  // The order is the same for each surface: two cells into it, one cell into it, the given cell,
  // and one cell away from it. From (1, 1) on the floor that is y = 3, 2, 1, 0; on the roof the
  // signs turn round, and the walls do the same along x.
  const Case cases[] = {
      {"floor", {{{1, 3}, {1, 2}, {1, 1}, {1, 0}}}},
      {"roof", {{{1, -1}, {1, 0}, {1, 1}, {1, 2}}}},
      {"leftwall", {{{-1, 1}, {0, 1}, {1, 1}, {2, 1}}}},
      {"rightwall", {{{3, 1}, {2, 1}, {1, 1}, {0, 1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standing);
    std::array<TilePoint, 4> probes;
    grid->setExpected(1, 1, c.standing, probes);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(probes[i].x, c.cells[i].first) << i;
      EXPECT_EQ(probes[i].y, c.cells[i].second) << i;
      // isVoid is a stored field of the probe and has to match what the grid answers at the moment
      // of placing.
      EXPECT_EQ(probes[i].isVoid, grid->isVoid(c.cells[i].first, c.cells[i].second)) << i;
    }
  }
}

TEST_F(Grid, SetExpectedKeepsVoidAsItWasAndIgnoresOtherSurfaces) {
  std::array<TilePoint, 4> probes{TilePoint(9, 9), TilePoint(9, 9), TilePoint(9, 9), TilePoint(9, 9)};
  // Surface names are matched exactly, capitals included, so "Floor" moves no probe and all of
  // them stay at (9, 9).
  grid->setExpected(0, 0, "Floor", probes);
  grid->setExpected(0, 0, "", probes);
  EXPECT_EQ(probes[2].x, 9);
  // Column 9 lies outside the grid, but making a probe does not ask the grid; the field is filled
  // in by setExpected().
  EXPECT_FALSE(probes[0].isVoid);

  grid->setExpected(0, 2, "floor", probes);
  EXPECT_TRUE(probes[0].isVoid);   // (0, 4)
  EXPECT_TRUE(probes[1].isVoid);   // (0, 3)
  EXPECT_FALSE(probes[2].isVoid);  // (0, 2)
  // With six rows (0, 4) is inside the grid, yet the probe keeps its old answer until it is placed
  // again.
  grid->changeSize(4, 6);
  EXPECT_TRUE(probes[0].isVoid);  // stored when placed
}
