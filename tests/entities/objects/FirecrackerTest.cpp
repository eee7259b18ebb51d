/*
 * Follows a Cuete from placement to its blast and checks what sets it off, where the blast cuts
 * the map and how it holds back the win. A Lever or FloorButton that names its id in idsToControl
 * fires it: explosions drops to -1 and "boom" plays. When the boom is over it leaves the entity
 * lists, its cell stops being solid and the recorder receives the map modification.
 * clock->advance() passes the lever's 500 ms delay without game ticks, while run() plays the ticks
 * that the boom needs.
 */
#include "../RecordingWorld.h"
#include "entities/map_objects/FloorButton.h"
#include "entities/map_objects/Lever.h"

namespace moravels::test {
namespace {

using Firecracker = RecordingWorld;

const std::vector<std::string> GROUND = {"..........", "..........", "..........", "..........",
                                         "..........", "..........", "..........", "##########"};

TEST_F(Firecracker, ParametersMakeItANonPrizeThatNeverRolls) {
  map(GROUND);
  // isPrize and explosions are given values that must not survive: the firecracker sets both
  // itself and takes only the id from here.
  auto& cuete = place<Cuete>(3, 6, params(R"({"isPrize":true,"explosions":5,"id":"c"})"));
  EXPECT_FALSE(cuete.isPrize);
  EXPECT_FALSE(cuete.allowRotation);
  EXPECT_EQ(cuete.explosions, 0);
  EXPECT_EQ(cuete.uid, "c");
}

TEST_F(Firecracker, LeverSetsItOffAndTheBlastIsCutWhereItStood) {
  map(GROUND);
  auto& cuete = place<Cuete>(3, 6, params(R"({"id":"c"})"));
  auto& lever = place<Lever>(7, 6, params(R"({"idsToControl":"c"})"));
  auto& portal = place<Portal>(3, 6);
  start();
  run(10);
  EXPECT_EQ(Pushable::list().size(), 1u) << "a firecracker on a portal is not delivered";
  lever.doActivation();
  // Exactly the lever's delay, so the firecracker has just been fired and the boom still has all
  // its ticks to play.
  clock->advance(500);
  EXPECT_EQ(cuete.explosions, -1);
  EXPECT_EQ(cuete.currentSequence(), "boom");
  EXPECT_TRUE(lever.entitiesToActivate().empty()) << "dropped once it has no explosion left";
  EXPECT_TRUE(TilePointManager::instance()->isSolid(3, 6)) << "its override stays while it explodes";
  run(7);
  EXPECT_TRUE(cuete.hasExploded());
  EXPECT_TRUE(Pushable::list().empty());
  EXPECT_EQ(std::count(Entity::list().begin(), Entity::list().end(), &cuete), 0);
  EXPECT_FALSE(TilePointManager::instance()->isSolid(3, 6));
  EXPECT_FALSE(cuete.visible);
  ASSERT_EQ(recorder->modifiers.size(), 1u);
  EXPECT_EQ(recorder->modifiers[0].first, "Cuete");
  EXPECT_EQ(recorder->modifiers[0].second, (IntPoint{3, 6}));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"left Cuete"})) << "the game checks the win again";

  // Pulled again after the blast, the lever finds no firecracker.
  lever.doActivation();
  clock->advance(500);
  run(10);
  EXPECT_EQ(cuete.explosions, -1);
  EXPECT_EQ(recorder->modifiers.size(), 1u);
  (void)portal;
}

TEST_F(Firecracker, FiredWhileFallingExplodesWhereItIs) {
  map(GROUND);
  auto& cuete = place<Cuete>(3, 0, params(R"({"id":"c"})"));
  auto& lever = place<Lever>(7, 6, params(R"({"idsToControl":"c"})"));
  start();
  for (int i = 0; i < 50 && cuete.currentSequence() != "fall"; ++i) run(1);
  ASSERT_EQ(cuete.currentSequence(), "fall");
  const int row = cuete.row();
  lever.doActivation();
  // Passing the delay with run() would take 16 ticks of falling, and the row read above would be
  // out of date.
  clock->advance(500);
  run(7);
  EXPECT_TRUE(cuete.hasExploded());
  ASSERT_EQ(recorder->modifiers.size(), 1u);
  EXPECT_EQ(recorder->modifiers[0].second, (IntPoint{3, row}));
}

