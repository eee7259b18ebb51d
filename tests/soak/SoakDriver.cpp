// A long run of the whole game headless in one process: the offscreen SDL
// renderer and the real main loop walk through menus, levels and cutscenes
// while the app goes to the background and back and the GPU context is lost
// again and again; then every level's solution is replayed back to back.
// Prints the resident memory along the way and fails on a crash, a lost
// replay, a screen that never comes back, or memory that keeps growing.
//   moravels-soak --app-dir DIR --solutions DIR [--losses N] [--trips N] [--levels N]
//                 [--max-growth-mb N] [--max-rss-mb N]
#include <SDL.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessSetup.h"
#include "Simulator.h"
#include "app/AssetsImporter.h"
#include "app/Moravels.h"
#include "app/MoravelsMain.h"
#include "app/MoravelsSingleplayer.h"
#include "entities/EntityClasses.h"
#include "packsInfo/LevelInfo.h"
#include "packsInfo/PackInfo.h"
#include "packsInfo/PacksInfo.h"
#include "platform/core/Log.h"
#include "platform/display/SdlRenderer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DocumentsFolder.h"
#include "platform/runtime/LeakCheck.h"
#include "platform/runtime/RuntimeSession.h"
#include "platform/runtime/records/RecordStore.h"
#include "platform/sound/Mixer.h"
#include "platform/ui/TextRenderer.h"

namespace fs = std::filesystem;
using namespace moravels;

namespace {

// AddressSanitizer's allocator keeps freed memory aside, so only a plain
// build's resident memory says whether the game holds on to memory.
#if defined(__SANITIZE_ADDRESS__)
#define MORAVELS_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORAVELS_SOAK_SANITIZED 1
#endif
#endif
#ifdef MORAVELS_SOAK_SANITIZED
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct SoakOptions {
  std::string appDir;
  std::string solutionsDir;
  int losses = 100;
  int trips = 1000;
  int levels = -1;  // every level
  // Memory may grow this much from the end of the first round to the end (plain builds only).
  double maxGrowthMb = 64;
  double maxRssMb = 0;  // 0: no limit on the peak
};

struct Memory {
  double rssMb = 0;
  double peakMb = 0;
  double heapMb = 0;  // in use through malloc: the rest is code, mapped files and the GL driver's own
};

Memory memory() {
  Memory m;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    auto kb = [&line] { return std::stod(line.substr(line.find(':') + 1)) / 1024; };
    if (line.starts_with("VmRSS:")) m.rssMb = kb();
    if (line.starts_with("VmHWM:")) m.peakMb = kb();
  }
#ifdef MORAVELS_SOAK_SANITIZED
  m.heapMb = static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
  m.heapMb = static_cast<double>(mallinfo2().uordblks) / (1 << 20);
#endif
  return m;
}

void report(const std::string& when) {
  const Memory m = memory();
  std::cout << "soak: " << when << ": rss " << static_cast<int>(m.rssMb) << " MB, peak " << static_cast<int>(m.peakMb)
            << " MB, heap " << static_cast<int>(m.heapMb) << " MB" << std::endl;
}

class SoakFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<std::string> shippedLevelIds(const std::string& appDir) {
  std::vector<std::string> ids;
  for (const auto& pack : PacksInfo::packs())
    for (const auto& level : pack->levelsInfo)
      if (!level->isCinematic && fs::is_regular_file(fs::path(appDir) / ("levels/" + level->levelId + "_info.xml")))
        ids.push_back(level->levelId);
  return ids;
}

// The game as main() runs it, but on a manual clock: each frame moves time by
// a fixed step, so the run is the same every time and as fast as rendering.
class GameRun {
 public:
  static constexpr double STEP = 1.0 / 30;

  explicit GameRun(const platform::LaunchOptions& launch) : session_(launch) {
    // The desktop device the other headless runs use; the game's own start-up detects its keys from it.
    headless::useDesktopDevice();
    clock_ = headless::useManualClock();
    renderer_ = platform::SdlRenderer::create(
        {.title = "Moravels", .width = launch.windowWidth, .height = launch.windowHeight, .hidden = true});
    platform::Renderer::setCurrent(renderer_);
    platform::keepLoadedLibrariesForLeakCheck();
    platform::RecordStore::setDataFolder(platform::dataFolder());
    auto& app = platform::Application::instance();
    app.setStageSize(launch.windowWidth, launch.windowHeight);
    game_ = std::make_unique<MoravelsMain>(renderer_, app);
    game_->installHooks();
    game_->onAdded();
  }
  ~GameRun() {
    game_->shutdown();
    game_.reset();
    platform::Mixer::setInstance(nullptr);
    platform::TextRenderer::shutdown();
    platform::Application::resetInstance();
    platform::Renderer::setCurrent(nullptr);
    renderer_.reset();
    platform::setAppClock(nullptr);
  }

