#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The game's command line:
//   moravels [--headless] [--window WxH] [--app-dir DIR] [--data-dir DIR]
//            [--quit-after SECONDS] [--screenshot FILE]
struct LaunchOptions {
  bool headless = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  std::string appDir;      // empty: the build's application folder
  std::string dataDir;     // empty: SDL's preference path
  double quitAfter = 0;    // seconds; 0 runs until closed
  std::string screenshot;  // PNG of the last frame, written on quit
};

struct LaunchParse {
  std::optional<LaunchOptions> options;  // none on an error or --help
  std::string error;                     // what was wrong, naming the option
  bool help = false;
};

LaunchParse parseLaunchOptions(const std::vector<std::string>& args);  // args without the program name
LaunchParse parseLaunchOptions(int argc, const char* const* argv);
std::string launchUsage(const std::string& program);

}  // namespace platform
