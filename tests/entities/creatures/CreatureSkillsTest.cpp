/*
 * Plays small text maps tick by tick and checks what the creatures' skills do: digging, bridging,
 * jumping, hanging braids and pulling levers. A test lays out the map, places its entities by
 * column and row, calls start() and then holds a key until a sequence or state shows up. Results
 * are read from the names of the sequences played and from TilePointManager, where one creature's
 * skill changes the cells that another walks on, falls through or climbs. In the maps '#' is rock,
 * 'd' can be dug, and row 0 is the top line.
 */
#include "../RecordingWorld.h"
#include "entities/map_objects/Door.h"
#include "entities/map_objects/FloorButton.h"
#include "entities/map_objects/Lever.h"

namespace moravels::test {
namespace {

class Skills : public RecordingWorld {
 protected:
  static bool shows(const std::vector<std::string>& seen, const std::string& name) {
    return std::find(seen.begin(), seen.end(), name) != seen.end();
  }
  static bool solid(int c, int r) { return TilePointManager::instance()->isSolid(c, r); }
  // Runs until the condition holds, at most `limit` ticks.
  template <class F>
  bool runWhileNot(F done, int limit = 300) {
    // The condition is tested before each tick, so nothing runs if it already holds. It is called
    // once more for the result, so a condition that also collects, as in the jump test, stores its
    // last entry twice.
    for (int i = 0; i < limit && !done(); ++i) run(1);
    return done();
  }
};

TEST_F(Skills, GurdokDigsThroughAThreeRowBlockAndTheHoleStaysUntilRestart) {
  map({"..........", "..dddd....", "..dddd....", "..dddd....", "##########"});
  auto& gurdok = place<Gurdok>(1, 3, params(R"({"focused":true})"));
  start();
  // The key stays down for the whole trail, so Gurdok digs on from column to column until a dig is
  // refused; that is why digUnable turns up in the same run.
  key("down", true);
  const auto seen = trail(gurdok, 120);
  key("down", false);
  for (const char* s : {"digInit", "dig1", "dig2", "digUnable", "digEnd"}) EXPECT_TRUE(shows(seen, s)) << s;
  EXPECT_EQ(gurdok.column(), 4) << "the dig test fails where the ground beyond the middle row is rock";
  EXPECT_EQ(gurdok.row(), 3);
  for (int c = 2; c <= 4; ++c)
    for (int r = 1; r <= 3; ++r) EXPECT_FALSE(solid(c, r)) << c << "," << r;
  // Follows from the hole shape: a hole at c, 3 clears c in rows 1 to 3 and both neighbours in row
  // 2. The last one, at column 4, therefore opens 5, 2 but leaves 5, 1 and 5, 3 solid.
  EXPECT_FALSE(solid(5, 2));
  EXPECT_TRUE(solid(5, 1));
  EXPECT_TRUE(solid(5, 3));
  ASSERT_FALSE(recorder->modifiers.empty());
  // The first hole is aimed at the cell in front of Gurdok, one column to the right of his start.
  EXPECT_EQ(recorder->modifiers.front(), (std::pair<std::string, IntPoint>{"Hole", {2, 3}}));

  key("left", true);
  run(60);
  key("left", false);
  EXPECT_FALSE(solid(3, 2)) << "the hole stays while the level is played";
  session->endPlay();
  // The holes were added as permanent modifications, and this call puts the ground back.
  TilePointManager::instance()->removeAllModifications();
  EXPECT_TRUE(solid(3, 2)) << "a restart fills it again";
}

TEST_F(Skills, GurdokDoesNotDigUnderAPushable) {
  map({"..........", "##dddd....", "##dddd....", "..dddd....", "##########"});
  auto& gurdok = place<Gurdok>(1, 3, params(R"({"focused":true})"));
  // The crate stands at 2, 2, right above the cell that Gurdok would dig at 2, 3.
  place<Pushable>(2, 2, params(R"({"isPrize":false})"), "pushable_crate");
  start();
  key("down", true);
  const auto seen = trail(gurdok, 20);
  EXPECT_FALSE(shows(seen, "dig1"));
  EXPECT_TRUE(shows(seen, "digUnable"));
}

TEST_F(Skills, BrixosBridgeIsCrossedByAnotherCreatureAndLiftedAgain) {
  // The gap in row 2 covers columns 3 to 5 and Brixo stands at its left edge. The rock in row 5
  // stops a fall at row 4.
  map({"............", "............", "###...######", "............", "............", "############"});
  auto& brixo = place<Brixo>(2, 1, params(R"({"focused":true})"));
  auto& gurdok = place<Gurdok>(0, 1);
  start();
  key("down", true);
  ASSERT_TRUE(runWhileNot([&] { return brixo.currentSequence() == "bridge"; }));
  key("down", false);
  for (int c = 3; c <= 5; ++c) EXPECT_TRUE(TilePointManager::instance()->isSolidForPushables(c, 2)) << c;
  EXPECT_FALSE(brixo.isDieAllowed());

  // Keys go to the creature in focus, so from here on they move Gurdok while Brixo holds the
  // bridge.
  session->onMoravelSelectedByName("gurdok");
  key("right", true);
  ASSERT_TRUE(runWhileNot([&] { return gurdok.column() == 4; }));
  key("right", false);
  // Gives Gurdok time to fall, so that his row shows whether the bridge carries him.
  run(20);
  EXPECT_EQ(gurdok.row(), 1) << "held up by the bridge";
  EXPECT_EQ(brixo.currentSequence(), "bridge") << "the bridge stays while Brixo has no focus";

  session->onMoravelSelectedByName("brixo");
  // Moving Brixo is what lifts the bridge; the three cells are open again as soon as bridgeDown()
  // turns false.
  key("left", true);
  ASSERT_TRUE(runWhileNot([&] { return !brixo.bridgeDown(); }));
  key("left", false);
  for (int c = 3; c <= 5; ++c) EXPECT_FALSE(solid(c, 2));
  ASSERT_TRUE(runWhileNot([&] { return gurdok.row() == 4; }));
  EXPECT_EQ(gurdok.column(), 4) << "a creature still on the bridge falls";
}

TEST_F(Skills, BrixoCannotBridgeIntoAWall) {
  // The bridge needs three free cells, here columns 3 to 5, and the wall stands in column 4.
  map({"....#.", "######"});
  auto& brixo = place<Brixo>(2, 0, params(R"({"focused":true})"));
  start();
  key("down", true);
  const auto seen = trail(brixo, 6);
  EXPECT_TRUE(shows(seen, "bridgeUnable"));
  EXPECT_FALSE(shows(seen, "bridge"));
}

TEST_F(Skills, YelbaJumpsFourCellsOrCannot) {
  // Yelba starts in column 1, so a jump of four cells ends in column 5. The second map has rock at
  // 4, 0, above her path, and the third at 5, 1, where she would land.
  struct Case {
    const char* name;
    std::vector<std::string> map;
    bool jumps;
    int endColumn;
  } cases[] = {
      {"free", {"..........", "..........", "##########"}, true, 5},
      {"blocked above", {"....#.....", "..........", "##########"}, false, 1},
      {"landing cell solid", {"..........", ".....#....", "##########"}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is already set up when the loop starts, so it is torn down first to give the
    // case a fresh world.
    TearDown();
    SetUp();
    map(c.map);
    auto& yelba = place<Yelba>(1, 1, params(R"({"focused":true})"));
    start();
    key("up", true);
    std::vector<std::string> seen;
    // Stops at the first jump or refusal, so the key is released before another jump can begin.
    // The result is not needed, as the checks below tell the two apart.
    runWhileNot([&] {
      seen.push_back(yelba.currentSequence());
      return shows(seen, "jump") || shows(seen, "jumpUnable");
    });
    key("up", false);
    run(20);
    EXPECT_EQ(shows(seen, "jump"), c.jumps);
    EXPECT_EQ(shows(seen, "jumpUnable"), !c.jumps);
    EXPECT_EQ(yelba.column(), c.endColumn);
    EXPECT_EQ(yelba.row(), 1);
  }
}

TEST_F(Skills, YelbaJumpingOverAGapFallsFromTheLandingCell) {
  map({"..........", "..........", "##....####", "##....####", "##########"});
  auto& yelba = place<Yelba>(1, 1, params(R"({"focused":true})"));
  start();
  key("up", true);
  ASSERT_TRUE(runWhileNot([&] { return yelba.currentSequence() == "jump"; }));
  key("up", false);
  ASSERT_TRUE(runWhileNot([&] { return yelba.currentSequence() == "idle"; }));
  // The gap covers columns 2 to 5, so the landing cell in column 5 has no ground and she drops
  // from row 1 to row 3, onto the rock in row 4.
  EXPECT_EQ(yelba.column(), 5);
  EXPECT_EQ(yelba.row(), 3);
}

TEST_F(Skills, YelbasBraidsAreClimbedByAClimber) {
  for (bool braids : {true, false}) {
    SCOPED_TRACE(braids ? "braids down" : "no braids");
    TearDown();
    SetUp();
    // Yelba stands on a single block at 3, 2, and Tolbo on the ground three rows below her, one
    // column to the left. The round without braids shows that he cannot get up by himself.
    map({"..........", "..........", "...#......", "..........", "..........", "##########"});
    auto& yelba = place<Yelba>(3, 1, params(R"({"focused":true})"));
    auto& tolbo = place<Tolbo>(2, 4);
    start();
    if (braids) {
      key("down", true);
      ASSERT_TRUE(runWhileNot([&] { return yelba.currentSequence() == "bridge"; }));
      key("down", false);
      EXPECT_FALSE(yelba.isDieAllowed());
    }
    session->onMoravelSelectedByName("tolbo");
    key("up", true);
    // The result is ignored because without braids the limit of 150 ticks is meant to run out.
    runWhileNot([&] { return tolbo.row() <= 1; }, 150);
    key("up", false);
    if (braids) {
      EXPECT_LE(tolbo.row(), 1) << "up the braids and over the ledge";
    } else {
      EXPECT_EQ(tolbo.row(), 4) << "rock is not scalable";
    }
    EXPECT_EQ(yelba.braidsDown(), braids) << "the braids stay while Yelba has no focus";
  }
}

TEST_F(Skills, YelbaLiftsHerBraidsWhenMovedOrWinning) {
  map({"..........", "..........", "##########"});
  auto& yelba = place<Yelba>(3, 1, params(R"({"focused":true})"));
  start();
  key("down", true);
  ASSERT_TRUE(runWhileNot([&] { return yelba.braidsDown(); }));
  key("down", false);
  EXPECT_TRUE(TilePointManager::instance()->isScalable(3, 2));
  // Winning lifts the braids at once, with no tick in between, and the rock at 3, 2 stops being
  // scalable.
  yelba.doWin();
  EXPECT_FALSE(yelba.braidsDown());
  EXPECT_FALSE(TilePointManager::instance()->isScalable(3, 2));
}

TEST_F(Skills, TolboPullsALeverThatActsOnce500msAfterTheFirstOfTwoQuickPulls) {
  map({"..........", "..........", "##########"});
  // The lever finds the door by its id, "d". Activation by collision is turned off, so a touch
  // does not open it.
  auto& door = place<Door>(7, 1, params(R"({"id":"d","activateByCollision":false})"));
  place<Lever>(3, 0, params(R"({"idsToControl":"d"})"));
  place<Tolbo>(2, 1, params(R"({"focused":true})"));
  start();
  key("down", true);
  ASSERT_TRUE(runWhileNot([&] { return !sounds.empty() && shows(sounds, "Switch"); }, 20));
  // The sound is noticed after its tick has run and the clock has moved on, so one tick is taken
  // off to get the time of the pull.
  const auto firstPull = clock->now() - PlaySession::TICK_MS;
  ASSERT_TRUE(runWhileNot([&] { return std::count(sounds.begin(), sounds.end(), "Switch") >= 2; }, 10));
  key("down", false);
  // The second pull must fall within the 500 ms delay of the first, or the test would not cover
  // two quick pulls.
  EXPECT_LT(clock->now() - firstPull, 500);
  // Stops short of the limit by a margin of 32 ms, so the door is not checked on the tick in which
  // the delay runs out. The two ticks after the loop carry the clock past it.
  while (clock->now() + 32 < firstPull + 500) {
    run(1);
    EXPECT_EQ(door.state(), 0);
  }
  run(2);
  EXPECT_EQ(door.state(), 1);
  run(40);
  EXPECT_EQ(door.state(), 1) << "the second pull adds no second switch";
}

TEST_F(Skills, TolboDoesNotWorkTouchSwitches) {
  map({"..........", "..........", "##########"});
  // The button takes the place that the lever has in the test above, with Tolbo on the same cell,
  // so the kind of switch is what makes the difference.
  place<FloorButton>(3, 0);
  auto& tolbo = place<Tolbo>(2, 1, params(R"({"focused":true})"));
  start();
  key("down", true);
  const auto seen = trail(tolbo, 12);
  EXPECT_TRUE(shows(seen, "actionUnable"));
  EXPECT_FALSE(shows(seen, "switch"));
}

}  // namespace
}  // namespace moravels::test
