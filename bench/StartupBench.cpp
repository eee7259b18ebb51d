// Runs the real game headless (offscreen renderer, 1280 x 720, 60 frames a second) from process start to the
// main menu, then plays "Pack0Level12" with its solution, and prints for each run: the time from process start
// to the splash, the longest frame of the start-up chain, the peak memory (VmHWM) and the memory then held
// (VmRSS) on reaching the main menu and at the end of the play. Each run is a process of its own, so that start-up is
// measured from a cold start of the program; the summary gives the medians.
//
//   moravels-bench-startup [app folder] [runs] [solution file]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Simulator.h"
#include "app/Config.h"
#include "app/Moravels.h"
#include "app/MoravelsMain.h"
#include "app/MoravelsSingleplayer.h"
#include "packsInfo/PackInfo.h"
#include "packsInfo/PacksInfo.h"
#include "platform/display/DisplayEngine.h"
#include "platform/display/SdlRenderer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DocumentsFolder.h"
#include "platform/runtime/RuntimeSession.h"
#include "platform/runtime/records/RecordStore.h"
#include "platform/sound/Mixer.h"
#include "platform/ui/TextRenderer.h"
#include "screens/GameScreen.h"
#include "screens/GameSession.h"

namespace fs = std::filesystem;
using namespace moravels;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* LEVEL = "Pack0Level12";

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A memory figure of this process from /proc (VmHWM: the peak so far, VmRSS: now), in MB.
double statusMB(const std::string& field = "VmHWM:") {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The match counts only at the start of a line. atof then skips the blanks after the label and
  // stops at the unit, and the kB figure is divided down to MB.
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + field.size()) / 1024.0;
  return 0;
}
double peakMB() { return statusMB(); }

