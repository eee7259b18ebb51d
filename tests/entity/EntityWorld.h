/*
 * Gives the entity tests a playable world without a window: a gtest fixture that clears the game's
 * static state, builds a small atlas in memory and runs a real PlaySession on a manual clock. A
 * test calls map() first, then place() for its entities, then start(), and moves time on with
 * run(), trail() or runUntil(). The tile grid is reached through the global
 * TilePointManager::instance(), so it must exist before code that asks about cells. Key presses
 * travel through the fixture's own dispatcher, which start() hands to the session.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessSetup.h"
#include "app/AssetsImporter.h"
#include "app/Config.h"
#include "app/Input.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entities/EntityClasses.h"
#include "entities/map_objects/Goal.h"
#include "entities/map_objects/Portal.h"
#include "entities/moravels/Brixo.h"
#include "entities/moravels/Gurdok.h"
#include "entities/moravels/Tolbo.h"
#include "entities/moravels/Yelba.h"
#include "entities/pushables/Pushable.h"
#include "entity/PlaySession.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DeviceCapabilities.h"
#include "texture/AtlasDescription.h"
#include "utils/Random.h"
#include "utils/SequenceManager.h"

namespace moravels::test {

// Frame lengths of the small test atlas: name -> ticks of each frame.
inline const std::map<std::string, std::vector<int>>& creatureLengths() {
  // Tests count ticks against these numbers, so changing one can shift them: digInit lasts 3 + 3 =
  // 6 ticks, and a test that runs 3 ticks relies on still being inside it.
  static const std::map<std::string, std::vector<int>> lengths = {{"idle", {5, 5}},
                                                                  {"idleToStep", {2}},
                                                                  {"step1", {2, 2, 2, 2}},
                                                                  {"step2", {2, 2, 2, 2}},
                                                                  {"stepToIdle1", {1, 1}},
                                                                  {"stepToIdle2", {1, 1}},
                                                                  {"stepUp1", {2, 2, 2, 2}},
                                                                  {"stepUp2", {2, 2, 2, 2}},
                                                                  {"stepDown1", {2, 2, 2, 2}},
                                                                  {"stepDown2", {2, 2, 2, 2}},
                                                                  {"fallInit", {2}},
                                                                  {"fall", {1, 1, 1, 1}},
                                                                  {"fallEnd", {2, 2}},
                                                                  {"turn", {2, 2}},
                                                                  {"die", {2, 2, 2}},
                                                                  {"select", {2, 2}},
                                                                  {"win", {2, 2, 2, 2}},
                                                                  {"push1", {2, 2, 2, 2}},
                                                                  {"push2", {2, 2, 2, 2}},
                                                                  {"pushUp1", {2, 2, 2, 2}},
                                                                  {"pushUp2", {2, 2, 2, 2}},
                                                                  {"climbInit", {3}},
                                                                  {"climbEnd", {2, 2}},
                                                                  {"digInit", {3, 3}},
                                                                  {"dig1", {2, 2}}};
  return lengths;
}

using SequenceLengths = std::vector<std::pair<std::string, std::vector<int>>>;

// Builds an "entities" atlas on the null renderer, every frame a 10x10 picture: the creatures'
// sequences under each given creature name, then the other given sequences.
inline void registerTestAtlas(const std::vector<std::string>& creatures, const SequenceLengths& others) {
  // Frames refer to this one region by its name, so a single picture serves however many sequences
  // are written.
  std::string xml =
      "<TextureAtlas imagePath=\"t.png\" isSequence=\"true\">\n"
      "<SubTexture name=\"pic\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>\n";
  // The info attribute holds a JSON array inside XML, so its inner quotes are written as XML
  // entities and turn into plain quotes when the XML is parsed. Lengths {2, 2} give two entries
  // naming the same picture, each of length 2 with no offset.
  auto sequence = [&](const std::string& name, const std::vector<int>& lengths) {
    std::string info = "[";
    // The comma goes in front of an entry except the first, so an empty list still gives a valid
    // empty array.
    for (std::size_t i = 0; i < lengths.size(); ++i)
      info += (i ? "," : "") + std::string("{&quot;name&quot;:&quot;pic&quot;,&quot;length&quot;:") +
              std::to_string(lengths[i]) + ",&quot;x&quot;:0,&quot;y&quot;:0}";
    xml += "<sequence name=\"" + name + "\" info=\"" + info + "]\"/>\n";
  };
  // Joins creature and sequence as in Gurdok_idle. The default set of five creatures with 25
  // sequences each gives 125 entries.
  for (const std::string& creature : creatures)
    for (const auto& [name, lengths] : creatureLengths()) sequence(creature + "_" + name, lengths);
  for (const auto& [name, lengths] : others) sequence(name, lengths);
  xml += "</TextureAtlas>";
  // The page has to be at least 10x10 for the region to lie inside it. It is passed beside the
  // description, and its pixels do not matter to the tests.
  platform::Bitmap page(16, 16);
  SequenceManager::createAtlas("entities", page, AtlasDescription::parse(xml, "test atlas"));
}

inline void registerTestAtlas() {
  // An object's sequence is its constructor name plus a suffix: place<Pushable> with
  // "pushable_crate" needs pushable_crate_idle here. A test with another object name needs another
  // entry.
  registerTestAtlas({"Gurdok", "Tolbo", "Brixo", "Yelba", "Moravel"}, {{"pushable_crate_idle", {6}},
                                                                       {"prize_apple_idle", {6}},
                                                                       {"Goal_idle", {6}},
                                                                       {"prize_taken", {2, 2}},
                                                                       {"Portal_idle", {3}}});
}

// A level made from an ASCII map ('#' solid, '^' killer, 'S' scalable wall, 'd' diggable ground) with
// entities placed by hand, played by a real PlaySession.
class EntityWorld : public ::testing::Test {
 protected:
  // The order matters: leftovers of an earlier test go first, the null renderer is current before
  // the atlas is built on it, and the session comes last, when devices and clock are in place.
  void SetUp() override {
    headless::resetGameStatics();
    headless::clearLiveObjects();
    platform::Renderer::setCurrent(platform::NullRenderer::create());
    registerTestAtlas();
    headless::useDesktopDevice();
    headless::useDesktopKeyboard();
    // Captures the fixture, so the player may be called only while this fixture lives. The second
    // argument is dropped.
    Entity::soundPlayer = [this](const std::string& name, double) { sounds.push_back(name); };
    clock = headless::useManualClock();
    session = std::make_shared<PlaySession>(20);
  }

  // The play ends while the game statics still exist, and they are reset last. Tests that loop
  // over cases call TearDown() and SetUp() themselves to get a fresh world, and gtest's own
  // closing call then ends the last one.
  void TearDown() override {
    session->endPlay();
    session.reset();
    headless::resetGameStatics();
  }

  // Needs at least one row, because the width comes from rows[0]; the other rows should be as
  // long. Column 0 is the left end and row 0 the top, so {"...", "#.#"} makes 3 columns by 2 rows
  // with a hole at (1, 1).
  void map(const std::vector<std::string>& rows) {
    auto& grid = TilePointManager::instance() ? *TilePointManager::instance()
                                              : TilePointManager::initialize(int(rows[0].size()), int(rows.size()));
    grid.changeSize(int(rows[0].size()), int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
      for (int c = 0; c < int(rows[r].size()); ++c) {
        const char ch = rows[r][c];
        // Ground to dig and walls to climb count as solid as well, while a killer cell is not
        // solid and can be entered. Any other character clears all four flags, which matters
        // because the grid may be one that was already in use.
        grid.setValues(c, r, ch == '#' || ch == 'S' || ch == 'd', ch == '^', ch == 'd', ch == 'S');
      }
  }

  // Constructor arguments come after params, so a caller that passes some must spell out params
  // too, if only as an empty object. The returned reference relies on the session holding the
  // entity after adopt(), since the local pointer ends here.
  template <class T, class... Args>
  T& place(int column, int row, nlohmann::json params = nlohmann::json::object(), Args&&... args) {
    auto entity = makeEntity<T>(std::forward<Args>(args)...);
    entity->setParameters(params);
    entity->forcePosition(column, row, 20);
    T& ref = *entity;
    session->adopt(entity);
    return ref;
  }

  // Comes after map() and place(). The session gets the address of keys, so the dispatcher has to
  // outlive the play; that is why it is a member.
  void start() {
    stage = platform::Stage::create(400, 200);
    goalLayer = std::make_shared<platform::Sprite>();
    playLayer = std::make_shared<platform::Sprite>();
    stage->addChild(goalLayer);
    stage->addChild(playLayer);
    session->startPlay(playLayer, goalLayer, stage, &keys);
  }

  // The session ticks first and time moves afterwards. Both clocks advance by the same amount, but
  // one takes milliseconds and the other seconds, hence the division.
  void run(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      session->tick();
      clock->advance(PlaySession::TICK_MS);
      platform::AnimationClock::main()->advanceTime(PlaySession::TICK_MS / 1000.0);
    }
  }

  // The sequences an entity shows while the play runs, one entry per change.
  std::vector<std::string> trail(const Entity& e, int ticks) {
    // Starts with the sequence shown before the first tick, so back() has an element to read. A
    // sequence that restarts itself adds no entry.
    std::vector<std::string> seen{e.currentSequence()};
    for (int i = 0; i < ticks; ++i) {
      run(1);
      if (seen.back() != e.currentSequence()) seen.push_back(e.currentSequence());
    }
    return seen;
  }

  // Runs until the creature shows that sequence (at most `limit` ticks); false when it never does.
  bool runUntil(const Entity& e, const std::string& sequence, int limit = 200) {
    // The check comes before the tick, so nothing runs if the sequence already shows. The check
    // after the loop covers the last tick: a limit of 200 means at most 200 ticks and 201 looks.
    for (int i = 0; i < limit; ++i) {
      if (e.currentSequence() == sequence) return true;
      run(1);
    }
    return e.currentSequence() == sequence;
  }

  void key(const std::string& name, bool down) {
    // at() throws for a name the map lacks, so a misspelt key stops the test instead of sending a
    // wrong code.
    keys.dispatchEventWith(down ? platform::Application::KEY_DOWN : platform::Application::KEY_UP,
                           platform::KeyEventData{Config::KEYBOARD_MAP.at(name), false});
  }

  std::shared_ptr<PlaySession> session;
  std::shared_ptr<platform::ManualClock> clock;
  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<platform::Sprite> goalLayer, playLayer;
  platform::EventDispatcher keys;
  // Sound names in playing order. Neither SetUp() nor TearDown() empties it.
  std::vector<std::string> sounds;
};

}  // namespace moravels::test
