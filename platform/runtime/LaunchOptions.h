#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The game's command line:
//   moravels [--headless] [--window WxH | --fullscreen] [--app-dir DIR] [--data-dir DIR]
//            [--quit-after SECONDS] [--screenshot FILE] [--version]
struct LaunchOptions {
  bool headless = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;  // the whole desktop at its own resolution, replacing the window size
  std::string appDir;       // empty: searched for (beside the executable, then the install prefix)
  std::string dataDir;      // empty: SDL's preference path
  double quitAfter = 0;     // seconds; 0 runs until closed
  std::string screenshot;   // PNG of the last frame, written on quit
};

struct LaunchParse {
  std::optional<LaunchOptions> options;  // none on an error or --help
  std::string error;                     // what was wrong, naming the option
  bool help = false;
  bool version = false;
};

LaunchParse parseLaunchOptions(const std::vector<std::string>& args);  // args without the program name
LaunchParse parseLaunchOptions(int argc, const char* const* argv);
std::string launchUsage(const std::string& program);

}  // namespace platform
