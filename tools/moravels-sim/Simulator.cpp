/*
 * Plays a level without a display or a player: script text becomes commands ordered by tick, a
 * GameScreen loads the level, and the outcome comes back as JSON. The shared atlases are
 * registered separately and stay from one play to the next. For each play, run builds a
 * HeadlessGame, which swaps process-wide statics on construction and cleans up on destruction, so
 * two plays must not overlap. Loading advances the manual clock alone. After that, each pass of
 * the loop applies the commands that are due and then moves both clocks by one tick.
 */
#include "Simulator.h"

#include "HeadlessSetup.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "app/Config.h"
#include "app/Input.h"
#include "app/Moravels.h"
#include "assets/AssetNames.h"
#include "assets/AssetsManager.h"
#include "data/MoravelsData.h"
#include "data/MoravelsRateManager.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entities/moravels/Moravel.h"
#include "entity/Entity.h"
#include "inputHub/InputHub.h"
#include "packsInfo/LevelInfo.h"
#include "packsInfo/PackInfo.h"
#include "packsInfo/PacksInfo.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Stage.h"
#include "platform/movie/ArtLibrary.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ApplicationFolder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DeviceCapabilities.h"
#include "screens/GameScreen.h"
#include "screens/GameSession.h"
#include "screens/gallo/Gallo.h"
#include "texture/AtlasDescription.h"
#include "utils/FPSWatcher.h"
#include "utils/Random.h"
#include "utils/SequenceManager.h"
#include "utils/TextureManager.h"

namespace fs = std::filesystem;