TEST_F(Firecracker, FloorButtonReleasedDuringTheBoomDoesNotFireItAgain) {
  map(GROUND);
  auto& cuete = place<Cuete>(8, 6, params(R"({"id":"c"})"));
  auto& button = place<FloorButton>(2, 6, params(R"({"idsToControl":"c"})"));
  auto& gurdok = place<Gurdok>(0, 6);
  start();
  gurdok.moveTo(2, 6);
  run(1);
  EXPECT_EQ(cuete.currentSequence(), "boom");
  // A button acts on its targets again when it is released, as the door tests show. The
  // firecracker must therefore be dropped from the targets once fired, or stepping off would fire
  // it a second time.
  gurdok.moveTo(0, 6);
  run(1);
  EXPECT_FALSE(button.haveCollision);
  EXPECT_TRUE(button.entitiesToActivate().empty()) << "a fired firecracker is not kept";
  gurdok.moveTo(2, 6);
  run(1);
  EXPECT_EQ(cuete.explosions, -1) << "pressed again during the boom";
  run(10);
  EXPECT_TRUE(cuete.hasExploded());
  gurdok.moveTo(0, 6);
  run(1);
  gurdok.moveTo(2, 6);
  run(1);
  EXPECT_EQ(cuete.explosions, -1) << "pressed again after it left play";
  EXPECT_EQ(recorder->modifiers.size(), 1u);
}

TEST_F(Firecracker, NeverFiredItBlocksTheWin) {
  map(GROUND);
  place<Cuete>(3, 6);
  auto& apple = place<Pushable>(5, 6, params("{}"), "prize_apple");
  place<Portal>(6, 6);
  auto& gurdok = place<Gurdok>(4, 6, params(R"({"focused":true})"));
  start();
  key("right", true);
  for (int i = 0; i < 200 && !apple.isTaken(); ++i) run(1);
  key("right", false);
  ASSERT_TRUE(apple.isTaken());
  // Gives the prize time to finish vanishing, so that the missing win can be put down to the
  // firecracker alone.
  run(60);
  EXPECT_FALSE(session->won());
  (void)gurdok;
}

TEST_F(Firecracker, ExplodingAfterTheLastPrizeHasVanishedWinsTheLevel) {
  map(GROUND);
  auto& cuete = place<Cuete>(1, 6, params(R"({"id":"c"})"));
  auto& lever = place<Lever>(0, 6, params(R"({"idsToControl":"c"})"));
  auto& apple = place<Pushable>(5, 6, params("{}"), "prize_apple");
  place<Portal>(6, 6);
  place<Gurdok>(4, 6, params(R"({"focused":true})"));
  start();
  key("right", true);
  for (int i = 0; i < 200 && !apple.isTaken(); ++i) run(1);
  key("right", false);
  ASSERT_TRUE(apple.isTaken());
  run(60);  // the prize's vanish is over
  ASSERT_FALSE(session->won()) << "the firecracker is still in play";
  lever.doActivation();
  // 25 ticks of 32 ms are 800 ms: 16 ticks cover the lever's 500 ms delay, and the 9 left are
  // enough for the boom, which is over within 7.
  run(25);
  EXPECT_TRUE(cuete.hasExploded());
  EXPECT_TRUE(session->won());
}

TEST_F(Firecracker, AClassForEveryKind) {
  AssetsImporter::reset();
  registerEntityClasses();
  // Names without ".entities." may stay unregistered; one that has it fails the test and is
  // printed.
  for (const std::string& name : AssetsImporter::unregisteredClassNames())
    EXPECT_EQ(name.find(".entities."), std::string::npos) << name;
  using Maker = std::shared_ptr<Entity>();
  // The lookup goes by the full dotted name and gives back a maker, which the last pair of
  // brackets calls at once.
  auto marker = AssetsImporter::getClass<Maker>("kestrova.moravels.entities.map_objects.Helpyelbajump")();
  EXPECT_EQ(marker->entityId, "helpyelbajump");
  session->adopt(marker);
}

}  // namespace
}  // namespace moravels::test
