#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class Stage;
}

namespace moravels {

class LevelInfo;

// A script, option or level the simulator cannot use; the message names the file.
class SimError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One scripted command: applied once `tick` game ticks have run.
struct SimCommand {
  enum class Kind { Select, Press, Release, Tap };
  int tick = 0;
  Kind kind = Kind::Select;
  std::string name;  // creature name, or key: left, right, up, down
  int column = 0;
  int row = 0;
};

struct SimOptions {
  // The application folder: level art library, level files by id.
  std::string appDir;
  // Default: the level's time limit plus 30 s.
  std::optional<int> maxTicks;
  bool trace = false;
  std::uint64_t seed = 1;
  // When set, receives the time each turn of the clock took while the level loaded, in ms, in order.
  std::vector<double>* loadTurnsMs = nullptr;
  // The screen the level is played on, in pixels.
  int width = 1280, height = 720;
  // When set, called after each game tick with the stage the game screen stands on (a benchmark draws it).
  std::function<void(platform::Stage&)> afterTick;
};

// Plays one level on the real game screen, headless, with the real game tick.
class Simulator {
 public:
  static constexpr std::int64_t TICK_MS = 32;
  // Time limit of a level missing from the catalogue.
  static constexpr unsigned DEFAULT_TIME_LIMIT = 60;

  static std::vector<SimCommand> parseScript(std::istream& in, const std::string& fileName);
  // Registers the "entities" sequence atlas and the "modifiers" hole stamps of the
  // application folder on a null renderer.
  static void loadPlayAtlases(const std::string& appDir);
  // Finds a level by file path or by id in the application folder.
  static std::string levelPath(const std::string& idOrFile, const std::string& appDir);
  // "Pack0Level1" for ".../Pack0Level1_info.xml".
  static std::string levelIdOf(const std::string& levelFile);
  // A copy of the catalogue's entry for the id, else an entry with the default time limit.
  static std::shared_ptr<LevelInfo> levelInfoFor(const std::string& levelId);

  // Plays the level file on a game screen and returns the outcome as one JSON object. The level's art
  // comes from the application folder's library.
  static nlohmann::json run(const std::string& levelFile, const std::vector<SimCommand>& script,
                            const SimOptions& options);
};

}  // namespace moravels