namespace moravels {

namespace {
// Carriage returns count as blanks, so scripts with Windows line endings parse the same way. Text
// of blanks alone gives an empty string, which parseScript skips.
std::string trim(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  // With begin found, the second search must succeed too. For "  5 tap\r" begin is 2 and the last
  // kept character is at 6, so 6 - 2 + 1 = 5 characters remain.
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// The match is case-sensitive, and pressKey later looks these same names up in KEYBOARD_MAP.
bool isDirection(const std::string& key) { return key == "left" || key == "right" || key == "up" || key == "down"; }

nlohmann::json snapshot(int tick) {
  nlohmann::json entities = nlohmann::json::array();
  for (const Entity* e : Entity::list()) {
    // A creature counts as not alive from the moment it is dying, before it is dead. Entities of
    // other classes make the cast null and are judged by their destroyed flag.
    const auto* creature = dynamic_cast<const Moravel*>(e);
    const bool alive = creature ? !creature->isDead && !creature->isDying : !e->destroyed;
    // The part after the last underscore of idByCounter follows the '#', so "x_12" contributes
    // "12". Without an underscore, npos + 1 wraps to 0 and the whole string is used.
    entities.push_back({{"id", e->entityId + "#" + e->idByCounter.substr(e->idByCounter.rfind('_') + 1)},
                        {"column", e->column()},
                        {"row", e->row()},
                        {"sequence", e->currentSequence()},
                        {"facing", e->currentFacing()},
                        {"standing", e->currentStanding()},
                        {"alive", alive}});
  }
  return {{"tick", tick}, {"entities", entities}};
}
}  // namespace

std::vector<SimCommand> Simulator::parseScript(std::istream& in, const std::string& fileName) {
  std::vector<SimCommand> commands;
  std::string line;
  // Blank and comment lines are counted too, so the number in an error message is the line's place
  // in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    // Without a '#', find returns npos and substr keeps the whole line.
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    // This helper always throws, so no check below goes on with a half-read command.
    auto fail = [&](const std::string& problem) {
      throw SimError(fileName + ":" + std::to_string(number) + ": " + problem + " in \"" + line + "\"");
    };
    std::istringstream words(line);
    SimCommand c;
    std::string verb, extra;
    // A number too large for int makes the extraction fail, so it is refused here like a missing
    // one.
    if (!(words >> c.tick) || c.tick < 0) fail("a command starts with a tick number of 0 or more");
    if (!(words >> verb)) fail("a tick needs a command");
    if (verb == "select") {
      c.kind = SimCommand::Kind::Select;
      if (!(words >> c.name)) fail("select needs a creature name");
    } else if (verb == "press" || verb == "release") {
      c.kind = verb == "press" ? SimCommand::Kind::Press : SimCommand::Kind::Release;
      if (!(words >> c.name) || !isDirection(c.name)) fail(verb + " needs one of left, right, up, down");
    } else if (verb == "tap") {
      c.kind = SimCommand::Kind::Tap;
      // The cell is not checked against the level's size; negative and far-off values pass through
      // to tap.
      if (!(words >> c.column >> c.row)) fail("tap needs a column and a row");
    } else {
      fail("unknown command \"" + verb + "\"");
    }
    // Leftover words are an error, so "5 tap 3 4 6" is refused rather than played as a tap on 3,
    // 4.
    if (words >> extra) fail("unexpected \"" + extra + "\"");
    commands.push_back(c);
  }
  // run walks the commands once with a rising index, so they must be in tick order. The sort is
  // stable to keep file order within a tick: 10 press left, 5 select tolbo, 10 release left
  // becomes 5 select, 10 press, 10 release.
  std::stable_sort(commands.begin(), commands.end(),
                   [](const SimCommand& a, const SimCommand& b) { return a.tick < b.tick; });
  return commands;
}

namespace {

namespace names = AssetNames;

// Every page "<prefix>*.xml" of the folder with its PNG, handed to `add`.
void loadAtlasPages(const fs::path& folder, const std::string& prefix,
                    const std::function<void(std::vector<std::uint8_t>&, AtlasXml, const std::string&)>& add) {
  // With an error code, a missing folder gives false instead of a filesystem exception, and the
  // SimError below names it.
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw SimError(folder.string() + ": no such folder in the application folder");
  std::vector<fs::path> descriptions;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".xml" && entry.path().filename().string().starts_with(prefix))
      descriptions.push_back(entry.path());
  // A directory is listed in no particular order; sorting makes the pages register in the same
  // order on each run.
  std::sort(descriptions.begin(), descriptions.end());
  if (descriptions.empty()) throw SimError(folder.string() + ": holds no atlas description " + prefix + "*.xml");
  for (const auto& path : descriptions) {
    auto xml = AtlasDescription::loadFile(path.string());
    const std::string imagePath = xml->document_element().attribute("imagePath").value();
    // The image name is taken relative to the description's own folder. Without an imagePath
    // attribute, "a.xml" is paired with "a.png".
    const fs::path image = path.parent_path() / (imagePath.empty() ? path.stem().string() + ".png" : imagePath);
    std::ifstream file(image, std::ios::binary);
    if (!file) throw SimError(image.string() + ": the atlas page named by " + path.string() + " cannot be read");
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    add(bytes, xml, image.string());
  }
}

}  // namespace

void Simulator::loadPlayAtlases(const std::string& appDir) {
  // A renderer that is already current is kept. One made here stays current, so HeadlessGame finds
  // it later and does not create its own.
  if (!platform::Renderer::hasCurrent()) platform::Renderer::setCurrent(platform::NullRenderer::create());
  // The empty prefix takes in every .xml file of the folder.
  loadAtlasPages(fs::path(appDir) / names::ENTITIES_DIR, "", [](auto& bytes, AtlasXml xml, const std::string& source) {
    SequenceManager::registerCompressedAtlas("entities", bytes, xml, source);
  });
  // The hole stamps, so that digging and blasts cut the level art as in the game.
  const std::string modifiers(names::ATLAS_MODIFIERS);
  // The underscore belongs to the file names only; the pages are registered under the atlas name
  // without it.
  loadAtlasPages(fs::path(appDir) / names::INTERFACE_DIR, modifiers + "_",
                 [&](auto& bytes, AtlasXml xml, const std::string& source) {
                   TextureManager::registerCompressedAtlas(modifiers, bytes, xml, source);
                 });
}

