// One game screen on a stage of its own, playing small levels written here.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../data/TempDataFolder.h"
#include "../../entity/EntityWorld.h"
#include "app/Moravels.h"
#include "assets/AssetsManager.h"
#include "data/AdManager.h"
#include "data/MoravelsData.h"
#include "data/MoravelsRateManager.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entities/moravels/Moravel.h"
#include "entities/pushables/Pushable.h"
#include "entity/Entity.h"
#include "packsInfo/LevelInfo.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ApplicationFolder.h"
#include "screens/GameScreen.h"
#include "screens/GameSession.h"
#include "screens/gallo/Gallo.h"
#include "utils/FPSWatcher.h"
#include "utils/TextureManager.h"

namespace gamescreen_testing {

namespace fs = std::filesystem;
using moravels::GameScreen;

// A level from an ASCII map ('#' solid, '^' killer, '.' air) and entities: class short name, column, row.
struct TestLevel {
  // Ten columns by six rows with the floor in row 5, so an entity placed at row 4 stands right on
  // it.
  std::vector<std::string> map = {"..........", "..........", "..........", "..........", "..........", "##########"};
  std::vector<std::tuple<std::string, int, int>> entities;
};

// Names without a branch fall through to the creatures' package: "Gurdok" becomes
// "kestrova.moravels.entities.moravels.Gurdok". A new kind of object or pushable needs its own
// branch here.
inline std::string className(const std::string& shortName) {
  if (shortName == "Goal" || shortName == "Portal") return "kestrova.moravels.entities.map_objects." + shortName;
  if (shortName == "Apple") return "kestrova.moravels.entities.pushables.Apple";
  return "kestrova.moravels.entities.moravels." + shortName;
}

// The first row sets the column count, so the map must have at least one row and all rows must be
// equally long. A cell is 20 units wide, so the default 10 x 6 map makes a level of 200 x 120.
inline std::string levelXml(const TestLevel& level) {
  const int columns = int(level.map[0].size()), rows = int(level.map.size()), w = columns * 20, h = rows * 20;
  std::string x = "<LevelInfo width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\">";
  x += "<data gridModuleSize=\"20\"/><box_0 width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
       "\" scale=\"1\"/>";
  x += "<box_1_2_3_4 columns=\"" + std::to_string(columns) + "\" rows=\"" + std::to_string(rows) + "\" width=\"" +
       std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/><grid>";
  // A tile carries no position of its own. The order of writing, row by row and from left to
  // right, is what ties it to its cell.
  for (const auto& row : level.map)
    for (char c : row)
      x += std::string("<tile isSolid=\"") + (c == '#' ? "true" : "false") + "\" isKiller=\"" +
           (c == '^' ? "true" : "false") + "\" isScalable=\"false\" isDiggable=\"false\"/>";
  x += "</grid><entities>";
  for (const auto& [name, column, row] : level.entities)
    x += "<entity className=\"" + className(name) + "\" params=\"{}\" column=\"" + std::to_string(column) +
         "\" row=\"" + std::to_string(row) + "\"/>";
  return x + "</entities><texturesToProcess><texture child=\"0\"/></texturesToProcess><cachedPositions/></LevelInfo>";
}

// Sets up the game's statics for one screen and turns its outward calls into records: navigation
// goes to screensShown, analytics to events, the rooster's sounds to sounds. Level files are read
// from the files map instead of the disk.
class GameScreenWorld : public ::testing::Test {
 protected:
  static constexpr const char* LEVEL = "Pack3Level6";

  // The resets come first, so that they cannot undo the device, clock, viewport and hooks
  // installed after them.
  void SetUp() override {
    moravels::headless::resetGameStatics();
    moravels::headless::clearLiveObjects();
    platform::Renderer::setCurrent(platform::NullRenderer::create(1280, 720));
    moravels::test::registerTestAtlas();
    moravels::headless::useDesktopDevice();
    moravels::headless::useDesktopKeyboard();
    moravels::Entity::soundPlayer = [](const std::string&, double) {};
    clock = moravels::headless::useManualClock();
    moravels::Moravels::VIEWPORT = {0, 0, 1280, 720};
    // Made anew for each test, so a test may change its time limit without touching the next one.
    moravels::Moravels::currentLevelInfo = std::make_shared<moravels::LevelInfo>(LEVEL, 1, 60, false, "Pack0");
    moravels::AssetsManager::instance().entitiesReady = true;
    writeArt();
    platform::setApplicationFolder(app);
    GameScreen::levelsAssets.reset();
    GameScreen::keySource = &keys;
    // These hooks capture this, so they must not be called once the fixture is gone.
    GameScreen::navigate = [this](const std::string& id, std::any) { screensShown.push_back(id); };
    GameScreen::sendDesignEvent = [this](const std::string& id) { events.push_back(id); };
    moravels::Gallo::playSound = [this](const std::string& name) { sounds.push_back(name); };
    // A path that is not in files throws; a test gets a missing level simply by not adding one.
    moravels::IrregularTilemap::setFileReader([this](const std::string& path) {
      auto it = files.find(path);
      if (it == files.end()) throw std::runtime_error("no such file");
      return it->second;
    });
    stage = platform::Stage::create(1280, 720);
  }

