#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace moravels {

struct LevelDescription;

// A script or option the simulator cannot use; the message names the file and line.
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
  std::string appDir;
  std::optional<int> maxTicks;
  bool trace = false;
  std::uint64_t seed = 1;
  // Seconds of the level's time limit; the default run lasts this plus 30 s.
  unsigned timeLimit = 60;
};

// Plays one level headless with the real game tick.
class Simulator {
 public:
  static std::vector<SimCommand> parseScript(std::istream& in, const std::string& fileName);
  // Registers the "entities" sequence atlas of the application folder on a null renderer.
  static void loadEntitiesAtlas(const std::string& appDir);
  // Finds a level by file path or by id in the application folder.
  static std::string levelPath(const std::string& idOrFile, const std::string& appDir);

  // The outcome as one JSON object.
  static nlohmann::json run(const LevelDescription& level, const std::vector<SimCommand>& script,
                            const SimOptions& options, const std::string& levelFile = "");
};

}  // namespace moravels
