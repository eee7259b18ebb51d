#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../entity/EntityWorld.h"
#include "entities/enemies/Enemy.h"
#include "entities/map_objects/HelpBase.h"
#include "entities/map_objects/Switch.h"
#include "entities/map_objects/Trap.h"
#include "entities/pushables/Cuete.h"

namespace moravels::test {

// A play that records what the entities tell the game.
class RecordingSession : public PlaySession {
 public:
  using PlaySession::PlaySession;
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, IntPoint>> modifiers;
  // Cells the hole shapes clear, as the tile map cuts them (offsets from the target cell).
  std::vector<IntPoint> holeShape{{0, 0}, {0, -1}, {0, -2}, {1, -1}, {-1, -1}};

  void showHelp(const std::string& what, const std::string& who) override {
    calls.push_back("show " + what + " " + who);
    PlaySession::showHelp(what, who);
  }
  void hideHelp(const std::string& what, const std::string& who) override {
    calls.push_back("hide " + what + " " + who);
    PlaySession::hideHelp(what, who);
  }
  void pushableLeftPlay(Pushable& pushable) override {
    calls.push_back("left " + pushable.entityId);
    PlaySession::pushableLeftPlay(pushable);
  }
  void addModifier(const std::string& name, int column, int row) override {
    modifiers.emplace_back(name, IntPoint{column, row});
    if (name != "Hole") return;
    auto* grid = TilePointManager::instance();
    for (const IntPoint& d : holeShape)
      if (grid->isDiggable(column + d.x, row + d.y, true))
        grid->addPermanentSolidModification(column + d.x, row + d.y, false);
  }
};

// The creature world with the enemies', traps' and switches' sequences in the atlas and a recording play.
class RecordingWorld : public EntityWorld {
 protected:
  void SetUp() override {
    EntityWorld::SetUp();
    SequenceManager::dispose();
    registerAtlas();
    recorder = std::make_shared<RecordingSession>(20);
    session = recorder;
  }

  void TearDown() override {
    // The play goes with the fixture's own handle on it, before the statics are reset.
    recorder.reset();
    EntityWorld::TearDown();
  }

  // The test atlas again, with the sequences of the kinds built here.
  static void registerAtlas() {
    registerTestAtlas({"Gurdok", "Tolbo", "Brixo", "Yelba"}, {{"pushable_crate_idle", {6}},
                                                              {"prize_apple_idle", {6}},
                                                              {"Cuete_idle", {6}},
                                                              {"Cuete_boom", {3, 3}},
                                                              {"Portal_idle", {3}},
                                                              {"switch_action", {2, 2, 2}},
                                                              {"floor_action", {2, 2}},
                                                              {"letrero_action", {2, 2}}});
  }

  // Runs the play while the clocks advance and collects every cell the entity stood on.
  std::set<std::pair<int, int>> visits(const Entity& e, int ticks) {
    std::set<std::pair<int, int>> cells{{e.column(), e.row()}};
    for (int i = 0; i < ticks; ++i) {
      run(1);
      cells.insert({e.column(), e.row()});
    }
    return cells;
  }

  static nlohmann::json params(const std::string& text) { return nlohmann::json::parse(text); }

  std::shared_ptr<RecordingSession> recorder;
};

}  // namespace moravels::test
