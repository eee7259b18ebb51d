/*
 * Plays whole situations in a real PlaySession: walking, falling, climbing, pushing, dying, taking
 * keys, winning and selecting. Each test draws a map, places its entities and starts the play,
 * then goes on with keys, touches or direct calls. Results are read from sequence names, cells and
 * the won and lost flags of the session. Many checks count ticks, so they depend on the frame
 * lengths in the test atlas as well as on the game rules.
 */
#include <algorithm>

#include "../EntityWorld.h"

namespace moravels::test {
namespace {

// Whether the sequences a creature showed hold the wanted ones in that order.
class Scenarios : public EntityWorld {
 protected:
  // Other sequences may lie between the wanted ones. The step past each match makes a repeated
  // name need a second showing: {"push1", "push2", "push1"} is not met by a single push1. An empty
  // list is met by anything.
  static bool inOrder(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
    auto at = seen.begin();
    for (const auto& w : wanted) {
      at = std::find(at, seen.end(), w);
      if (at == seen.end()) return false;
      ++at;
    }
    return true;
  }
};

struct Walk {
  const char* name;
  std::vector<std::string> map;
  bool climber;
  int column, row;
  const char* facing;
  // Pressed together right after the start; empty when the creature moves by itself, as in the
  // fall.
  std::vector<std::string> held;
  const char* releaseAt;  // the keys are let go once this sequence shows
  std::vector<std::string> sequences;
  // Read after the creature is back in idle, so a step begun before the release is included.
  int endColumn, endRow;
  const char* endStanding;
};

TEST_F(Scenarios, CreaturesWalkTurnFallClimbAndStep) {
  // In "walk" step1 enters column 2 and step2 column 3, so letting go at step2 ends in 3. In
  // "blocked" the wall is two cells high, more than a step up can take, so idleToStep leads back
  // to idle. In "turn" the key is against the facing: the creature turns first, then takes one
  // step from 3 to 2.
  const Walk cases[] = {
      {"walk",
       {"........", "########"},
       false,
       1,
       0,
       "right",
       {"right"},
       "step2",
       {"idleToStep", "step1", "step2", "stepToIdle2", "idle"},
       3,
       0,
       "floor"},
      {"blocked",
       {"..#", "..#", "###"},
       false,
       1,
       1,
       "right",
       {"right"},
       "idleToStep",
       {"idleToStep", "stepToIdle2", "idle"},
       1,
       1,
       "floor"},
      {"turn",
       {"......", "######"},
       false,
       3,
       0,
       "right",
       {"left"},
       "step1",
       {"turn", "idle", "idleToStep", "step1"},
       2,
       0,
       "floor"},
      {"fall of three rows",
       {"....", "....", "....", "....", "####"},
       false,
       1,
       0,
       "right",
       {},
       "fallEnd",
       {"fallInit", "fall", "fallEnd", "idle"},
       1,
       3,
       "floor"},
      {"one cell up",
       {"......", "..#...", "######"},
       false,
       1,
       1,
       "right",
       {"right"},
       "stepUp1",
       {"idleToStep", "stepUp1"},
       2,
       0,
       "floor"},
      {"climb a wall and step over its top",
       {".....", ".....", "..S..", "..S..", "#####"},
       true,
       1,
       3,
       "right",
       {"up"},
       "climbEnd",
       {"climbInit", "idle", "idleToStep", "step1", "climbEnd", "idle"},
       2,
       1,
       "floor"},
  };
  for (const Walk& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    map(c.map);
    // Tolbo plays the climbing case. On the right wall the up key means right, which is forward
    // for a creature facing right, so the held key carries him up and over the top.
    Moravel& m = c.climber ? static_cast<Moravel&>(place<Tolbo>(c.column, c.row, {{"facing", c.facing}}))
                           : static_cast<Moravel&>(place<Gurdok>(c.column, c.row, {{"facing", c.facing}}));
    start();
    for (const auto& k : c.held) key(k, true);
    std::vector<std::string> seen{m.currentSequence()};
    // Ticks until the sequence shows or the limit is used up, adding an entry on each change. The
    // look comes before the tick, so the release happens while that sequence is still showing.
    auto record = [&](int limit, const std::string& until) {
      for (int i = 0; i < limit && m.currentSequence() != until; ++i) {
        run(1);
        if (seen.back() != m.currentSequence()) seen.push_back(m.currentSequence());
      }
    };
    record(200, c.releaseAt);
    for (const auto& k : c.held) key(k, false);
    run(1);
    record(200, "idle");
    run(1);
    // Prints the whole trail on failure, since a missing sequence alone tells little.
    EXPECT_TRUE(inOrder(seen, c.sequences)) << ::testing::PrintToString(seen);
    EXPECT_EQ(m.column(), c.endColumn);
    EXPECT_EQ(m.row(), c.endRow);
    EXPECT_EQ(m.currentStanding(), c.endStanding);
    if (std::string(c.name) == "turn") {
      EXPECT_TRUE(m.isFacingLeft());
    }
  }
}

TEST_F(Scenarios, StepChangesTheCellAtOnceAndThePictureOnTheNextTick) {
  map({"........", "########"});
  Gurdok& g = place<Gurdok>(1, 0);
  start();
  run(6);
  key("right", true);
  ASSERT_TRUE(runUntil(g, "step1"));
  // The cell is already 2 while x is still 20, the place of column 1; the next tick brings x to 2
  // * 20 = 40.
  EXPECT_EQ(g.column(), 2);
  EXPECT_FLOAT_EQ(g.x, 20);
  run(1);
  EXPECT_FLOAT_EQ(g.x, 40);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Paso1"), sounds.end());
}

// From (1, 0) the step goes down to (2, 1), where nothing lies below, so the fall follows and ends
// on row 3, above the ground in row 4.
TEST_F(Scenarios, WalkingOffALedgeStepsDownThenFalls) {
  map({"......", "##....", "......", "......", "######"});
  Gurdok& g = place<Gurdok>(1, 0);
  start();
  run(6);
  key("right", true);
  ASSERT_TRUE(runUntil(g, "stepDown1"));
  // Released during the step, so the creature does not walk on after landing and stays in column
  // 2.
  key("right", false);
  ASSERT_TRUE(runUntil(g, "fallInit"));
  ASSERT_TRUE(runUntil(g, "fallEnd"));
  EXPECT_EQ(g.column(), 2);
  EXPECT_EQ(g.row(), 3);
}

// The step down from (0, 0) ends in the last row at (1, 1). There is no ground and no further row
// below it, so the creature floats away instead of landing.
TEST_F(Scenarios, FloatingAwayBelowTheGridLosesThreeSecondsLater) {
  map({"....", "#..."});
  Gurdok& g = place<Gurdok>(0, 0);
  start();
  run(6);
  key("right", true);
  ASSERT_TRUE(runUntil(g, "floatingFall"));
  key("right", false);
  EXPECT_TRUE(g.isDead);
  // The creature counts as dead at once but the level is lost later. At the 0.032 seconds per tick
  // that the simulator test expects, 90 ticks are 2.88 seconds and 96 are 3.07, so the two checks
  // lie on either side of three seconds.
  run(90);
  EXPECT_FALSE(session->lost());
  run(6);
  EXPECT_TRUE(session->lost());
  EXPECT_EQ(g.currentSequence(), "floatingFall");
}

TEST_F(Scenarios, KillerCellKillsAndLosesOnce) {
  map({".^..", "####"});
  Gurdok& g = place<Gurdok>(0, 0);
  start();
  run(6);
  key("right", true);
  ASSERT_TRUE(runUntil(g, "die"));
  key("right", false);
  // The die sequence takes 2 + 2 + 2 = 6 ticks, so 20 leave room for it to end and for the
  // creature to be hidden.
  run(20);
  EXPECT_TRUE(g.isDead);
  EXPECT_FALSE(g.visible);
  EXPECT_TRUE(session->lost());
}

// In the blocked map the wall in column 4 is two cells high, so the last crate can neither move on
// nor step up. The solid cell above the first crate matters too: without it Gurdok would step onto
// the crate instead of pushing it.
TEST_F(Scenarios, PushChainsMoveTogetherOrNotAtAll) {
  struct Chain {
    std::vector<std::string> map;
    bool moves;
  } cases[] = {{{".........", ".........", "#########"}, true}, {{".#..#", "....#", "#####"}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moves ? "free" : "blocked");
    TearDown();
    SetUp();
    map(c.map);
    Gurdok& g = place<Gurdok>(0, 1);
    Pushable* crates[3];
    for (int i = 0; i < 3; ++i) crates[i] = &place<Pushable>(1 + i, 1, nlohmann::json::object(), "pushable_crate");
    start();
    run(6);
    key("right", true);
    const auto seen = trail(g, 50);
    for (int i = 0; i < 3; ++i) {
      if (c.moves) {
        EXPECT_GT(crates[i]->column(), 1 + i);
      } else {
        EXPECT_EQ(crates[i]->column(), 1 + i);
      }
      EXPECT_EQ(crates[i]->row(), 1);
    }
    // Strictly rising columns mean that no crate has entered the cell of another.
    EXPECT_LT(crates[0]->column(), crates[1]->column());
    EXPECT_LT(crates[1]->column(), crates[2]->column());
    if (!c.moves) {
      EXPECT_EQ(g.column(), 0);
      // Gurdok keeps pushing on the spot, so push1 has to show twice.
      EXPECT_TRUE(inOrder(seen, {"push1", "push2", "push1"})) << ::testing::PrintToString(seen);
    }
  }
}

TEST_F(Scenarios, PrizeIntoPortalWinsAfterItsVanish) {
  map({"........", "########"});
  place<Gurdok>(0, 0);
  Pushable& apple = place<Pushable>(2, 0, {{"isPrize", true}}, "prize_apple");
  place<Portal>(4, 0);
  start();
  run(6);
  key("right", true);
  // The bound keeps a prize that never arrives from hanging the test; the ASSERT below tells the
  // two endings apart.
  for (int i = 0; i < 200 && !apple.isTaken(); ++i) run(1);
  key("right", false);
  ASSERT_TRUE(apple.isTaken());
  EXPECT_EQ(apple.column(), 4);
  // The prize leaves the list as soon as it is taken, but the win comes only later, within the 32
  // ticks that follow.
  EXPECT_TRUE(Pushable::list().empty());
  EXPECT_FALSE(session->won());
  run(32);
  EXPECT_TRUE(session->won());
  EXPECT_TRUE(session->gameWon());
  EXPECT_EQ(apple.parent(), nullptr);
}

TEST_F(Scenarios, KeyIsNotTakenWhileDigging) {
  map({"......", "######"});
  Gurdok& g = place<Gurdok>(0, 0);
  Goal& key1 = place<Goal>(3, 0);
  start();
  run(6);
  // Puts Gurdok on the key directly, so no walking sequence is involved.
  g.forcePosition(3, 0);
  g.changeAnimation("digInit");
  // digInit lasts 6 ticks, so he is still digging after these 3. A single tick in idle is then
  // enough to take the key.
  run(3);
  EXPECT_FALSE(key1.taken);
  g.changeAnimation("idle");
  run(1);
  EXPECT_TRUE(key1.taken);
  EXPECT_EQ(g.currentSequence(), "win");
  EXPECT_EQ(session->keyIndicatorShown(), 1);
  EXPECT_TRUE(session->keyTaken());
}

TEST_F(Scenarios, KeyKeepsItsWinFromADyingCreature) {
  map({"......", "######"});
  Gurdok& g = place<Gurdok>(0, 0);
  Goal& key1 = place<Goal>(3, 0);
  start();
  run(6);
  g.forcePosition(3, 0);
  // Dying starts before the tick that finds the key. The key is still taken, but the creature
  // stays in die and does not change to win.
  g.doDie();
  run(1);
  EXPECT_TRUE(key1.taken);
  EXPECT_EQ(g.currentSequence(), "die");
}

TEST_F(Scenarios, SelectingDuringTheWinKeepsTheWin) {
  map({"......", "######"});
  Gurdok& g = place<Gurdok>(1, 0);
  start();
  run(6);
  g.doWin();
  // No tick has passed since doWin(), so the selection arrives while the win is showing.
  session->onMoravelSelectedByName("gurdok");
  EXPECT_EQ(g.currentSequence(), "win");
}

// Gurdok stands over open cells from row 1 to row 3 and falls without a key. Tolbo has the focus
// and the wall in column 0 beside him.
TEST_F(Scenarios, OnlyTheFocusedCreaturesFallResetsTheBindings) {
  map({".....", ".....", "S....", "S....", "#####"});
  Tolbo& t = place<Tolbo>(1, 3, {{"facing", "left"}, {"focused", true}});
  Gurdok& g = place<Gurdok>(4, 0);
  start();
  run(6);
  ASSERT_EQ(session->focusedMoravel(), &t);
  key("up", true);
  ASSERT_TRUE(runUntil(t, "climbInit"));
  runUntil(t, "idle");
  EXPECT_EQ(t.currentStanding(), "leftwall");
  key("up", false);
  // Gurdok starts to fall on his own meanwhile: Tolbo keeps his wall bindings.
  EXPECT_TRUE(runUntil(g, "fallEnd"));
  key("up", true);
  // On the left wall the up key means left. Had the other fall put the bindings back to the floor,
  // the same key would light up instead.
  EXPECT_TRUE(Input::left().active());
}

TEST_F(Scenarios, TapOnACreatureSelectsItWithSlackOnTheLeftOnly) {
  map({"......", "######"});
  place<Gurdok>(0, 0, {{"focused", true}});
  Tolbo& t = place<Tolbo>(3, 0);
  start();
  // One tick before the bounds are read, because pictures take their place on a tick.
  run(1);
  const auto box = t.getBounds(nullptr);
  const float midY = box.y + box.height / 2;
  struct Tap {
    float endX;
    bool selects;
  } taps[] = {{box.x - 3, true}, {box.x + box.width + 3, false}};
  for (const auto& tap : taps) {
    // Focus goes back to the first creature, so the second tap cannot inherit the selection of the
    // first.
    session->setFocusedMoravel(Moravel::list().front());
    // Both taps begin inside the box and end 3 pixels outside it: the left one still selects, the
    // right one does not.
    stage->injectTouch(0, platform::TouchPhase::BEGAN, box.x + 2, midY);
    stage->injectTouch(0, platform::TouchPhase::MOVED, tap.endX, midY);
    stage->injectTouch(0, platform::TouchPhase::ENDED, tap.endX, midY);
    EXPECT_EQ(session->focusedMoravel() == &t, tap.selects) << tap.endX;
  }
}

TEST_F(Scenarios, TeardownInAnyOrderIsSafe) {
  map({"......", "######"});
  place<Gurdok>(0, 0);
  place<Pushable>(2, 0, nlohmann::json::object(), "pushable_crate");
  place<Goal>(3, 0);
  place<Portal>(4, 0);
  start();
  run(3);
  // Classes are destroyed in mixed order and Entity twice, so each call has to cope with objects
  // that are already gone. The same holds for endPlay(), which TearDown() calls once more.
  Pushable::destroyAll();
  Goal::destroyAll();
  Moravel::destroyAll();
  Entity::destroyAll();
  Portal::destroyAll();
  Entity::destroyAll();
  EXPECT_TRUE(Entity::list().empty());
  session->endPlay();
  session->endPlay();
  EXPECT_EQ(session->focusedMoravel(), nullptr);
}

}  // namespace
}  // namespace moravels::test