// An existing file wins over an id of the same spelling.
std::string Simulator::levelPath(const std::string& idOrFile, const std::string& appDir) {
  std::error_code error;
  if (fs::is_regular_file(idOrFile, error)) return idOrFile;
  const fs::path byId = fs::path(appDir) / LevelDescription::pathFor(idOrFile);
  // With an empty appDir the path would be relative to the working directory, so an id is not
  // looked up then.
  if (!appDir.empty() && fs::is_regular_file(byId, error)) return byId.string();
  throw SimError(idOrFile + ": no such level file, and no level of that id in \"" + appDir + "\"");
}

std::string Simulator::levelIdOf(const std::string& levelFile) {
  std::string id = fs::path(levelFile).filename().string();
  // The suffix is 9 characters long and must end the name. "Pack0Level1_info.xml" has 20
  // characters with the suffix at 11, and 11 + 9 = 20, so the id is cut to "Pack0Level1". Other
  // names just lose their last extension.
  if (auto at = id.rfind("_info.xml"); at != std::string::npos && at + 9 == id.size())
    id.resize(at);
  else
    id = fs::path(id).stem().string();
  return id;
}

std::shared_ptr<LevelInfo> Simulator::levelInfoFor(const std::string& levelId) {
  // The packs are searched in order and the first match wins. The caller gets its own object, so
  // replacing its fields leaves the catalogue's entry as it was.
  for (const auto& pack : {PacksInfo::pack0(), PacksInfo::pack1(), PacksInfo::pack2(), PacksInfo::pack3()})
    for (const auto& level : pack->levelsInfo)
      if (level->levelId == levelId) return std::make_shared<LevelInfo>(*level);
  return std::make_shared<LevelInfo>(levelId, 1, DEFAULT_TIME_LIMIT, false, "");
}

namespace {
// The statics the game screen reads, set for one headless play and put back when it ends.
class HeadlessGame {
 public:
  // The initializer list saves the old values before the body overwrites them, so new statics to
  // be restored must be saved there as well.
  HeadlessGame(const SimOptions& options, const std::string& levelId, const std::string& levelText)
      : previousNavigate_(GameScreen::navigate),
        previousDesignEvent_(GameScreen::sendDesignEvent),
        previousSound_(Entity::soundPlayer),
        previousGalloSound_(Gallo::playSound),
        previousAppDir_(platform::applicationFolder().root()) {
    if (!platform::Renderer::hasCurrent())
      platform::Renderer::setCurrent(platform::NullRenderer::create(options.width, options.height));
    platform::AnimationClock::main()->purge();
    headless::resetPlayStatics();
    // Seeding comes before the screen exists, so random draws made while loading also follow
    // options.seed.
    Random::seed(options.seed);
    headless::useDesktopDevice();
    headless::useDesktopKeyboard();
    clock = headless::useManualClock();
    Entity::soundPlayer = nullptr;
    Gallo::playSound = [](const std::string&) {};
    Moravels::VIEWPORT = {0, 0, float(options.width), float(options.height)};
    Moravels::currentLevelInfo = Simulator::levelInfoFor(levelId);
    AssetsManager::instance().entitiesReady = true;
    // An empty appDir leaves the current application folder in place.
    if (!options.appDir.empty()) platform::setApplicationFolder(options.appDir);
    // The level file given on the command line stands in for the one of that id in the folder.
    IrregularTilemap::setFileReader([path = LevelDescription::pathFor(levelId), levelText](const std::string& p) {
      return p == path ? levelText : platform::applicationFolder().readFile(p);
    });
    // This is the address of a member, so the object must stay put and outlive the screen's use of
    // it.
    GameScreen::keySource = &keys;
    // Leaving the screen does nothing here; run watches the screen's finished flag instead.
    GameScreen::navigate = [](const std::string&, std::any) {};
    GameScreen::sendDesignEvent = [](const std::string&) {};
    // The library is built on the current application folder, so this must follow
    // setApplicationFolder.
    GameScreen::levelsAssets = std::make_shared<platform::ArtLibrary>(platform::applicationFolder());
    stage = platform::Stage::create(float(options.width), float(options.height));
  }