  void frame() {
    clock_->advance(static_cast<std::int64_t>(STEP * 1000));
    platform::Application::instance().runFrame(STEP);
    ++frames_;
  }
  void runFor(double seconds) {
    for (double t = 0; t < seconds; t += STEP) frame();
  }
  // Frames until the condition holds; a screen that never comes is a failure.
  void runUntil(const std::function<bool()>& cond, const std::string& what, double limitSeconds = 60) {
    for (double t = 0; t < limitSeconds; t += STEP) {
      if (cond()) return;
      frame();
    }
    if (!cond()) throw SoakFailure("soak: " + what + " did not happen within " + std::to_string(limitSeconds) + " s");
  }
  std::shared_ptr<MoravelsSingleplayer> root() const { return game_->root(); }
  bool settled() const {
    auto r = root();
    return r && r->chainState() == "ready" && !r->isTransitionActive() && !game_->restartPending();
  }
  void waitSettled(const std::string& what) {
    runUntil([this] { return settled(); }, what);
  }
  void go(const std::string& screen) {
    waitSettled("a quiet moment before " + screen);
    root()->gotoScreen(screen);
    runUntil([this, &screen] { return root() && root()->activeScreenID() == screen; }, "the screen " + screen);
    waitSettled("the end of the transition to " + screen);
  }

  static void push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event event{};
    event.type = type;
    event.window.event = windowEvent;
    if (SDL_PushEvent(&event) < 0) throw SoakFailure(std::string("soak: cannot queue an event: ") + SDL_GetError());
  }
  // Away and back, alternately to the background and by losing the focus.
  void trip(int n) {
    if (n % 2 == 0) {
      push(SDL_APP_WILLENTERBACKGROUND);
      runFor(0.2);
      push(SDL_APP_DIDENTERFOREGROUND);
    } else {
      push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
      runFor(0.2);
      push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    frame();
    if (!platform::Application::instance().active()) throw SoakFailure("soak: the game did not come back to the front");
    runFor(0.3);
  }
  void loseContext() {
    push(SDL_RENDER_DEVICE_RESET);
    const int built = game_->enginesBuilt();
    runUntil([this, built] { return game_->enginesBuilt() > built; }, "the rebuild after a lost context");
    waitSettled("the recovery from a lost context");
  }

  long frames() const { return frames_; }
  int enginesBuilt() const { return game_->enginesBuilt(); }

 private:
  platform::RuntimeSession session_;
  std::shared_ptr<platform::ManualClock> clock_;
  std::shared_ptr<platform::SdlRenderer> renderer_;
  std::unique_ptr<MoravelsMain> game_;
  long frames_ = 0;
};

// One stop of the route: a screen to reach and what to do there.
struct Stop {
  std::string name;
  std::function<void(GameRun&)> visit;
};

std::vector<Stop> route() {
  auto menu = [](const char* screen) { return Stop{screen, [screen](GameRun& g) { g.go(screen); }}; };
  auto enter = [](bool cinematic) {
    return [cinematic](GameRun& g) {
      static std::size_t next[2] = {0, 0};
      std::vector<std::pair<std::shared_ptr<PackInfo>, std::shared_ptr<LevelInfo>>> entries;
      for (const auto& pack : PacksInfo::packs())
        for (const auto& level : pack->levelsInfo)
          if (level->isCinematic == cinematic) entries.emplace_back(pack, level);
      if (entries.empty()) throw SoakFailure("soak: the catalogue has no entry to enter");
      const auto& [pack, level] = entries[next[cinematic]++ % entries.size()];
      g.go(Moravels::LEVELS);
      Moravels::currentPackInfo = pack;
      Moravels::currentLevelInfo = level;
      g.go(cinematic ? Moravels::CINEMATIC : Moravels::GAME);
      g.runFor(cinematic ? 3 : 4);
    };
  };
  return {menu(Moravels::MAIN), menu(Moravels::PACKS),  menu(Moravels::LEVELS),     {"a level", enter(false)},
          menu(Moravels::HELP), menu(Moravels::CONFIG), {"a cutscene", enter(true)}};
}

