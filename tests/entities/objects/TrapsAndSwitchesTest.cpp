/*
 * Checks what moves traps, doors, buttons, levers, signs and help markers between their states,
 * and what a state does to creatures and solid cells. Contact is noticed in game ticks, so a test
 * moves an entity into reach and then calls run(). A FloorButton switches its targets on being
 * pressed and again on being released, while a Lever switches them once, 500 ms after the pull.
 * Both find their targets by matching idsToControl against the targets' ids. Signs report to the
 * recorder, and help markers show themselves through alpha and y.
 */
#include "../RecordingWorld.h"
#include "entities/map_objects/Door.h"
#include "entities/map_objects/FireTrap.h"
#include "entities/map_objects/FloorButton.h"
#include "entities/map_objects/Lever.h"
#include "entities/map_objects/MouseTrap.h"
#include "entities/map_objects/Sign.h"

namespace moravels::test {
namespace {

using Objects = RecordingWorld;

const std::vector<std::string> FLAT = {"..............", "..............", "..............",
                                       "..............", "..............", "##############"};

// These helpers ask the shared grid anew on each call, so they follow a door's bar as it moves.
// They take the column first, while the text maps are indexed by row first.
bool solid(int c, int r) { return TilePointManager::instance()->isSolid(c, r); }
bool solidForPushables(int c, int r) { return TilePointManager::instance()->isSolidForPushables(c, r); }

TEST_F(Objects, MouseTrapKillsTheFirstCreatureAndSparesTheSecondUntilReopened) {
  map(FLAT);
  auto& trap = place<MouseTrap>(3, 4, params(R"({"id":"t"})"));
  // The second comes first in the creature list: the check stops at the first creature in reach.
  auto& second = place<Tolbo>(10, 4);
  auto& first = place<Gurdok>(6, 4);  // the last cell of its reach
  auto& lever = place<Lever>(12, 4, params(R"({"idsToControl":"t"})"));
  start();
  run(1);
  EXPECT_TRUE(first.isDying);
  EXPECT_EQ(trap.state(), 1);
  EXPECT_EQ(trap.currentSequence(), "action");

  second.moveTo(4, 4);
  run(5);
  EXPECT_FALSE(second.isDying) << "a shut trap kills no more";

  lever.doActivation();
  // 22 ticks of 32 ms are 704 ms: the lever's delay takes 16 ticks, and in the rest the reopened
  // trap finds the second creature, which has stood in reach all along. That kill shuts the trap
  // again, hence state 1 below.
  run(22);  // 500 ms and more
  EXPECT_TRUE(second.isDying) << "reopened, it is armed again";
  EXPECT_EQ(trap.state(), 1);
}

TEST_F(Objects, TrapReachAndDeathNotAllowed) {
  struct Case {
    const char* name;
    int column;
    bool dies;
  } cases[] = {{"left of the trap", 2, false},
               {"on its cell", 3, true},
               {"three to the right", 6, true},
               {"four to the right", 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    map(FLAT);
    auto& trap = place<MouseTrap>(3, 4);
    auto& creature = place<Gurdok>(c.column, 4);
    start();
    run(1);
    EXPECT_EQ(creature.isDying, c.dies);
    // The state moves only together with a kill, so a creature out of reach leaves the trap armed.
    EXPECT_EQ(trap.state(), c.dies ? 1 : 0);
  }
  // A creature whose death is not allowed neither dies nor springs the trap.
  TearDown();
  SetUp();
  map(FLAT);
  auto& trap = place<MouseTrap>(3, 4);
  auto& winner = place<Gurdok>(3, 4);
  winner.doWin();
  start();
  run(1);
  EXPECT_FALSE(winner.isDying);
  EXPECT_EQ(trap.state(), 0);
}

TEST_F(Objects, SingleUseTrapFlipsOnceButForceStateStillSets) {
  map(FLAT);
  auto& trap = place<MouseTrap>(3, 4, params(R"({"doOnlyOnce":true,"activateByCollision":false})"));
  start();
  trap.changeState();
  EXPECT_EQ(trap.state(), 1);
  // The single use is spent, so this call is ignored; an ordinary trap would go back to 0.
  // forceState() below is not bound by that limit.
  trap.changeState();
  EXPECT_EQ(trap.state(), 1);
  trap.forceState(0);
  EXPECT_EQ(trap.state(), 0);
}

TEST_F(Objects, FireBurnsOnlyWhileLit) {
  map(FLAT);
  auto& lit = place<FireTrap>(2, 4, params(R"({"isActive":true})"));
  auto& out = place<FireTrap>(6, 4);
  auto& onLit = place<Gurdok>(2, 4);
  auto& onOut = place<Tolbo>(6, 4);
  start();
  run(1);
  // A fire kills in state 1, the reverse of the mouse trap, which is armed in state 0.
  EXPECT_EQ(lit.state(), 1);
  EXPECT_TRUE(onLit.isDying);
  EXPECT_FALSE(onOut.isDying);
  EXPECT_FALSE(out.activateByCollision) << "a fire never springs";
}

TEST_F(Objects, DoorWorkedByAFloorButtonHeldByACrate) {
  map(FLAT);
  auto& door = place<Door>(5, 4, params(R"({"id":"d","activateByCollision":false})"));
  auto& button = place<FloorButton>(1, 4, params(R"({"idsToControl":"d"})"));
  // It falls down column 2, the cell ahead of the button in column 1, and a button also counts
  // what stands there.
  auto& crate = place<Pushable>(2, 0, params(R"({"isPrize":false})"), "pushable_crate");
  start();
  for (int c = 5; c <= 8; ++c) EXPECT_TRUE(solidForPushables(c, 4)) << "bar along the row, solid for pushables";
  EXPECT_FALSE(solid(5, 3));

  for (int i = 0; i < 200 && crate.row() != 4; ++i) run(1);
  ASSERT_EQ(crate.row(), 4);
  EXPECT_TRUE(button.haveCollision);
  EXPECT_EQ(button.currentSequence(), "action");
  EXPECT_EQ(door.state(), 1);
  for (int r = 1; r <= 4; ++r) EXPECT_TRUE(solid(5, r)) << "bar up the column, row " << r;
  // Column 5 is left out because the door's own cell (5, 4) belongs to the bar in both states.
  for (int c = 6; c <= 8; ++c) EXPECT_FALSE(solid(c, 4));
  run(30);
  EXPECT_EQ(button.currentSequence(), "action") << "held down while the crate stays";

  crate.moveTo(11, 4);
  run(1);
  EXPECT_FALSE(button.haveCollision);
  EXPECT_EQ(button.currentSequence(), "idle");
  EXPECT_EQ(door.state(), 0);
  for (int c = 5; c <= 8; ++c) EXPECT_TRUE(solid(c, 4));
  EXPECT_FALSE(solid(5, 3));

  // At the end of play the bar is lifted.
  session->endPlay();
  for (int c = 5; c <= 8; ++c) EXPECT_FALSE(solid(c, 4));
}

TEST_F(Objects, DoorBarFollowsFacingAndStanding) {
  struct Case {
    const char* params;
    std::vector<IntPoint> state0, state1;
  } cases[] = {
      {R"({"facing":"left"})", {{5, 4}, {4, 4}, {3, 4}, {2, 4}}, {{5, 4}, {5, 3}, {5, 2}, {5, 1}}},
      {R"({"standing":"roof","facing":"right"})", {{5, 4}, {4, 4}, {3, 4}, {2, 4}}, {{5, 4}, {5, 5}, {5, 6}, {5, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    TearDown();
    SetUp();
    map(FLAT);
    auto& door = place<Door>(5, 4, params(c.params));
    start();
    // The lists are compared in order, from the door's own cell outward. On a roof the door is
    // turned by half a turn: facing right its bar runs left, and in state 1 it hangs down. Rows 6
    // and 7 lie below this six-row map and are still listed.
    EXPECT_EQ(door.overrideCells(), c.state0);
    door.changeState();
    EXPECT_EQ(door.overrideCells(), c.state1);
  }
}

TEST_F(Objects, FloorButtonStaysDownUntilTheLastEntityLeaves) {
  map(FLAT);
  auto& door = place<Door>(8, 4, params(R"({"id":"d","activateByCollision":false})"));
  auto& button = place<FloorButton>(3, 4, params(R"({"idsToControl":"d"})"));
  auto& a = place<Gurdok>(0, 4);
  auto& b = place<Tolbo>(12, 4);
  start();
  a.moveTo(3, 3);  // above the button
  run(1);
  EXPECT_EQ(door.state(), 1);
  b.moveTo(4, 4);  // the cell ahead
  // Both moves fall between two ticks, so the button never sees an empty moment. If it did, it
  // would release and switch the door back to 0.
  a.moveTo(0, 4);
  run(3);
  EXPECT_EQ(door.state(), 1) << "still held by the second";
  b.moveTo(12, 4);
  run(1);
  EXPECT_EQ(door.state(), 0);
  EXPECT_EQ(button.currentSequence(), "idle");
}

TEST_F(Objects, LeverPulledTwiceActsOnce500msAfterTheFirstPull) {
  map(FLAT);
  auto& door = place<Door>(8, 4, params(R"({"id":"d","activateByCollision":false})"));
  auto& lever = place<Lever>(3, 4, params(R"({"idsToControl":"d","activateByCollision":true})"));
  start();
  EXPECT_FALSE(lever.activateByCollision);
  lever.doActivation();
  run(6);  // 192 ms
  lever.doActivation();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Switch"), 2);
  EXPECT_EQ(lever.currentSequence(), "action");
  // The six ticks ran on this same clock, so this stops 1 ms short of 500 ms after the first pull.
  // Counted from the second pull, the switch would still be 193 ms away.
  clock->advance(500 - 6 * 32 - 1);
  EXPECT_EQ(door.state(), 0);
  // The delay runs on the application clock: no game tick is needed.
  clock->advance(1);
  EXPECT_EQ(door.state(), 1);
  // Long enough for a delay started by the second pull to run out, which would have put the door
  // back to 0.
  clock->advance(2000);
  EXPECT_EQ(door.state(), 1) << "the second pull caused no second switch";
  run(10);
  EXPECT_EQ(lever.currentSequence(), "idle") << "a pulled lever plays its action once";
}

TEST_F(Objects, LeverDelayIsDroppedAtTheEndOfPlay) {
  map(FLAT);
  place<Door>(8, 4, params(R"({"id":"d"})"));
  auto& lever = place<Lever>(3, 4, params(R"({"idsToControl":"d"})"));
  start();
  lever.doActivation();
  EXPECT_TRUE(lever.delayRunning());
  // The delay runs on the application clock and would outlast the game's ticks, so ending play has
  // to remove its timer.
  session->endPlay();
  EXPECT_EQ(clock->timerCount(), 0u);
}

TEST_F(Objects, SwitchTargetsAndIds) {
  // Only the comma separates ids: the blank before c stays part of the third one, and a null value
  // gives no ids.
  EXPECT_EQ(Switch::splitIds(nlohmann::json("a,b, c")), (std::vector<std::string>{"a", "b", " c"}));
  EXPECT_TRUE(Switch::splitIds(nlohmann::json()).empty());

  map(FLAT);
  auto& once = place<MouseTrap>(1, 0, params(R"({"id":"once","doOnlyOnce":true,"activateByCollision":false})"));
  auto& spaced = place<MouseTrap>(1, 1, params(R"({"id":"c","activateByCollision":false})"));
  auto& plain = place<MouseTrap>(1, 2, params(R"({"activateByCollision":false})"));
  auto& lever = place<Lever>(5, 4, params(R"({"idsToControl":"once,nothing, c"})"));
  start();
  lever.doActivation();
  clock->advance(500);
  EXPECT_EQ(once.state(), 1);
  EXPECT_EQ(spaced.state(), 0) << "\" c\" names no trap";
  EXPECT_EQ(plain.state(), 0);
  // The first delay is over, so this pull starts a new one and does reach the trap; it is the
  // trap's single use that keeps it at 1.
  lever.doActivation();
  clock->advance(500);
  EXPECT_EQ(once.state(), 1) << "a single-use trap switches at the first activation only";
}

TEST_F(Objects, HeldButtonKeepsTheLastFrameOfActionAndAPulledLeverReturnsToIdle) {
  map(FLAT);
  auto& button = place<FloorButton>(3, 4);
  auto& lever = place<Lever>(8, 4);
  place<Gurdok>(3, 4);
  start();
  run(40);
  EXPECT_EQ(button.currentSequence(), "action");
  EXPECT_EQ(button.currentFrame(), 1u);
  lever.doActivation();
  // After five ticks the lever is on frame 2 of its action, and two more take it back to idle,
  // though nobody has released it.
  run(5);
  EXPECT_EQ(lever.currentSequence(), "action");
  EXPECT_EQ(lever.currentFrame(), 2u);
  run(2);
  EXPECT_EQ(lever.currentSequence(), "idle");
}

TEST_F(Objects, SignShowsAndHidesHelpWithTheFocus) {
  map(FLAT);
  // A sign reads this list in its own way: the first entry is the help topic and the rest name the
  // creatures it serves.
  auto& sign = place<Sign>(5, 4, params(R"({"idsToControl":"Dig,Gurdok"})"));
  auto& gurdok = place<Gurdok>(6, 4, params(R"({"focused":true})"));
  auto& tolbo = place<Tolbo>(11, 4);
  start();
  EXPECT_EQ(sign.helpTopic(), "Dig");
  EXPECT_EQ(sign.allowedCreatures(), (std::vector<std::string>{"Gurdok"}));
  run(2);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"show Dig Gurdok"}));
  EXPECT_EQ(sign.currentSequence(), "action");

  recorder->calls.clear();
  // Gurdok stays beside the sign and loses only the focus, which is enough to hide the help.
  session->onMoravelSelectedByName("tolbo");
  run(2);
  EXPECT_TRUE(std::count(recorder->calls.begin(), recorder->calls.end(), "hide Dig Gurdok"));
  EXPECT_EQ(sign.currentSequence(), "idle");

  // A creature that is not allowed raises nothing, even with the focus.
  recorder->calls.clear();
  tolbo.moveTo(5, 4);
  run(3);
  EXPECT_TRUE(recorder->calls.empty());

  session->onMoravelSelectedByName("gurdok");
  run(2);
  EXPECT_TRUE(std::count(recorder->calls.begin(), recorder->calls.end(), "show Dig Gurdok"));
  (void)gurdok;
}

TEST_F(Objects, SignBlockedByAnEarlierUnfocusedCreature) {
  map(FLAT);
  auto& sign = place<Sign>(5, 4, params(R"({"idsToControl":"Walk"})"));
  // The order of placement matters: Gurdok is found first and has no focus, and the sign does not
  // go on to Tolbo, who has it.
  place<Gurdok>(4, 4);
  place<Tolbo>(6, 3, params(R"({"focused":true})"));
  start();
  run(3);
  EXPECT_TRUE(recorder->calls.empty()) << "the first nearby allowed creature has no focus";
  EXPECT_TRUE(sign.allowedCreatures().empty());
}

TEST_F(Objects, HelpMarkersFadeInAndHideTheOthers) {
  map(FLAT);
  auto& a = place<HelpBase>(2, 2, params(R"({"id":"a","activateByCollision":false})"), "helpgurdokdig");
  auto& b = place<HelpBase>(6, 2, params(R"({"id":"b","activateByCollision":false})"), "helpselect");
  start();
  const float home = a.homeY();
  EXPECT_FLOAT_EQ(home, 40);
  EXPECT_FLOAT_EQ(a.alpha, 1) << "opaque until its first fade";

  // Showing one marker starts a fade on the other too. This one starts again from alpha 0 and
  // comes to rest at y 40 + 10 = 50, while the other fades to 0 and ends 10 above its own home.
  a.changeState();
  EXPECT_EQ(a.state(), 1);
  EXPECT_FLOAT_EQ(a.alpha, 0);
  run(20);
  EXPECT_FLOAT_EQ(a.alpha, 1);
  EXPECT_FLOAT_EQ(a.y, home + 10) << "shown, it rests below its home";
  EXPECT_FLOAT_EQ(b.alpha, 0) << "a marker never shown fades out too";
  EXPECT_FLOAT_EQ(b.y, b.homeY() - 10);

  b.changeState();
  run(20);
  EXPECT_EQ(a.state(), 1) << "faded out by the other, its state stays";
  EXPECT_FLOAT_EQ(a.alpha, 0);
  EXPECT_FLOAT_EQ(a.homeY(), home) << "the fades never move the home height";
  a.changeState();  // to 0: it stays hidden
  run(20);
  EXPECT_EQ(a.state(), 0);
  EXPECT_FLOAT_EQ(a.alpha, 0);
  EXPECT_EQ(a.currentSequence(), "idle");
  // Bringing the marker back takes two changes: the first only used up the 1 left from before, and
  // this one goes from 0 to 1 and fades it in. It rests at 50 again, not 60, because the fade is
  // measured from the home height.
  a.changeState();
  run(20);
  EXPECT_FLOAT_EQ(a.alpha, 1);
  EXPECT_FLOAT_EQ(a.y, home + 10);
}

TEST_F(Objects, HelpMarkerArmedForCollisionKills) {
  map(FLAT);
  auto& marker = place<HelpBase>(2, 4, params("{}"), "helpallwalk");
  auto& harmless = place<HelpBase>(6, 4, params(R"({"activateByCollision":false})"), "helpselect");
  auto& victim = place<Gurdok>(2, 4);
  auto& safe = place<Tolbo>(6, 4);
  start();
  run(1);
  EXPECT_TRUE(victim.isDying);
  EXPECT_EQ(marker.state(), 1);
  // changeState() would have set alpha to 0 to begin a fade; contact changes the state and leaves
  // alpha alone.
  EXPECT_FLOAT_EQ(marker.alpha, 1) << "sprung without a fade";
  EXPECT_FALSE(safe.isDying);
  EXPECT_EQ(harmless.state(), 0);
}

}  // namespace
}  // namespace moravels::test
