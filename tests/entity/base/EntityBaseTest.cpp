/*
 * Checks the base rules of Entity one at a time: when sequences end, how facing and position reach
 * the picture, and which step canAdvance() answers on a given map. None of these tests starts the
 * play; where a tick is needed they call update() by hand. Counting supplies sequences of known
 * length and notes the tick of each end, with the loop in endsOf() setting that tick. The last
 * tests run Simulator on a fixture level from disk and check the errors of its script parser.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../EntityWorld.h"
#include "Simulator.h"
#include "animation/Sequence.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "platform/display/Image.h"
#include "texture/TextureExtended.h"

namespace moravels::test {
namespace {

// An entity with hand-made sequences that counts its sequence ends.
class Counting : public Entity {
 public:
  Counting() : Entity("Counting") {}
  // The base sets up its sequences first and these are appended. One pass takes 5 ticks for "two",
  // 3 for "once" and 6 for "long".
  void initSequences() override {
    Entity::initSequences();
    add("two", {2, 3}, true);
    add("once", {1, 2}, false);
    add("long", {1, 1, 1, 1, 1, 1}, true);
  }
  // Stores the update number set by the loop in endsOf(), which starts at 1.
  void onSequenceEnd(std::optional<IntPoint>) override { ends.push_back(tick); }
  void add(const std::string& sequenceName, std::vector<int> lengths, bool loop) {
    auto s = std::make_shared<Sequence>();
    s->id = sequenceName;
    s->isLoop = loop;
    for (int l : lengths) s->addFrame(std::make_shared<TextureExtended>(nullptr, 0, 0, l));
    // The index is the size before the push, so this line must stay ahead of push_back(); after
    // it, the index would point one past the new sequence.
    seqRef_[sequenceName] = sequences_.size();
    sequences_.push_back(s);
  }
  std::vector<int> ends;
  int tick = 0;
};

class EntityBase : public EntityWorld {
 protected:
  // Returns the update numbers at which the sequence ended. With `before` given, that sequence
  // first plays for 4 updates, so the switch happens in the middle of it.
  std::vector<int> endsOf(const std::string& name, int ticks, const std::string& before = "") {
    auto e = makeEntity<Counting>();
    session->adopt(e);
    if (!before.empty()) {
      e->changeAnimation(before);
      for (int i = 0; i < 4; ++i) e->update();
    }
    e->setCurrentSequence(name);
    // Cleared after the switch, so ends of the earlier sequence are not counted.
    e->ends.clear();
    for (e->tick = 1; e->tick <= ticks; ++e->tick) e->update();
    return e->ends;
  }
};

// "two" loops over 2 + 3 ticks and ends at 5, 10 and 15. "once" ends after 1 + 2 = 3 and then
// stays on its last frame of 2 ticks, ending again at 5 and 7. In the switched case, 4 updates
// into "long" are further along than the two frames "once" has.
TEST_F(EntityBase, SequencesEndAfterTheirLengths) {
  EXPECT_EQ(endsOf("two", 15), (std::vector<int>{5, 10, 15}));
  EXPECT_EQ(endsOf("once", 7), (std::vector<int>{3, 5, 7}));
  // "none" has no frames here: it ends on every tick and shows nothing.
  EXPECT_EQ(endsOf("none", 3), (std::vector<int>{1, 2, 3}));
  // Switched mid-frame from a longer sequence: it still ends, it never stalls.
  EXPECT_EQ(endsOf("once", 3, "long").size(), 1u);
}

TEST_F(EntityBase, UnknownSequenceShowsIdleAndParametersSetFacing) {
  auto e = makeEntity<Counting>();
  session->adopt(e);
  e->setCurrentSequence("nothing");
  EXPECT_EQ(e->currentSequence(), "idle");
  // The capital in "Left" is accepted, and a null standing leaves the floor in place.
  e->setParameters({{"facing", "Left"}, {"standing", nullptr}});
  EXPECT_TRUE(e->isFacingLeft());
  EXPECT_EQ(e->currentStanding(), "floor");
  EXPECT_EQ(e->next, (IntPoint{-1, 0}));
}

TEST_F(EntityBase, CounterWrapsAndMoveToWaitsForTheTick) {
  // The largest 32-bit int: the next id starts again at 0 instead of overflowing.
  Entity::entityCounter = 2147483647;
  auto e = makeEntity<Counting>();
  session->adopt(e);
  EXPECT_EQ(e->idByCounter, "entity_0");
  // The cell changes at once, while x and y wait for update(). Cells are 20 wide, so (3, -2)
  // becomes 60 and -40.
  e->moveTo(3, -2);
  EXPECT_EQ(e->point(), (IntPoint{3, -2}));
  EXPECT_FLOAT_EQ(e->x, 0);
  e->update();
  EXPECT_FLOAT_EQ(e->x, 60);
  EXPECT_FLOAT_EQ(e->y, -40);
}

// A negative scaleX flips the picture about its origin, so it has to move right by one cell, 20,
// to stay over the same cell. A picture 10 wide then covers 10 to 20 instead of 0 to 10.
TEST_F(EntityBase, FacingLeftMirrorsAndShiftsTheImage) {
  map({"..", "##"});
  Gurdok& g = place<Gurdok>(0, 0, {{"facing", "left"}});
  g.update();
  ASSERT_TRUE(g.image());
  EXPECT_FLOAT_EQ(g.image()->scaleX, -1);
  EXPECT_FLOAT_EQ(g.image()->x, 20);
}

// The answer is an offset, with rows growing downwards: {1, -1} is a step up, {1, 1} a step down
// and {0, 0} no move. In "step down" the cell below the target is open, and that alone decides;
// nothing solid has to lie further down.
TEST_F(EntityBase, MoveRuleAnswers) {
  struct Case {
    const char* name;
    std::vector<std::string> map;
    bool pusher;
    IntPoint expected;
  } cases[] = {
      {"walk on", {"...", "###"}, false, {1, 0}},        {"step up", {"...", ".#.", "###"}, false, {1, -1}},
      {"blocked", {".#.", ".#.", "###"}, false, {0, 0}}, {"step down", {"...", "#..", "..."}, false, {1, 1}},
      {"edge of the grid", {".", "#"}, false, {0, 0}},   {"bridge counts", {"...", "#.#"}, true, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest prepares the fixture once per test, so the loop makes a fresh world for each case.
    TearDown();
    SetUp();
    map(c.map);
    // Creatures stand on the row above the last one. The casts are needed because both branches of
    // ?: must have one type.
    Entity& e = c.pusher ? static_cast<Entity&>(place<Gurdok>(0, int(c.map.size()) - 2))
                         : static_cast<Entity&>(place<Brixo>(0, int(c.map.size()) - 2));
    EXPECT_EQ(e.canAdvance(), c.expected);
  }
  // A bridge override is solid for pushers too.
  TearDown();
  SetUp();
  map({"...", "#.#"});
  Gurdok& g = place<Gurdok>(0, 0);
  // Same map as "bridge counts", where the hole gives {1, 1}. The named override makes that cell
  // solid, so the answer becomes level.
  TilePointManager::instance()->addSolidModification(1, 1, "Brixo_moravel", true);
  EXPECT_EQ(g.canAdvance(), (IntPoint{1, 0}));
}

TEST_F(EntityBase, PushersSeeThroughPushables) {
  map({"....", "....", "####"});
  Gurdok& g = place<Gurdok>(0, 1);
  Brixo& b = place<Brixo>(0, 0);
  Pushable& crate = place<Pushable>(1, 1, nlohmann::json::object(), "pushable_crate");
  EXPECT_EQ(g.canAdvance(), (IntPoint{1, 0}));
  EXPECT_EQ(g.objectPushing(), &crate);
  // Closes the cell behind the crate and the one above it. The crate can no longer give way, so
  // Gurdok steps onto it and is pushing nothing.
  TilePointManager::instance()->setIsSolid(2, 1, true);
  TilePointManager::instance()->setIsSolid(2, 0, true);
  EXPECT_EQ(g.canAdvance(), (IntPoint{1, -1}));
  EXPECT_EQ(g.objectPushing(), nullptr);
  // A creature that does not push meets the crate's override: a step up.
  b.forcePosition(0, 1);
  EXPECT_EQ(b.canAdvance(), (IntPoint{1, -1}));
}

TEST_F(EntityBase, SimulatorPlaysAFixtureLevel) {
  const std::string dir = std::string(MORAVELS_TEST_FIXTURES) + "/sim/";
  registerEntityClasses();
  // The game screen draws the level from the art library of the application folder.
  const auto app = std::filesystem::temp_directory_path() / ("moravels-sim-" + std::to_string(::getpid()));
  // The process id in the folder name keeps test processes that run at the same time apart.
  std::filesystem::create_directories(app / "levels/LevelsAssets/PushIntoPortal");
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // simulator reads it.
  std::ofstream(app / "levels/LevelsAssets/PushIntoPortal/art.json")
      << R"({"groups": [{"name": "g0", "pieces": [{"className": "Marker", "kind": "marker", "bounds": [0, 0, 20, 20], "transform": [1, 0, 0, 1, 0, 0]}]}]})";
  std::ifstream in(dir + "PushIntoPortal.script");
  auto script = Simulator::parseScript(in, "PushIntoPortal.script");
  SimOptions options;
  options.appDir = app.string();
  options.trace = true;
  auto result = Simulator::run(dir + "PushIntoPortal_info.xml", script, options);
  EXPECT_TRUE(result["won"].get<bool>());
  EXPECT_TRUE(result["keyTaken"].get<bool>());
  EXPECT_FALSE(result["lost"].get<bool>());
  EXPECT_EQ(result["trace"].size(), result["ticks"].get<std::size_t>());
  EXPECT_DOUBLE_EQ(result["seconds"].get<double>(), result["ticks"].get<int>() * 0.032);

  // A level the library has no art for is refused with the file named.
  options.appDir = (app / "empty").string();
  // The folder exists but is empty, so what is refused is the missing art and not a missing
  // folder.
  std::filesystem::create_directories(options.appDir);
  try {
    Simulator::run(dir + "PushIntoPortal_info.xml", script, options);
    ADD_FAILURE() << "played without art";
  } catch (const SimError& e) {
    EXPECT_NE(std::string(e.what()).find("PushIntoPortal_info.xml"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(app);
  AssetsImporter::reset();
}

// Covers a tick that is no number, an unknown direction, an unknown command, a tap with one
// coordinate and a select without a name. The comment line in front puts the bad line second, so
// the prefix "s.txt:2:" also shows that comment lines are counted.
TEST(SimScript, BadLinesNameTheFileAndLine) {
  for (const char* text : {"x press left", "3 press sideways", "2 jump", "4 tap 1", "1 select"}) {
    std::istringstream in(std::string("# comment\n") + text + "\n");
    try {
      Simulator::parseScript(in, "s.txt");
      ADD_FAILURE() << text;
    } catch (const SimError& e) {
      // rfind() from position 0 matches only at the start of the text.
      EXPECT_EQ(std::string(e.what()).rfind("s.txt:2:", 0), 0u) << e.what();
    }
  }
  // The ticks 5, 0, 1 come back sorted as 0, 1, 5, so the release is last. The trailing comment on
  // its line is dropped.
  std::istringstream ok("5 release up # let go\n0 select Tolbo\n1 tap 2 3\n");
  auto commands = Simulator::parseScript(ok, "ok");
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].tick, 0);
  EXPECT_EQ(commands[2].kind, SimCommand::Kind::Release);
}

}  // namespace
}  // namespace moravels::test