  // The screen goes first, while the clock and the statics it was built with are still in place;
  // only then are the earlier values put back.
  ~HeadlessGame() {
    if (screen) screen->dispose();
    screen.reset();
    // Pop-ups are freed on the next turn of the clock.
    clock->advance(1);
    // The id is copied ahead of resetPlayStatics because disposeAtlas needs it afterwards.
    const std::string levelId = Moravels::currentLevelInfo ? Moravels::currentLevelInfo->levelId : "";
    GameScreen::navigate = previousNavigate_;
    GameScreen::sendDesignEvent = previousDesignEvent_;
    platform::AnimationClock::main()->purge();
    headless::resetPlayStatics();
    // The level's own art goes; the atlases every level shares stay for the next play.
    TextureManager::disposeAtlas(levelId);
    platform::setApplicationFolder(previousAppDir_);
    platform::setAppClock(nullptr);
    Entity::soundPlayer = previousSound_;
    Gallo::playSound = previousGalloSound_;
  }

  // A copy would restore the statics a second time, and keySource points into this one object.
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Both clocks, as the game's frame loop moves them.
  void step(std::int64_t ms) {
    // The application clock takes milliseconds and the animation clock seconds, so a tick of 32
    // becomes 0.032.
    clock->advance(ms);
    platform::AnimationClock::main()->advanceTime(double(ms) / 1000.0);
  }

  std::shared_ptr<platform::ManualClock> clock;
  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<GameScreen> screen;
  platform::EventDispatcher keys;

 private:
  std::function<void(const std::string&, std::any)> previousNavigate_;
  std::function<void(const std::string&)> previousDesignEvent_;
  decltype(Entity::soundPlayer) previousSound_;
  std::function<void(const std::string&)> previousGalloSound_;
  fs::path previousAppDir_;
};

// The map lookup throws for an unknown name, so callers pass names already checked by parseScript
// or apply.
void pressKey(platform::EventDispatcher& keys, const char* type, const std::string& name) {
  keys.dispatchEventWith(type, platform::KeyEventData{Config::KEYBOARD_MAP.at(name), false});
}

// A tap on the middle of a cell, in stage coordinates through the camera.
void tap(HeadlessGame& game, int column, int row) {
  const auto& layer = game.screen->tileMap->tileLayers()[5];
  const int g = game.screen->session()->gridModuleSize();
  // In floating point: a tap far off the grid hits nothing, and cannot overflow.
  const float half = float(g) / 2;
  // With a module of 40, column 3 gives 3 * 40 + 20 = 140 in the layer's coordinates, which the
  // layer then converts for the stage.
  const platform::Point at = layer->localToGlobal({float(column) * float(g) + half, float(row) * float(g) + half});
  // Both phases come at the same point with no clock movement between them, so no tick passes
  // while the touch is down.
  game.stage->injectTouch(0, platform::TouchPhase::BEGAN, at.x, at.y);
  game.stage->injectTouch(0, platform::TouchPhase::ENDED, at.x, at.y);
}

void apply(HeadlessGame& game, const SimCommand& c) {
  switch (c.kind) {
    case SimCommand::Kind::Select: {
      // The creature keys select as the player's would; other names select nothing.
      std::string name = c.name;
      // Going through unsigned char matters because tolower is undefined for negative char values.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
      // This test also keeps names outside the keyboard map from reaching the throwing lookup in
      // pressKey.
      if (name != "gurdok" && name != "tolbo" && name != "brixo" && name != "yelba") break;
      pressKey(game.keys, platform::Application::KEY_DOWN, name);
      pressKey(game.keys, platform::Application::KEY_UP, name);
      break;
    }
    // Only the key-down event is sent, so a script needs its own release command to send the
    // key-up.
    case SimCommand::Kind::Press:
      pressKey(game.keys, platform::Application::KEY_DOWN, c.name);
      break;
    case SimCommand::Kind::Release:
      pressKey(game.keys, platform::Application::KEY_UP, c.name);
      break;
    case SimCommand::Kind::Tap:
      tap(game, c.column, c.row);
      break;
  }
}
}  // namespace

