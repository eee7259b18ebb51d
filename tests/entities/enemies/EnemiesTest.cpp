/*
 * Drives wasps, pigs and scorpions through small text maps and checks where they go, whom they
 * kill and which sequence they play. A test sets the map, places its entities and calls start()
 * before it lets time pass with run() or visits(). Paths are compared as sets of visited cells, so
 * they show where an enemy has been but not in what order. Random choices are scripted through
 * Random::setSource, which is shared state and is given back with an empty source.
 */
#include "../RecordingWorld.h"
#include "entities/enemies/AirEnemy.h"
#include "entities/enemies/Pig.h"
#include "entities/enemies/Scorpion.h"

namespace moravels::test {
namespace {

using Enemies = RecordingWorld;
using Cells = std::set<std::pair<int, int>>;

// The last row is solid, so walkers stand on row rows - 2: open(20, 4) has its floor on row 3 and
// its walkers on row 2. rows must be at least 1, because back() needs a row.
std::vector<std::string> open(int columns, int rows) {
  std::vector<std::string> m(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
  m.back() = std::string(static_cast<std::size_t>(columns), '#');
  return m;
}

TEST_F(Enemies, CounterNamesEveryEnemyAndKeepsCounting) {
  map(open(6, 4));
  auto& a = place<Wasp>(1, 1);
  auto& b = place<Pig>(3, 2);
  EXPECT_EQ(a.idByCounter, "Wasp_0");
  EXPECT_EQ(b.idByCounter, "Pig_1");
  EXPECT_EQ(Enemy::counter, 2);
  EXPECT_EQ(Entity::entityCounter, 2) << "the entity counter advances too";
  EXPECT_EQ(Enemy::list().size(), 2u);
  // Ending play empties the list but leaves the counter at 2, which is why the wasp made below
  // does not become number 0 again.
  start();
  session->endPlay();
  EXPECT_TRUE(Enemy::list().empty());
  // Played again, the same wasp takes the next number.
  auto again = makeEntity<Wasp>();
  EXPECT_EQ(again->idByCounter, "Wasp_2");
}

TEST_F(Enemies, RandomWaspWhoseFirstLegIsLeftFliesItFacingBackwards) {
  map(open(20, 6));
  Random::setSource([] { return 0.0; });  // the first random direction is "left"
  // The direction is drawn inside place(), so the scripted source is needed for this call alone.
  // Choosing left against the facing given here flips the wasp at once and starts "turn", and the
  // end of the turn flips it back.
  auto& wasp = place<Wasp>(10, 3, params(R"({"doPatrol":false,"facing":"right"})"));
  Random::setSource({});
  EXPECT_TRUE(wasp.isFacingLeft());
  EXPECT_EQ(wasp.currentSequence(), "turn");
  EXPECT_EQ(wasp.direction, (IntPoint{-1, 0}));
  start();  // the empty turn ends at the first tick
  EXPECT_TRUE(wasp.isFacingRight()) << "the turn's end turns it once more";
  EXPECT_EQ(wasp.direction, (IntPoint{-1, 0})) << "while it heads left";
}

TEST_F(Enemies, WaspDefaultPatrolFliesItsLoop) {
  map(open(20, 6));
  auto& wasp = place<Wasp>(10, 3, params(R"({"facing":"left"})"));
  EXPECT_TRUE(wasp.isFacingRight()) << "a patrolling wasp starts facing right";
  start();
  const Cells seen = visits(wasp, 400);
  Cells loop;
  // Six cells to either side of column 10, on the start row and the row above: 13 columns by 2
  // rows. Equality fails on a cell too many as well as on one missed.
  for (int c = 4; c <= 16; ++c) loop.insert({c, 3}), loop.insert({c, 2});
  EXPECT_EQ(seen, loop);
}

TEST_F(Enemies, WaspLegsAreCutShortBySolidCells) {
  auto m = open(20, 6);
  m[3][7] = '#';
  map(m);
  auto& wasp = place<Wasp>(10, 3);
  start();
  const Cells seen = visits(wasp, 400);
  EXPECT_FALSE(seen.count({7, 3}));
  EXPECT_FALSE(seen.count({6, 3}));
  EXPECT_TRUE(seen.count({8, 3}));
  EXPECT_TRUE(seen.count({16, 2}));
}

TEST_F(Enemies, EnclosedWaspNeverMoves) {
  map({"###", "#.#", "###"});
  auto& wasp = place<Wasp>(1, 1, params(R"({"doPatrol":false})"));
  start();
  EXPECT_EQ(visits(wasp, 100), (Cells{{1, 1}}));
}

TEST_F(Enemies, WaspKillsOneOrTwoCellsAwayFromTheSurfaceButNotBeside) {
  // Offsets follow the map's axes with y growing downward, so {0, -2} is two cells above. The
  // deadly cells run out from the surface the creature stands on: upward from a floor, to the
  // right from a left wall.
  struct Case {
    const char* name;
    const char* standing;
    IntPoint wasp;  // offset from the creature
    bool dies;
  } cases[] = {
      {"floor, same cell", "floor", {0, 0}, true},        {"floor, one above", "floor", {0, -1}, true},
      {"floor, two above", "floor", {0, -2}, true},       {"floor, three above", "floor", {0, -3}, false},
      {"floor, beside", "floor", {1, 0}, false},          {"floor, next column above", "floor", {1, -1}, false},
      {"left wall, two right", "leftwall", {2, 0}, true}, {"left wall, above", "leftwall", {0, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp() for this test and will run TearDown() after it, so each
    // case first closes the world that is open and then makes a new one. The other order would set
    // up a second world over the first.
    TearDown();
    SetUp();
    map({"..........", "..........", "..........", "S.........", "S.........", "S.........", "##########"});
    auto& creature = place<Tolbo>(1, 5, params(std::string(R"({"standing":")") + c.standing + "\"}"));
    place<Wasp>(1 + c.wasp.x, 5 + c.wasp.y, params(R"({"moveX":0})"));
    start();
    run(1);
    EXPECT_EQ(creature.isDying, c.dies);
  }
}

TEST_F(Enemies, RandomWalkersTurnAt69Of100DecisionsAwayFromTheirRangeEnds) {
  // Scripted draws: 69 and below turn, 70 and above walk on.
  struct Case {
    double draw;
    bool turns;
  } cases[] = {{0.68, true}, {0.70, false}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    map(open(20, 4));
    Random::setSource([&] { return c.draw; });
    auto& pig = place<Pig>(10, 2, params(R"({"doPatrol":false})"));
    start();
    EXPECT_EQ(pig.currentSequence() == "turn", c.turns) << Random::GetInt(100, 1);
    // The source reads the local cases array by reference, so it has to be cleared before the test
    // returns.
    Random::setSource({});
  }
}

TEST_F(Enemies, PigPacesItsRangeAndTurnsAtATallWall) {
  {
    map(open(24, 4));
    auto& pig = place<Pig>(12, 2);
    start();
    const Cells seen = visits(pig, 600);
    Cells row;
    for (int c = 6; c <= 18; ++c) row.insert({c, 2});
    EXPECT_EQ(seen, row);
    EXPECT_FALSE(pig.isKiller);
  }
  TearDown();
  SetUp();
  auto m = open(24, 4);
  // Two cells high, because a single block would be stepped onto, as the ledge test shows. The
  // wall moves the right end of the range from 18 to 14 and leaves the left end at 6.
  m[1][15] = m[2][15] = '#';
  map(m);
  auto& pig = place<Pig>(12, 2);
  start();
  const Cells seen = visits(pig, 600);
  EXPECT_TRUE(seen.count({14, 2}));
  EXPECT_FALSE(seen.count({15, 1}));
  EXPECT_TRUE(seen.count({6, 2}));
}

TEST_F(Enemies, PigStepsUpALedgeAndFallsOffAnEdge) {
  // The pig walks on row 2 over the floor in row 3, which ends at column 4 under a ledge one cell
  // high. Beyond it, column 5 is open down to row 3, where the block at (5, 4) stops the fall.
  map({"..........", "..........", "....#.....", "#####.....", ".....#....", "##########"});
  auto& pig = place<Pig>(2, 2, params(R"({"moveX":3})"));
  start();
  const Cells seen = visits(pig, 60);
  EXPECT_TRUE(seen.count({4, 1})) << "up onto the ledge";
  EXPECT_TRUE(seen.count({5, 3})) << "down off the edge, then falling";
  EXPECT_TRUE(seen.count({5, 4}) == 0) << "the cell below the edge is solid rock";
}

TEST_F(Enemies, PigPushesACrateAndNeverKills) {
  map(open(20, 4));
  auto& pig = place<Pig>(4, 2);
  auto& crate = place<Pushable>(6, 2, params(R"({"isPrize":false})"), "pushable_crate");
  auto& creature = place<Gurdok>(2, 2);
  start();
  run(120);
  EXPECT_GE(crate.column(), 8);
  EXPECT_EQ(crate.row(), 2);
  creature.moveTo(pig.column(), pig.row());
  run(1);
  EXPECT_FALSE(creature.isDying);
}

TEST_F(Enemies, PigCellIsSolidForNonPushersAndFreeForPushers) {
  map(open(12, 4));
  auto& pig = place<Pig>(6, 2, params(R"({"moveX":0})"));
  auto& brixo = place<Brixo>(3, 2, params(R"({"focused":true})"));
  auto& gurdok = place<Gurdok>(9, 2, params(R"({"facing":"left"})"));
  start();
  auto* grid = TilePointManager::instance();
  // One cell gives two answers, and the two walks below follow from them: Brixo has to climb over
  // the pig, while Gurdok enters its cell.
  EXPECT_TRUE(grid->isSolid(6, 2));
  EXPECT_FALSE(grid->isSolidForPushables(6, 2));
  key("right", true);
  for (int i = 0; i < 200 && brixo.column() != 6; ++i) run(1);
  key("right", false);
  EXPECT_EQ(brixo.column(), 6);
  EXPECT_EQ(brixo.row(), 1) << "Brixo steps up onto the pig";

  session->onMoravelSelectedByName("gurdok");
  key("left", true);
  for (int i = 0; i < 200 && gurdok.column() != 6; ++i) run(1);
  key("left", false);
  EXPECT_EQ(gurdok.column(), 6);
  EXPECT_EQ(gurdok.row(), 2) << "Gurdok walks onto its cell";
  EXPECT_EQ(pig.column(), 6);
}

TEST_F(Enemies, PigFloatsAwayBelowTheGridAndLiftsItsOverride) {
  // Only (0, 2) carries the pig, so its first step to the right leaves nothing under it down to
  // the end of the grid.
  map({"......", "......", "#....."});
  auto& pig = place<Pig>(0, 1, params(R"({"moveX":3})"));
  start();
  for (int i = 0; i < 100 && !pig.isDead; ++i) run(1);
  ASSERT_TRUE(pig.isDead);
  EXPECT_EQ(pig.currentSequence(), "floatingFall");
  EXPECT_FALSE(TilePointManager::instance()->isSolid(pig.column(), pig.row()));
  const int column = pig.column();
  run(30);
  EXPECT_EQ(pig.column(), column) << "a floating enemy decides nothing more";
}

TEST_F(Enemies, ScorpionGoesRoundAFreeStandingBlock) {
  auto m = std::vector<std::string>(10, std::string(12, '.'));
  m[5][5] = '#';
  map(m);
  auto& scorpion = place<Scorpion>(5, 4);
  start();
  std::set<std::string> standings;
  Cells seen{{5, 4}};
  for (int i = 0; i < 200; ++i) {
    run(1);
    seen.insert({scorpion.column(), scorpion.row()});
    standings.insert(scorpion.currentStanding());
  }
  EXPECT_EQ(seen, (Cells{{5, 4}, {6, 5}, {5, 6}, {4, 5}}));
  // A standing names the side on which the surface lies as seen from the scorpion: at (6, 5) the
  // block is to its left, so it stands on "leftwall", and below the block it hangs from "roof".
  EXPECT_EQ(standings, (std::set<std::string>{"floor", "leftwall", "roof", "rightwall"}));
}

TEST_F(Enemies, ScorpionClimbsAWallRisingAhead) {
  map({"......#", "......#", "......#", "#######"});
  auto& scorpion = place<Scorpion>(3, 2);
  start();
  // Stops at the first change of standing, so the cell checked is where the turn happened and not
  // one further up the wall.
  for (int i = 0; i < 40 && scorpion.currentStanding() == "floor"; ++i) run(1);
  EXPECT_EQ(scorpion.currentStanding(), "rightwall");
  EXPECT_EQ(scorpion.column(), 5);
  EXPECT_EQ(scorpion.row(), 2) << "climbUp turns in place";
}

TEST_F(Enemies, ScorpionWhoseWallIsDugAwayDropsToTheFloor) {
  map({"..d.......", "..d.......", "..d.......", "..d.......", "..d.......", "..........", "##########"});
  auto& scorpion = place<Scorpion>(3, 2, params(R"({"standing":"leftwall","facing":"right"})"));
  start();
  ASSERT_EQ(scorpion.currentStanding(), "leftwall");
  auto* grid = TilePointManager::instance();
  for (int r = 0; r <= 4; ++r) grid->addPermanentSolidModification(2, r, false);
  // Keeps one entry for each change of sequence, with the cell where it was first seen. Equal
  // cells for "fallInit" and "fall" therefore mean that the scorpion did not move in between.
  std::vector<std::pair<std::string, IntPoint>> trail;
  for (int i = 0; i < 20; ++i) {
    run(1);
    if (trail.empty() || trail.back().first != scorpion.currentSequence())
      trail.emplace_back(scorpion.currentSequence(), scorpion.point());
  }
  auto at = std::find_if(trail.begin(), trail.end(), [](const auto& t) { return t.first == "fallInit"; });
  ASSERT_NE(at, trail.end());
  ASSERT_NE(at + 1, trail.end());
  EXPECT_EQ((at + 1)->first, "fall");
  EXPECT_EQ((at + 1)->second, at->second) << "fallInit plays in place";
  EXPECT_EQ(scorpion.currentStanding(), "floor");
  EXPECT_EQ(scorpion.row(), 5);
}

}  // namespace
}  // namespace moravels::test