  void TearDown() override {
    // The screen goes while the clock and the statics it was built on are still in place. Some
    // tests have disposed it already, so dispose() has to bear a second call.
    if (screen) screen->dispose();
    screen.reset();
    // Pop-ups are freed on the next turn of the clock.
    clock->advance(1);
    moravels::headless::resetGameStatics();
    std::error_code ec;
    fs::remove_all(app, ec);
  }

  // The smallest art that will do: one group with one marker piece, placed by an identity
  // transform. It lies in the application folder under the level's id.
  void writeArt() {
    fs::create_directories(app / "levels/LevelsAssets" / LEVEL);
    std::ofstream(app / "levels/LevelsAssets" / LEVEL / "art.json")
        << R"({"groups": [{"name": "g0", "pieces": [{"className": "Marker", "kind": "marker", "bounds": [0, 0, 20, 20], "transform": [1, 0, 0, 1, 0, 0]}]}]})";
  }

  // Makes the screen, puts it on the stage and loads the level until play starts.
  void enter(const TestLevel& level) {
    files[std::string("levels/") + LEVEL + "_info.xml"] = levelXml(level);
    screen = std::make_shared<GameScreen>();
    stage->addChild(screen);
    screen->onScreenTransitionComplete();
    // Waits at most 200 steps of 50 ms, ten seconds of test time, and gives up early if the screen
    // is destroyed. It reports no failure itself, so tests that depend on play check gameStarted
    // afterwards.
    for (int i = 0; i < 200 && !screen->gameStarted && !screen->destroyed; ++i) step(50);
  }

  // Time passes on both clocks, in game ticks.
  void step(std::int64_t ms = 32) {
    // The manual clock takes milliseconds and the animation clock seconds, so 32 becomes 0.032.
    // Both must move together, or timers and animations would drift apart.
    clock->advance(ms);
    platform::AnimationClock::main()->advanceTime(double(ms) / 1000.0);
  }
  // Rounds up to whole steps: half a second takes 16 steps, which is 512 ms.
  void runFor(double seconds) {
    for (double t = 0; t < seconds; t += 0.032) step(32);
  }
  // The condition is tested before each step, so one that already holds costs no time, and once
  // more at the end, so one met by the last step still counts.
  template <typename Cond>
  bool runUntil(Cond cond, double limit = 20) {
    for (double t = 0; t < limit; t += 0.032) {
      if (cond()) return true;
      step(32);
    }
    return cond();
  }

  // Searches from the newest event back. An event is a name, a colon and JSON, so for "Win" the
  // text from position 4 is parsed. The colon in the prefix keeps a name from matching a longer
  // one. With no match the result is a null value, which the caller must check.
  nlohmann::json lastEvent(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->rfind(name + ":", 0) == 0) return nlohmann::json::parse(it->substr(name.size() + 1));
    return nullptr;
  }

  testing_data::TempDataFolder data;
  // Built from data.path, so it has to be declared after data.
  fs::path app = data.path / "app";
  std::shared_ptr<platform::ManualClock> clock;
  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<GameScreen> screen;
  platform::EventDispatcher keys;
  std::map<std::string, std::string> files;
  std::vector<std::string> screensShown, events, sounds;
};

// A level won by a prize that stands on its portal; the key under the creature or far away.
inline TestLevel prizeLevel(bool withKey) {
  TestLevel level;
  // The apple and the portal share cell (5, 4), which is what wins the level. The portal stays
  // last in the list because tests remove it with pop_back() to keep the level from being won.
  level.entities = {{"Gurdok", 1, 4}, {"Goal", withKey ? 1 : 8, 4}, {"Apple", 5, 4}, {"Portal", 5, 4}};
  return level;
}

}  // namespace gamescreen_testing