nlohmann::json Simulator::run(const std::string& levelFile, const std::vector<SimCommand>& script,
                              const SimOptions& options) {
  std::string text;
  try {
    text = platform::readWholeFile(levelFile, levelFile);
  } catch (const std::exception& e) {
    throw SimError(e.what());
  }
  // Read here first, so that a bad file is named as given rather than by its place in the folder.
  LevelDescription::fromText(text, levelFile, {});
  const std::string levelId = levelIdOf(levelFile);
  // From here on the statics are replaced, and any exception thrown below unwinds through the
  // destructor, which cleans up after the play.
  HeadlessGame game(options, levelId, text);
  try {
    // The art file is checked here; its pictures are read as the level loads, as in the game.
    GameScreen::levelsAssets->clip(levelId, platform::ArtLibrary::Pictures::OnUse);
  } catch (const std::exception& e) {
    throw SimError(levelFile + ": no art for the level in \"" + platform::applicationFolder().root().string() + "\" (" +
                   e.what() + ")");
  }

  game.screen = std::make_shared<GameScreen>();
  game.stage->addChild(game.screen);
  {
    // The screen starts its load as its transition ends: the first turn of the load.
    const auto start = std::chrono::steady_clock::now();
    game.screen->onScreenTransitionComplete();
    if (options.loadTurnsMs)
      options.loadTurnsMs->push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // Loading runs on the application clock alone, so play starts with both clocks in step.
  constexpr int LOAD_LIMIT_MS = 10 * 60 * 1000;
  // The clock is manual, so these up to 600000 turns of 1 ms do no real waiting. The loop ends
  // early once play has started or the screen is destroyed.
  for (int ms = 0; ms < LOAD_LIMIT_MS && !game.screen->gameStarted && !game.screen->destroyed; ++ms) {
    if (!options.loadTurnsMs) {
      game.clock->advance(1);
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    game.clock->advance(1);
    options.loadTurnsMs->push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // Reached both when the turns run out and when the screen was destroyed during the load.
  if (!game.screen->gameStarted)
    throw SimError(levelFile + ": the game screen could not load the level (see the errors above)");

  GameScreen& screen = *game.screen;
  const std::shared_ptr<GameSession> session = screen.session();
  // A time of 60 gives (60 + 30) * 1000 / 32 = 2812 ticks, with the fraction dropped.
  const int limit =
      options.maxTicks.value_or(static_cast<int>((Moravels::currentLevelInfo->time + 30) * 1000 / TICK_MS));
  nlohmann::json trace = nlohmann::json::array();
  std::size_t next = 0;
  while (session->ticks() < limit && !screen.finished && !screen.destroyed) {
    // Commands for tick 0 act before the first step, and one for tick 10 acts once 10 ticks have
    // run. Commands later than the end of play are not applied.
    for (; next < script.size() && script[next].tick <= session->ticks(); ++next) apply(game, script[next]);
    game.step(TICK_MS);
    if (options.afterTick) options.afterTick(*game.stage);
    // The snapshot follows the step, so the trace has no entry for the state before the first
    // tick.
    if (options.trace) trace.push_back(snapshot(session->ticks()));
  }

  // A play stopped by the tick limit is not finished, so won and lost can both be false.
  nlohmann::json result = {{"won", screen.gameWon},
                           {"lost", screen.finished && !screen.gameWon},
                           {"keyTaken", screen.keyTaken || session->keyTaken()},
                           {"ticks", session->ticks()},
                           {"seconds", screen.finished ? screen.gameTime : screen.elapsedSeconds()},
                           {"seed", options.seed}};
  if (options.trace) result["trace"] = std::move(trace);
  return result;
}

}  // namespace moravels