// Returns the RSS after the first round and at the end of the walk.
std::pair<double, double> walk(const SoakOptions& o, const platform::LaunchOptions& launch) {
  GameRun game(launch);
  game.runUntil([&game] { return game.settled() && game.root()->activeScreenID() == Moravels::MAIN; },
                "the main menu after start-up", 120);
  report("started");
  const auto stops = route();
  // Trips and losses spread over the stops: two trips at each stop, a loss every few.
  const int stopCount = std::max<int>({o.trips / 2, o.losses, static_cast<int>(stops.size())});
  int trips = 0, losses = 0;
  double warm = 0;
  for (int s = 0; s < stopCount; ++s) {
    stops[s % stops.size()].visit(game);
    for (int t = 0; t < 2 && trips < o.trips; ++t) game.trip(trips++);
    if (losses < o.losses && (s + 1) * o.losses >= (losses + 1) * stopCount) {
      game.loseContext();
      ++losses;
    }
    if (s + 1 == static_cast<int>(stops.size())) {
      warm = memory().rssMb;
      report("after the first round");
    }
    if (s == stopCount / 2) report("half way");
  }
  while (trips < o.trips) game.trip(trips++);
  while (losses < o.losses) {
    game.loseContext();
    ++losses;
  }
  game.go(Moravels::MAIN);
  const double end = memory().rssMb;
  std::cout << "soak: " << stopCount << " stops, " << trips << " trips, " << losses << " lost contexts, "
            << game.enginesBuilt() << " engines, " << game.frames() << " frames" << std::endl;
  report("walk done");
  return {warm, end};
}

void replay(const SoakOptions& o) {
  registerEntityClasses();
  Simulator::loadPlayAtlases(o.appDir);
  std::vector<std::string> ids = shippedLevelIds(o.appDir);
  if (ids.empty()) throw SoakFailure("soak: " + o.appDir + " holds no compiled level");
  if (o.levels >= 0 && static_cast<std::size_t>(o.levels) < ids.size()) ids.resize(static_cast<std::size_t>(o.levels));
  SimOptions sim;
  sim.appDir = o.appDir;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string file = o.solutionsDir + "/" + ids[i] + ".txt";
    std::ifstream in(file);
    if (!in) throw SoakFailure("soak: cannot read " + file);
    const auto script = Simulator::parseScript(in, file);
    const auto result = Simulator::run(Simulator::levelPath(ids[i], o.appDir), script, sim);
    if (!result.value("won", false)) throw SoakFailure("soak: " + ids[i] + "'s solution did not win: " + result.dump());
    if (i + 1 == ids.size() / 2) report("replays half way");
  }
  AssetsImporter::reset();
  std::cout << "soak: " << ids.size() << " solutions replayed" << std::endl;
  report("replays done");
}

std::optional<SoakOptions> parse(int argc, char** argv) {
  SoakOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    try {
      if (arg == "--app-dir")
        o.appDir = value;
      else if (arg == "--solutions")
        o.solutionsDir = value;
      else if (arg == "--losses")
        o.losses = std::stoi(value);
      else if (arg == "--trips")
        o.trips = std::stoi(value);
      else if (arg == "--levels")
        o.levels = std::stoi(value);
      else if (arg == "--max-growth-mb")
        o.maxGrowthMb = std::stod(value);
      else if (arg == "--max-rss-mb")
        o.maxRssMb = std::stod(value);
      else
        return std::nullopt;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  if (o.appDir.empty() || o.solutionsDir.empty() || o.losses < 0 || o.trips < 0) return std::nullopt;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  if (!options) {
    std::cerr << "usage: moravels-soak --app-dir DIR --solutions DIR [--losses N] [--trips N] [--levels N]"
                 " [--max-growth-mb N] [--max-rss-mb N]\n";
    return 2;
  }
  // The game logs every screen and load; the figures are what matter here.
  platform::log::setSink([](platform::log::Level level, const std::string& message) {
    if (level >= platform::log::Level::Warning) std::cerr << message << "\n";
  });
  std::string data = (fs::temp_directory_path() / "moravels-soak-XXXXXX").string();
  if (!::mkdtemp(data.data())) {
    std::cerr << "soak: cannot make a data folder\n";
    return 1;
  }
  int status = 0;
  try {
    platform::SdlRenderer::prepareHints();
    platform::LaunchOptions launch;
    launch.headless = true;
    launch.windowWidth = 640;
    launch.windowHeight = 360;
    launch.appDir = options->appDir;
    launch.dataDir = data;
    const auto [warm, end] = walk(*options, launch);
    replay(*options);
    const Memory m = memory();
    if (!kSanitized && end - warm > options->maxGrowthMb) {
      std::cerr << "soak: memory grew from " << warm << " MB after the first round to " << end
                << " MB at the end of the walk\n";
      status = 1;
    }
    if (!kSanitized && options->maxRssMb > 0 && m.peakMb > options->maxRssMb) {
      std::cerr << "soak: the peak of " << m.peakMb << " MB is above " << options->maxRssMb << " MB\n";
      status = 1;
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    status = 1;
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  return status;
}