// How long ago the process started, from the kernel's own record (10 ms grain).
double processAgeMs() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field is the program's name in parentheses, which may itself hold spaces or a ')'.
  // Cutting after the last ')' makes the text begin reliably at field 3.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  // The loop has no body: its condition reads on until field holds number 22, the start time in
  // clock ticks since boot.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  double uptime = 0;
  std::ifstream("/proc/uptime") >> uptime;
  // Both values count from boot. With an uptime of 500.00 s, a start at tick 49,950 and 100 ticks
  // a second, the age is 500 - 499.5 = 0.5 s, or 500 ms.
  return (uptime - std::atof(field.c_str()) / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

// Searches pack 0 only and returns null when it has no level of that id.
std::shared_ptr<LevelInfo> levelEntry(const std::string& id) {
  for (const auto& level : PacksInfo::pack0()->levelsInfo)
    if (level->levelId == id) return level;
  return nullptr;
}

// The work of one child process. Its result goes to standard output as a single line of JSON for
// the parent to parse, so messages must go to standard error.
int runOnce(const fs::path& app, const fs::path& solution) {
  // Sets the start back by the age of the process, so later times include what passed before main
  // was reached.
  const Clock::time_point processStart = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                                            std::chrono::duration<double, std::milli>(processAgeMs()));
  std::ifstream scriptFile(solution);
  if (!scriptFile) {
    std::fprintf(stderr, "moravels-bench-startup: cannot read %s\n", solution.c_str());
    return 1;
  }
  const std::vector<SimCommand> script = Simulator::parseScript(scriptFile, solution.string());
  // A data folder named after the process keeps the saved records of one run from reaching
  // another. It is deleted at the end.
  const fs::path data = fs::temp_directory_path() / ("moravels-bench-startup-" + std::to_string(::getpid()));
  platform::LaunchOptions launch;
  launch.headless = true;
  launch.appDir = app.string();
  launch.dataDir = data.string();
  platform::SdlRenderer::prepareHints();
  // Declared outside the block, so that it can be printed once the session and the game are gone.
  nlohmann::json out;
  {
    platform::RuntimeSession session(launch);
    auto renderer = platform::SdlRenderer::create({.title = "bench", .width = 1280, .height = 720, .hidden = true});
    platform::Renderer::setCurrent(renderer);
    platform::RecordStore::setDataFolder(platform::dataFolder());
    std::string screen;
    double splashMs = 0;
    // Set before the game is made, so that no change of screen is missed. A splashMs of 0 means
    // not seen yet, and only the first arrival is timed. The frame loops below watch both
    // variables.
    Moravels::onScreenChange = [&](const std::string& id) {
      screen = id;
      if (id == Moravels::KESTROVA && splashMs == 0) splashMs = msSince(processStart);
    };
    auto& application = platform::Application::instance();
    MoravelsMain game(renderer, application);
    game.installHooks();
    game.onAdded();

    // Frames at 60 a second as the game's loop paces them; returns the frame's own length.
    Clock::time_point last = Clock::now(), deadline = last;
    auto frame = [&] {
      const Clock::time_point begin = Clock::now();
      // The step passed to the game runs from the start of one frame to the start of the next,
      // sleep included, while the returned length is taken before the sleep.
      application.runFrame(std::chrono::duration<double>(begin - last).count());
      last = begin;
      const double length = msSince(begin);
      deadline += std::chrono::microseconds(16667);
      // A delay of up to one frame is made up by the next sleep: after 20 ms the deadline stays at
      // 16.7 ms and the next one falls at 33.3 ms. After a 50 ms frame it is more than a frame
      // behind and is set to now, which prevents a burst of frames without pause.
      if (deadline < Clock::now() - std::chrono::microseconds(16667)) deadline = Clock::now();
      std::this_thread::sleep_until(deadline);
      return length;
    };
    double longestStartup = 0;
    std::vector<double> startupFrames;
    // Only frames up to the splash count as start-up. The limit of 60 s from process start is
    // shared with the loop that waits for the menu, so a screen that does not come cannot hang the
    // run.
    while (splashMs == 0 && msSince(processStart) < 60000) {
      startupFrames.push_back(frame());
      longestStartup = std::max(longestStartup, startupFrames.back());
    }
    while (screen != Moravels::MAIN && msSince(processStart) < 60000) frame();
    for (int i = 0; i < 60; ++i) frame();  // the menu's fade in
    const double menuPeak = peakMB(), menuNow = statusMB("VmRSS:");

    // The play runs on a clock of its own, 16 ms a frame, so that the solution's inputs fall on the ticks
    // they were written for whatever the machine's speed.
    auto playClock = std::make_shared<platform::ManualClock>(platform::appClock().now());
    platform::setAppClock(playClock);
    auto playFrame = [&] {
      // The clock moves by the same 16 ms that runFrame is given. There is no sleep, so the play
      // goes as fast as the machine allows.
      playClock->advance(16);
      application.runFrame(0.016);
    };
    // The pack and the level are chosen before the switch to the game screen.
    Moravels::currentPackInfo = PacksInfo::pack0();
    Moravels::currentLevelInfo = levelEntry(LEVEL);
    if (auto root = game.root()) root->gotoScreen(Moravels::GAME);
    std::shared_ptr<GameScreen> play;
    // Allows up to 3,600 frames, or 57.6 s on the play clock, for the level to load and start. The
    // active screen is asked for anew each time, and play is null while it is of another kind.
    for (int i = 0; i < 60 * 60; ++i) {
      playFrame();
      play = std::dynamic_pointer_cast<GameScreen>(game.root() ? game.root()->activeScreen() : nullptr);
      if (play && play->gameStarted) break;
    }
    bool won = false;
    if (play && play->gameStarted) {
      std::size_t next = 0;
      // The level's time plus five seconds, turned into ticks: a time of 120 with a tick of 16 ms
      // gives 125,000 / 16, cut to 7,812. This ends a play that the solution does not finish.
      const int limit = int((Moravels::currentLevelInfo->time + 5) * 1000 / Simulator::TICK_MS);
      while (play->session() && play->session()->ticks() < limit && !play->finished && !play->destroyed) {
        // Sends all commands that have fallen due before the next frame runs. The index only moves
        // forward, so the script has to be in ascending order of ticks; a command behind a later
        // one would wait for it.
        for (; next < script.size() && script[next].tick <= play->session()->ticks(); ++next) {
          const SimCommand& c = script[next];
          auto key = [&](const char* type, const std::string& name) {
            // A name that is not in the keyboard map makes at() throw, which ends this run through
            // the handler in main.
            application.dispatchEventWith(type, platform::KeyEventData{Config::KEYBOARD_MAP.at(name), false});
          };
          if (c.kind == SimCommand::Kind::Select) {
            // A selection is a full key stroke: both events are sent before the next frame.
            key(platform::Application::KEY_DOWN, c.name);
            key(platform::Application::KEY_UP, c.name);
          } else if (c.kind == SimCommand::Kind::Press) {
            key(platform::Application::KEY_DOWN, c.name);
          } else if (c.kind == SimCommand::Kind::Release) {
            key(platform::Application::KEY_UP, c.name);
          }
        }
        playFrame();
      }
      won = play->gameWon;
    }
    // Read before the shutdown, while the game still holds its memory. The peak never falls, so
    // this one is at least the menu's; the resident figure can go either way.
    const double playPeak = peakMB(), playNow = statusMB("VmRSS:");
    std::vector<double> sorted = startupFrames;
    std::sort(sorted.begin(), sorted.end());
    out = {{"splashMs", std::round(splashMs)},
           {"longestStartupFrameMs", std::round(longestStartup * 10) / 10},
           {"startupFrames", startupFrames.size()},
           {"menuPeakMB", std::round(menuPeak * 10) / 10},
           {"playPeakMB", std::round(playPeak * 10) / 10},
           {"menuRssMB", std::round(menuNow * 10) / 10},
           {"playRssMB", std::round(playNow * 10) / 10},
           {"won", won}};
    // The game goes first, as it uses the services dropped after it, and the renderer is the last
    // of these. The session was declared first in the block, so it is destroyed after all the
    // other locals.
    game.shutdown();
    platform::setAppClock(nullptr);
    platform::Mixer::setInstance(nullptr);
    platform::TextRenderer::shutdown();
    platform::Application::resetInstance();
    platform::Renderer::setCurrent(nullptr);
  }
  fs::remove_all(data);
  std::printf("%s\n", out.dump().c_str());
  return 0;
}

