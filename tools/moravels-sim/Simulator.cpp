#include "Simulator.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/Config.h"
#include "app/Input.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "entities/moravels/Moravel.h"
#include "entity/Entity.h"
#include "entity/PlaySession.h"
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

namespace fs = std::filesystem;

namespace moravels {

namespace {
std::string trim(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

bool isDirection(const std::string& key) { return key == "left" || key == "right" || key == "up" || key == "down"; }

nlohmann::json snapshot(int tick) {
  nlohmann::json entities = nlohmann::json::array();
  for (const Entity* e : Entity::list()) {
    const auto* creature = dynamic_cast<const Moravel*>(e);
    const bool alive = creature ? !creature->isDead && !creature->isDying : !e->destroyed;
    entities.push_back({{"id", e->entityId + "#" + e->idByCounter.substr(e->idByCounter.find('_') + 1)},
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
  for (int number = 1; std::getline(in, line); ++number) {
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    auto fail = [&](const std::string& problem) {
      throw SimError(fileName + ":" + std::to_string(number) + ": " + problem + " in \"" + line + "\"");
    };
    std::istringstream words(line);
    SimCommand c;
    std::string verb, extra;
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
      if (!(words >> c.column >> c.row)) fail("tap needs a column and a row");
    } else {
      fail("unknown command \"" + verb + "\"");
    }
    if (words >> extra) fail("unexpected \"" + extra + "\"");
    commands.push_back(c);
  }
  std::stable_sort(commands.begin(), commands.end(),
                   [](const SimCommand& a, const SimCommand& b) { return a.tick < b.tick; });
  return commands;
}

void Simulator::loadEntitiesAtlas(const std::string& appDir) {
  if (!platform::Renderer::hasCurrent()) platform::Renderer::setCurrent(platform::NullRenderer::create());
  const fs::path folder = fs::path(appDir) / "entities";
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw SimError(folder.string() + ": no entities folder in the application folder");
  std::vector<fs::path> descriptions;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".xml") descriptions.push_back(entry.path());
  std::sort(descriptions.begin(), descriptions.end());
  if (descriptions.empty()) throw SimError(folder.string() + ": holds no atlas description");
  for (const auto& path : descriptions) {
    auto xml = AtlasDescription::loadFile(path.string());
    const std::string imagePath = xml->document_element().attribute("imagePath").value();
    const fs::path image = path.parent_path() / (imagePath.empty() ? path.stem().string() + ".png" : imagePath);
    std::ifstream file(image, std::ios::binary);
    if (!file) throw SimError(image.string() + ": the atlas page named by " + path.string() + " cannot be read");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    SequenceManager::registerCompressedAtlas("entities", bytes, xml, image.string());
  }
}

std::string Simulator::levelPath(const std::string& idOrFile, const std::string& appDir) {
  std::error_code error;
  if (fs::is_regular_file(idOrFile, error)) return idOrFile;
  const fs::path byId = fs::path(appDir) / LevelDescription::pathFor(idOrFile);
  if (!appDir.empty() && fs::is_regular_file(byId, error)) return byId.string();
  throw SimError(idOrFile + ": no such level file, and no level of that id in \"" + appDir + "\"");
}

nlohmann::json Simulator::run(const LevelDescription& level, const std::vector<SimCommand>& script,
                              const SimOptions& options, const std::string& levelFile) {
  Random::seed(options.seed);
  platform::DeviceCapabilities device;
  device.os = "Linux";
  device.touchscreenType = "finger";
  device.physicalKeyboardType = "alphanumeric";
  platform::setDeviceCapabilities(device);
  // The desktop build's map: arrow keys.
  Config::KEYBOARD_MAP = Config::KEYBOARD_DESKTOP;
  Config::INPUTS = {"Touch", "Keyboard"};
  Input::keyboardMapping();
  auto previousSound = Entity::soundPlayer;
  Entity::soundPlayer = nullptr;
  Entity::entityCounter = 0;

  auto clock = std::make_shared<platform::ManualClock>();
  platform::setAppClock(clock);
  auto animation = platform::AnimationClock::main();
  animation->purge();

  const int g = level.gridModuleSize > 0 ? static_cast<int>(level.gridModuleSize) : 20;
  auto stage = platform::Stage::create(static_cast<float>(std::max(1, level.columns * g)),
                                       static_cast<float>(std::max(1, level.rows * g)));
  auto goalLayer = std::make_shared<platform::Sprite>();
  auto playLayer = std::make_shared<platform::Sprite>();
  stage->addChild(goalLayer);
  stage->addChild(playLayer);
  platform::EventDispatcher keys;

  auto session = std::make_shared<PlaySession>(g);
  session->loadLevel(level, levelFile);
  session->startPlay(playLayer, goalLayer, stage, &keys);
  session->startTicking(*clock);

  const int limit = options.maxTicks.value_or(static_cast<int>((options.timeLimit + 30) * 1000 / PlaySession::TICK_MS));
  nlohmann::json trace = nlohmann::json::array();
  std::size_t next = 0;
  while (session->ticks() < limit && !session->finished()) {
    for (; next < script.size() && script[next].tick <= session->ticks(); ++next) {
      const SimCommand& c = script[next];
      switch (c.kind) {
        case SimCommand::Kind::Select:
          session->onMoravelSelectedByName(c.name);
          break;
        case SimCommand::Kind::Press:
        case SimCommand::Kind::Release:
          keys.dispatchEventWith(c.kind == SimCommand::Kind::Press ? platform::Application::KEY_DOWN
                                                                   : platform::Application::KEY_UP,
                                 platform::KeyEventData{Config::KEYBOARD_MAP.at(c.name), false});
          break;
        case SimCommand::Kind::Tap: {
          const float x = static_cast<float>(c.column * g + g / 2), y = static_cast<float>(c.row * g + g / 2);
          stage->injectTouch(0, platform::TouchPhase::BEGAN, x, y);
          stage->injectTouch(0, platform::TouchPhase::ENDED, x, y);
          break;
        }
      }
    }
    clock->advance(PlaySession::TICK_MS);
    animation->advanceTime(PlaySession::TICK_MS / 1000.0);
    if (options.trace) trace.push_back(snapshot(session->ticks()));
  }

  nlohmann::json result = {{"won", session->won()},     {"lost", session->lost()},
                           {"keyTaken", session->keyTaken()}, {"ticks", session->ticks()},
                           {"seconds", session->seconds()}, {"seed", options.seed}};
  if (options.trace) result["trace"] = std::move(trace);
  session->stopTicking();
  session->endPlay();
  animation->purge();
  InputHub::resetKeyboard();
  platform::setAppClock(nullptr);
  Entity::soundPlayer = previousSound;
  return result;
}

}  // namespace moravels
