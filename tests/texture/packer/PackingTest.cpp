// Shelf packer: placements, tie-breaks, growth and refusal.
#include <gtest/gtest.h>

#include <random>

#include "utils/Packing.h"

using moravels::Packing;
using moravels::PackingPoint;
using moravels::RectangleExtended;
using moravels::RectangleRow;

namespace {

// The slot and column lists are compared besides the rows themselves, so a change confined to
// those lists is noticed too.
bool sameRows(const std::vector<RectangleRow>& a, const std::vector<RectangleRow>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i]) || a[i].remaining() != b[i].remaining() || a[i].empty() != b[i].empty()) return false;
  }
  return true;
}

}  // namespace

namespace moravels {
// The test library finds this printer by argument-dependent lookup, so it has to stand in the
// namespace of PackingPoint.
void PrintTo(const PackingPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace moravels

// The page starts at 64 x 64. The first piece opens a row 20 high, and base is what is left of the
// page below it. A piece as high as its row leaves a zero-height column in empty, while a lower
// one leaves a usable slot in remaining.
TEST(Packing, FirstPiecesOpenARowAndFillItsSlots) {
  Packing p;
  EXPECT_EQ(p.getPoint(30, 20), (PackingPoint{0, 0}));
  ASSERT_EQ(p.rows().size(), 1u);
  EXPECT_EQ(p.base(), RectangleExtended(0, 20, 64, 44));
  ASSERT_EQ(p.rows()[0].empty().size(), 1u);
  EXPECT_EQ(p.rows()[0].empty()[0], RectangleExtended(0, 20, 30, 0));
  EXPECT_TRUE(p.newRow);

  EXPECT_EQ(p.getPoint(20, 10), (PackingPoint{30, 0}));
  ASSERT_EQ(p.rows()[0].remaining().size(), 1u);
  EXPECT_EQ(p.rows()[0].remaining()[0], RectangleExtended(30, 10, 20, 10));

  // The slot is exactly 10 high, so nothing is left below the piece and only the 5 wide part to
  // its right remains.
  EXPECT_EQ(p.getPoint(15, 10), (PackingPoint{30, 10}));
  ASSERT_EQ(p.rows()[0].remaining().size(), 1u);
  EXPECT_EQ(p.rows()[0].remaining()[0], RectangleExtended(45, 10, 5, 10));
  EXPECT_FALSE(p.isResized);
}

TEST(Packing, AdjacentFullHeightPiecesShareOneColumn) {
  Packing p;
  p.getPoint(10, 20);
  // The second column begins where the first ends, at x 10, so the two are merged: 10 + 12 = 22.
  p.getPoint(12, 20);
  ASSERT_EQ(p.rows()[0].empty().size(), 1u);
  EXPECT_EQ(p.rows()[0].empty()[0], RectangleExtended(0, 20, 22, 0));
}

TEST(Packing, SlotSplitPutsTheLowerPartFirst) {
  RectangleRow row(0, 0, 100, 40);
  row.tryToAdd(30, 10);  // slot (0, 10, 30, 30)
  // A 10 x 5 piece splits the slot in two: the part below it is only as wide as the piece, and the
  // part to its right keeps the full slot height. The order of the two matters because the earlier
  // slot wins when areas are equal.
  EXPECT_EQ(row.addToRemaining(10, 5, 0).x, 0);
  ASSERT_EQ(row.remaining().size(), 2u);
  EXPECT_EQ(row.remaining()[0], RectangleExtended(0, 15, 10, 25));
  EXPECT_EQ(row.remaining()[1], RectangleExtended(10, 10, 20, 30));
}

// A lower score is better and -1 means no fit. Exactly one matching side scores 1; both or neither
// score 2.
TEST(Packing, TailScores) {
  struct Case {
    double tailW, rowH, w, h;
    int score;
  } cases[] = {
      {40, 30, 41, 10, -1}, {40, 30, 10, 31, -1},  // too narrow, too low
      {40, 30, 40, 20, 1},  {40, 30, 20, 30, 1},   // one side matches
      {40, 30, 40, 30, 2},                         // an exact fit is no better
      {40, 30, 20, 20, 2},
  };
  for (const auto& c : cases) {
    RectangleRow row(0, 0, c.tailW, c.rowH);
    EXPECT_EQ(row.itFits(c.w, c.h), c.score) << c.w << "x" << c.h;
  }
}

TEST(Packing, SmallestFittingSlotWinsAndEarlierOnEqualArea) {
  RectangleRow row(0, 0, 0, 0);
  row.setRemainigRectangles({{0, 0, 5, 5}, {10, 0, 20, 10}, {40, 0, 10, 20}, {60, 0, 12, 12}});
  EXPECT_EQ(row.fitsInRemainingSpaces(8, 8), 3);  // areas 200, 200, 144: the 12 x 12 one
  // For 8 x 13 only the slot 20 high is tall enough, and for 13 x 8 only the one 20 wide is wide
  // enough, so area plays no part in these two.
  EXPECT_EQ(row.fitsInRemainingSpaces(8, 13), 2);
  EXPECT_EQ(row.fitsInRemainingSpaces(13, 8), 1);
  row.setRemainigRectangles({{0, 0, 20, 10}, {40, 0, 10, 20}});
  EXPECT_EQ(row.fitsInRemainingSpaces(8, 8), 0);
  EXPECT_EQ(row.fitsInRemainingSpaces(30, 1), -1);
}

TEST(Packing, RowChoice) {
  struct Row {
    double x, y, w, h;
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;
    double w, h;
    PackingPoint expected;
  } cases[] = {
      {"two rows scoring 2: the earlier", {{0, 0, 100, 50}, {0, 50, 100, 50}}, 40, 30, {0, 0}},
      {"exact fit scores 2 like a loose one", {{0, 0, 100, 50}, {0, 50, 40, 30}}, 40, 30, {0, 0}},
      {"a score of 1 beats both", {{0, 0, 100, 50}, {0, 50, 100, 50}, {0, 100, 40, 60}}, 40, 30, {0, 100}},
      {"too small tails are skipped", {{0, 0, 30, 50}, {5, 50, 100, 20}, {7, 70, 50, 30}}, 40, 30, {7, 70}},
  };
  for (const auto& c : cases) {
    Packing p;
    // The page is made larger than the pieces need, so the choice among the pushed rows is tested
    // without any growth.
    p.reset(256, 256);
    for (const auto& r : c.rows) p.pushNewRow(r.x, r.y, r.w, r.h);
    EXPECT_EQ(p.getPoint(c.w, c.h), c.expected) << c.what;
  }
}

TEST(Packing, AFittingSlotBeatsAnEarlierExactTail) {
  Packing p;
  p.reset(256, 256);
  p.pushNewRow(0, 0, 40, 30);  // exact tail
  p.pushNewRow(0, 30, 100, 50);
  p.getPoint(60, 20);  // into row 1's tail, leaving the slot (0, 50, 60, 30)
  // Slots of all rows are searched before any tail. The 40 x 30 piece therefore goes into the 60 x
  // 30 slot of row 1, although it would fill the tail of row 0 exactly.
  EXPECT_EQ(p.getPoint(40, 30), (PackingPoint{0, 50}));
}

namespace {
// The using declaration makes resizeProportional callable from the test, so growth can be stepped
// without placing pieces.
struct ExposedPacking : Packing {
  using Packing::resizeProportional;
};
}  // namespace

// A square page doubles its width and a page wider than high doubles its height, from 64 x 64 up
// to 2048 x 2048. With no rows placed, base covers the whole page after each step. At the limit
// the call returns false.
TEST(Packing, GrowthDoublesTheWidthFirstUpToTheLimit) {
  ExposedPacking p;
  const double sizes[][2] = {{128, 64},  {128, 128},  {256, 128},   {256, 256},   {512, 256},
                             {512, 512}, {1024, 512}, {1024, 1024}, {2048, 1024}, {2048, 2048}};
  for (const auto& s : sizes) {
    ASSERT_TRUE(p.resizeProportional(0, 0));
    EXPECT_EQ(p.textureWidth(), s[0]);
    EXPECT_EQ(p.textureHeight(), s[1]);
    EXPECT_EQ(p.base().width, s[0]);
    EXPECT_EQ(p.base().height, s[1]);
  }
  EXPECT_FALSE(p.resizeProportional(0, 0));
}

TEST(Packing, WidePiecesGrowThePageAndKeepWhatIsPlaced) {
  Packing p;
  p.getPoint(10, 10);
  // The row's tail widens with the page, so the piece still joins the first row.
  EXPECT_EQ(p.getPoint(100, 10), (PackingPoint{10, 0}));
  EXPECT_EQ(p.textureWidth(), 128);
  EXPECT_EQ(p.textureHeight(), 64);
  EXPECT_TRUE(p.isResized);
  // Growing to 128 widens the tail from 54 to 118, and the 100 wide piece leaves 18.
  EXPECT_EQ(p.rows()[0].width, 18);

  p.isResized = false;
  // Wider than high: the height doubles first, then the width.
  EXPECT_EQ(p.getPoint(200, 10), (PackingPoint{0, 10}));
  EXPECT_EQ(p.textureWidth(), 256);
  EXPECT_EQ(p.textureHeight(), 128);
  // The second growth adds 128 to the first row's tail, making it 146. That was still too narrow
  // for 200, but takes this piece at x 110.
  EXPECT_EQ(p.getPoint(10, 10), (PackingPoint{110, 0}));
}

TEST(Packing, APieceBeyondTheLimitIsRefusedAfterGrowing) {
  Packing p;
  // The packer grows step by step until the limit stops it and does not shrink back after the
  // refusal. A caller that wants to keep a small page has to check the size before asking.
  EXPECT_EQ(p.getPoint(3000, 10), std::nullopt);
  EXPECT_TRUE(p.isResized);
  EXPECT_EQ(p.textureWidth(), 2048);
  EXPECT_EQ(p.textureHeight(), 2048);
  EXPECT_TRUE(p.rows().empty());
}

TEST(Packing, AFullPageRefusesAndStaysAsItWas) {
  Packing p;
  // Eight by eight pieces of 256 fill a page of 2048 x 2048 exactly.
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(p.getPoint(256, 256)) << i;
  ASSERT_EQ(p.textureWidth(), 2048);
  ASSERT_EQ(p.textureHeight(), 2048);
  Packing before = p.clone();
  // Cleared because filling the page has set it; otherwise the check below could not tell whether
  // the refused call resized anything.
  p.isResized = false;
  EXPECT_EQ(p.getPoint(10, 10), std::nullopt);
  EXPECT_FALSE(p.isResized);
  EXPECT_TRUE(sameRows(p.rows(), before.rows()));
  EXPECT_EQ(p.base(), before.base());
}

TEST(Packing, CloneIsIndependent) {
  Packing p;
  p.getPoint(100, 20);
  ASSERT_EQ(p.textureWidth(), 128);
  Packing copy = p.clone();
  EXPECT_EQ(copy.textureWidth(), 128);
  EXPECT_EQ(copy.textureHeight(), 64);
  // The first piece leaves a slot in the copy's first row, and the second is higher than that row
  // and opens another. If the copy shared its rows or base with the original, one of the checks
  // below would fail.
  copy.getPoint(10, 5);
  copy.getPoint(10, 30);
  EXPECT_EQ(p.rows().size(), 1u);
  EXPECT_TRUE(p.rows()[0].remaining().empty());
  EXPECT_EQ(p.base(), RectangleExtended(0, 20, 128, 44));
}

TEST(Packing, MakingARowTallerFreesTheSpaceBelowIt) {
  RectangleRow row(0, 0, 100, 20);
  row.tryToAdd(30, 20);  // full height: a column
  row.tryToAdd(10, 15);  // a slot (30, 15, 10, 5)
  row.updateHeight(10);  // lower: nothing
  EXPECT_EQ(row.height, 20);
  ASSERT_EQ(row.empty().size(), 1u);

  // Six more units of height stretch the slot from 5 to 11 and turn the zero-height column into a
  // slot of 30 x 6, added after the existing one. Its area must be set as well, since slots are
  // chosen by area.
  row.updateHeight(26);
  EXPECT_EQ(row.height, 26);
  EXPECT_TRUE(row.empty().empty());
  ASSERT_EQ(row.remaining().size(), 2u);
  EXPECT_EQ(row.remaining()[0], RectangleExtended(30, 15, 10, 11));
  EXPECT_EQ(row.remaining()[1], RectangleExtended(0, 20, 30, 6));
  EXPECT_EQ(row.remaining()[1].area, 180);
}

TEST(Packing, ResizeLastRowAndResize) {
  Packing p;
  p.resizeLastRow(30);  // no rows: nothing
  EXPECT_EQ(p.base(), RectangleExtended(0, 0, 64, 64));
  p.getPoint(20, 10);
  // Base gives up what the last row gains: it starts at 14 instead of 10 and keeps 50 of the 64.
  p.resizeLastRow(14);
  EXPECT_EQ(p.rows()[0].height, 14);
  EXPECT_EQ(p.base(), RectangleExtended(0, 14, 64, 50));

  p.resize(256, 128);
  EXPECT_EQ(p.textureWidth(), 256);
  EXPECT_EQ(p.textureHeight(), 128);
  // The row's tail runs to the new page edge, 256 less the 20 already used.
  EXPECT_EQ(p.rows()[0].width, 236);
  EXPECT_EQ(p.base(), RectangleExtended(0, 14, 256, 114));
}

// Whatever is asked, no two places overlap and every place lies on the page,
// also with cells handed back at the front of the row list.
TEST(Packing, RandomPiecesNeverOverlap) {
  // The engine's numbers are fixed by the seed, but the distribution may turn them into different
  // sides under another standard library. The checks therefore rest on no particular placement.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> side(1, 120);
  Packing p;
  std::vector<RectangleExtended> placed;
  for (int i = 0; i < 600; ++i) {
    double w = side(rng), h = side(rng);
    auto pt = p.getPoint(w, h);
    if (!pt) break;
    RectangleExtended r(pt->x, pt->y, w, h);
    if (i == 40 || i == 90) {
      // Hand a placed cell back, as a growable page does when a picture outgrows it.
      p.unshiftNewRow(r.x, r.y, r.width, r.height);
      // The returned cell is not recorded, because later pieces may take its place and would
      // otherwise count as overlapping.
      continue;
    }
    placed.push_back(r);
  }
  // Guards against a packer that refuses early, which would leave the pair check with little to
  // compare.
  ASSERT_GT(placed.size(), 100u);
  for (size_t i = 0; i < placed.size(); ++i) {
    const auto& a = placed[i];
    EXPECT_LE(a.right(), p.textureWidth());
    EXPECT_LE(a.bottom(), p.textureHeight());
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const auto& b = placed[j];
      // The comparisons are strict, so pieces that merely share an edge do not overlap.
      bool overlap = a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
      ASSERT_FALSE(overlap) << i << " and " << j;
    }
  }
}
