// Where the level map puts its tiles and footprints.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "packsInfo/PackInfo.h"
#include "packsInfo/PacksInfo.h"
#include "screens/LevelsScreen.h"

using namespace moravels;

namespace {

TEST(MapCells, OpeningCutsceneFifteenLevelsAndClosingCutscene) {
  const auto& pack0 = *PacksInfo::packs().front();
  // One opening cutscene, fifteen levels and one closing cutscene, so index 0 and index 16 are not
  // levels and level n sits at index n.
  ASSERT_EQ(pack0.levelsInfo.size(), 17u);
  const auto cells = LevelsScreen::cellsFor(pack0);
  EXPECT_EQ(cells.front().column, 0);
  EXPECT_EQ(cells.front().row, 1);
  for (int level = 1; level <= 15; ++level) {
    // Levels fill columns of three from the top, after the cutscene's column 0. Level 5 lands in
    // column 1 + 4 / 3 = 2, row 1.
    EXPECT_EQ(cells[std::size_t(level)].column, 1 + (level - 1) / 3) << level;
    EXPECT_EQ(cells[std::size_t(level)].row, (level - 1) % 3) << level;
  }
  EXPECT_EQ(cells.back().column, 6);
  EXPECT_EQ(cells.back().row, 1);
}

TEST(MapCells, ACutsceneBetweenLevelsStartsANewColumnAfterIt) {
  PackInfo pack(0, "Test",
                {std::make_shared<LevelInfo>("A", 0), std::make_shared<LevelInfo>("B", 1, 60, true),
                 std::make_shared<LevelInfo>("C", 2), std::make_shared<LevelInfo>("D", 3)});
  const auto cells = LevelsScreen::cellsFor(pack);
  // B, the cutscene, takes column 1 alone in the middle row, so C opens column 2 at the top
  // although column 0 holds just A.
  const std::pair<int, int> expected[] = {{0, 0}, {1, 1}, {2, 0}, {2, 1}};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].column, expected[i].first) << i;
    EXPECT_EQ(cells[i].row, expected[i].second) << i;
  }
  pack.updateConsecutive();
  EXPECT_EQ(pack.levelsInfo[1]->consecutive, 1u);
  EXPECT_EQ(pack.levelsInfo[3]->consecutive, 3u);
}

TEST(MapTrail, SameColumnIsOneStepBelowThePreviousTile) {
  const LevelsScreen::TrailMetrics m{120, 67, 10};
  auto prints = LevelsScreen::trailBetween(252, 0, 252, 135, m);
  ASSERT_EQ(prints.size(), 1u);
  // The print is centred under the previous tile, 252 + 120 / 2 = 312, and lies 10 below its lower
  // edge, 0 + 120 + 10 = 130. Half a turn points it downwards.
  EXPECT_FLOAT_EQ(prints[0].x, 312);
  EXPECT_FLOAT_EQ(prints[0].y, 130);
  EXPECT_FLOAT_EQ(prints[0].rotation, std::numbers::pi_v<float>);
  EXPECT_TRUE(prints[0].mirrored);
}

TEST(MapTrail, NextColumnClimbsWithAlternatingFeetToTheNewTile) {
  // 1280 x 720: tiles of 120, climbing steps of 67, d = 32.
  const LevelsScreen::TrailMetrics m{120, 67, 10};
  auto prints = LevelsScreen::trailBetween(60, 135, 252, 0, m);
  // At least five prints keep the indexes below in range, since they count back from the end.
  ASSERT_GE(prints.size(), 5u);
  EXPECT_FLOAT_EQ(prints[1].x, 120 + 48);
  // The previous tile's lower edge is 135 + 120 = 255; 10 more gives 265, and d brings the print
  // to 297.
  EXPECT_FLOAT_EQ(prints[1].y, 265 + 32);
  // The last two prints come after the climb and follow other rules, so the loop stops before
  // them.
  const std::size_t climbEnd = prints.size() - 2;
  for (std::size_t i = 2; i < climbEnd; ++i) {
    EXPECT_FLOAT_EQ(prints[i].rotation, 0);
    EXPECT_NE(prints[i].mirrored, prints[i - 1].mirrored);
    // The first step is shorter because the print before it already lies d lower: y runs 297, 262,
    // 195, 128, 61, -6.
    EXPECT_FLOAT_EQ(prints[i].y, prints[i - 1].y - (i == 2 ? 67 - 32 : 67));
  }
  // The climb stops at the first print that reaches the new tile's top at 0: -6 here, with 61 just
  // before it.
  EXPECT_LE(prints[climbEnd - 1].y, 0);
  EXPECT_GT(prints[climbEnd - 2].y, 0);
  EXPECT_FLOAT_EQ(prints.back().x, 120 + 48 + 48 + 56 + 64);
}

TEST(MapTrail, ClimbEndsInATinyWindow) {
  const LevelsScreen::TrailMetrics m{1.6f, 0, 0};  // a climbing step that rounds to nothing
  auto prints = LevelsScreen::trailBetween(0, 500, 30, 0, m);
  // A climb that never gained height would not end, so the bound shows that each step still moves
  // up.
  EXPECT_LT(prints.size(), 1000u);
  // Third from the end is the last climbing print, as above.
  EXPECT_LE(prints[prints.size() - 3].y, 0);
}

}  // namespace