// Works on a sorted copy: {9, 5, 7} gives 7, and an even count gives the mean of the middle two.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The mode in which the program starts itself for one run. It needs both the application folder
  // and the solution file, and returns 2 without them.
  if (argc > 1 && std::string(argv[1]) == "--once") {
    if (argc < 4) return 2;
    try {
      return runOnce(argv[2], argv[3]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "moravels-bench-startup: %s\n", e.what());
      return 1;
    }
  }
  const fs::path app = argc > 1 ? fs::path(argv[1]) : fs::path(MORAVELS_APP_DIR);
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const fs::path solution =
      argc > 3 ? fs::path(argv[3]) : fs::path(MORAVELS_SOLUTIONS_DIR) / (std::string(LEVEL) + ".txt");
  std::vector<double> splash, longest, menu, playing, menuNow, playNow;
  int won = 0;
  for (int i = 0; i < runs; ++i) {
    // The link is resolved here because popen runs the command through a shell, where
    // /proc/self/exe would name another program. The quotes keep paths with spaces in one piece.
    const std::string command = "'" + fs::canonical("/proc/self/exe").string() + "' --once '" + app.string() + "' '" +
                                solution.string() + "' 2>/dev/null";
    FILE* child = ::popen(command.c_str(), "r");
    if (!child) return 1;
    char line[4096] = {};
    std::string text;
    while (std::fgets(line, sizeof line, child)) text += line;
    // pclose returns the child's wait status, so an error code and a death by signal both count as
    // failure. One failed run ends the whole bench, since medians over fewer runs would not match
    // the printed count.
    if (::pclose(child) != 0 || text.empty()) {
      std::fprintf(stderr, "moravels-bench-startup: run %d failed\n", i + 1);
      return 1;
    }
    std::printf("%s", text.c_str());
    // The whole output is parsed as one JSON value, so anything else the child printed to standard
    // output would make this throw.
    const auto run = nlohmann::json::parse(text);
    splash.push_back(run["splashMs"]), longest.push_back(run["longestStartupFrameMs"]);
    menu.push_back(run["menuPeakMB"]), playing.push_back(run["playPeakMB"]);
    menuNow.push_back(run["menuRssMB"]), playNow.push_back(run["playRssMB"]);
    // Each run reports won as true or false; here it becomes a count, so in the summary 5 beside
    // "runs" 5 means that every play was won.
    won += run["won"].get<bool>() ? 1 : 0;
  }
  nlohmann::json summary = {{"runs", runs},
                            {"splashMs", median(splash)},
                            {"longestStartupFrameMs", median(longest)},
                            {"menuPeakMB", median(menu)},
                            {"playPeakMB", median(playing)},
                            {"menuRssMB", median(menuNow)},
                            {"playRssMB", median(playNow)},
                            {"won", won}};
  std::printf("median %s\n", summary.dump().c_str());
  return 0;
}
