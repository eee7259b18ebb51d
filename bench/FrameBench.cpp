// Plays a level with its solution on the real game screen under the offscreen renderer, drawing
// a frame after every game tick, and prints the median and 99th-percentile frame, the pixels
// filled per frame as a multiple of the screen, the ratio of a frame to raw SDL drawing one
// full-screen textured quad (the two kinds of frame alternate in the same run), and the peak memory.
// Every frame waits until it is drawn; the frames drawn while a help pop-up is shown are also given apart.
// With --fill-table it plays every level that has a solution on the null renderer instead and prints the
// fill per frame of each, and of its frames with a help pop-up.
//
//   moravels-bench-frame [--level ID] [--size WxH] [--app-dir DIR] [--solutions DIR] [--fill-table]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Simulator.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "entities/EntityClasses.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/SdlRenderer.h"
#include "platform/display/Stage.h"
#include "popup/help/Help.h"
#include "utils/TextureManager.h"

namespace fs = std::filesystem;
using namespace moravels;

namespace {

struct Options {
  std::string level = "Pack0Level12";
  int width = 1280, height = 720;
  std::string appDir = MORAVELS_APP_DIR;
  std::string solutions = MORAVELS_SOLUTIONS_DIR;
  bool fillTable = false;
};

// Sorts its own copy, so the caller's vector keeps its order, and interpolates between the two
// nearest ranks. For {1, 2, 3, 4} and p = 0.5, at is 1.5, low is 1 and high is 2, which gives 2 +
// (3 - 2) * 0.5 = 2.5. With p = 1, low is the last index and high is clamped to it, so the result
// is the maximum. An empty vector gives 0, which is what the help figures show when no pop-up came
// up.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double at = p * double(values.size() - 1);
  const std::size_t low = std::size_t(at);
  const std::size_t high = std::min(low + 1, values.size() - 1);
  return values[low] + (values[high] - values[low]) * (at - double(low));
}

// A sign's help pop-up is on the stage.
bool helpShown(platform::Stage& stage) {
  // Comparing stages means that a pop-up which exists but is not on the stage being drawn does not
  // count.
  const auto help = Help::instance();
  return help && help->stage().get() == &stage;
}

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The high-water mark of resident memory, in MB.
double peakMemoryMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The kernel writes this figure in kB. substr(6) drops the "VmHWM:" label, and stod skips the
  // blanks and stops at the unit, so "VmHWM: 2048 kB" gives 2. Where the file or the line is
  // absent the result is 0.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

std::vector<SimCommand> solutionOf(const Options& o, const std::string& level) {
  const std::string file = o.solutions + "/" + level + ".txt";
  std::ifstream in(file);
  if (!in) throw SimError(file + ": the level's solution cannot be read");
  return Simulator::parseScript(in, file);
}

SimOptions playOptions(const Options& o) {
  SimOptions sim;
  sim.appDir = o.appDir;
  sim.width = o.width, sim.height = o.height;
  return sim;
}

// One full-screen textured quad drawn with plain SDL calls, waiting for it as the game's present does.
class RawQuad {
 public:
  RawQuad(SDL_Renderer* r, int width, int height) : r_(r), width_(width), height_(height) {
    platform::Bitmap picture(width, height);
    // The shift binds tighter than the |, so (x ^ y) & 0xFF lands in bits 8 to 15 under a full top
    // byte. For x = 5 and y = 3 that is 6, and the pixel is 0xFF000600.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) picture.setPixel(x, y, 0xFF000000u | std::uint32_t((x ^ y) & 0xFF) << 8);
    texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    // The last argument is the length of a row in bytes: four bytes a pixel, with no padding
    // between rows.
    SDL_UpdateTexture(texture_, nullptr, picture.data(), width * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  }
  ~RawQuad() { SDL_DestroyTexture(texture_); }
  // The object owns its texture, so a copy would destroy it a second time. It must also go before
  // the renderer that made the texture; frameBench sees to this with an inner block.
  RawQuad(const RawQuad&) = delete;
  RawQuad& operator=(const RawQuad&) = delete;

  void frame() {
    const float w = float(width_), h = float(height_);
    const SDL_Vertex v[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                             {{w, 0}, {255, 255, 255, 255}, {1, 0}},
                             {{0, h}, {255, 255, 255, 255}, {0, 1}},
                             {{w, h}, {255, 255, 255, 255}, {1, 1}}};
    // Two triangles, 0-1-2 and 1-3-2, share the diagonal from the top right corner to the bottom
    // left one, so together they cover the screen once.
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_RenderGeometry(r_, texture_, v, 4, indices, 6);
    SDL_RenderPresent(r_);
    // SDL may only queue the drawing. Reading a pixel back forces it to be finished, so the
    // caller's time covers the drawing itself.
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }

 private:
  SDL_Renderer* r_;
  SDL_Texture* texture_ = nullptr;
  int width_, height_;
};

int frameBench(const Options& o) {
  std::shared_ptr<platform::SdlRenderer> renderer;
  try {
    renderer = platform::SdlRenderer::create({.title = "bench", .width = o.width, .height = o.height, .hidden = true});
  } catch (const platform::RenderError& e) {
    std::fprintf(stderr, "moravels-bench-frame: %s\n", e.what());
    return 1;
  }
  platform::Renderer::setCurrent(renderer);
  // The offscreen driver's present waits for the frame by itself. With any other driver the tick
  // callback below has to force the wait.
  const bool waits = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
  std::vector<double> gameMs, rawMs, fills, helpMs, helpFills;
  {
    RawQuad raw(renderer->sdlRenderer(), o.width, o.height);
    const double screen = double(o.width) * double(o.height);
    SimOptions sim = playOptions(o);
    // Called by the simulator after each game tick. Drawing the raw quad and the game frame in
    // turn lets other load on the machine weigh on both alike. The lambda holds references to the
    // vectors, raw and renderer, so all of them must outlive Simulator::run.
    sim.afterTick = [&](platform::Stage& stage) {
      auto t0 = std::chrono::steady_clock::now();
      raw.frame();
      rawMs.push_back(msSince(t0));
      // The counter runs on from frame to frame, so one frame's fill is the difference around
      // render. At 1280 x 720 a screen is 921,600 pixels, and a difference of 1,843,200 is
      // recorded as 2.00.
      const double before = renderer->filledPixels();
      t0 = std::chrono::steady_clock::now();
      renderer->render(stage);
      // The read-back at the end of raw.frame() also finishes what the stage has queued before it.
      if (!waits) raw.frame();
      gameMs.push_back(msSince(t0));
      fills.push_back((renderer->filledPixels() - before) / screen);
      // These frames are in the overall figures as well; the help vectors only repeat the values
      // just pushed.
      if (helpShown(stage)) helpMs.push_back(gameMs.back()), helpFills.push_back(fills.back());
    };
    Simulator::loadPlayAtlases(o.appDir);
    const auto result = Simulator::run(Simulator::levelPath(o.level, o.appDir), solutionOf(o, o.level), sim);
    std::printf("level %s at %dx%d on %s: %zu frames, won: %s\n", o.level.c_str(), o.width, o.height,
                renderer->driverName().c_str(), gameMs.size(), result.value("won", false) ? "yes" : "no");
  }
  // The ratio printed below compares the two medians, so a few slow frames hardly move it. With no
  // frames rawMedian is 0, and the ratio is printed as 0 instead of dividing by it.
  const double median = percentile(gameMs, 0.5), rawMedian = percentile(rawMs, 0.5);
  std::printf("frame:        median %.2f ms, 99th percentile %.2f ms\n", median, percentile(gameMs, 0.99));
  std::printf("raw SDL quad: median %.2f ms, 99th percentile %.2f ms\n", rawMedian, percentile(rawMs, 0.99));
  std::printf("frame / raw full-screen quad: %.2fx\n", rawMedian > 0 ? median / rawMedian : 0);
  std::printf("fill per frame: median %.2f, max %.2f screens\n", percentile(fills, 0.5), percentile(fills, 1));
  std::printf("with a help pop-up shown: %zu frames, median %.2f ms, fill median %.2f, max %.2f screens\n",
              helpMs.size(), percentile(helpMs, 0.5), percentile(helpFills, 0.5), percentile(helpFills, 1));
  std::printf("peak memory: %.1f MB\n", peakMemoryMb());
  // The textures are cleared while the renderer is still current; only then is the renderer itself
  // let go.
  TextureManager::clearAll();
  platform::Renderer::setCurrent(nullptr);
  return 0;
}

// Needs no drawn frames, as only the fill is reported and not the time. An exception from one
// level leaves the loop and ends the table there; main then prints the message and returns 1.
int fillTable(const Options& o) {
  auto renderer = platform::NullRenderer::create(o.width, o.height);
  platform::Renderer::setCurrent(renderer);
  Simulator::loadPlayAtlases(o.appDir);
  std::vector<std::string> levels;
  // A level is in the table when the solutions folder has a .txt file of its name:
  // "Pack0Level12.txt" gives "Pack0Level12". The iteration order of a directory is unspecified, so
  // the names are sorted to keep runs comparable.
  for (const auto& entry : fs::directory_iterator(o.solutions))
    if (entry.path().extension() == ".txt") levels.push_back(entry.path().stem().string());
  std::sort(levels.begin(), levels.end());
  const double screen = double(o.width) * double(o.height);
  double worst = 0;
  std::printf("fill per frame at %dx%d, in screens\n%-14s %7s %7s %7s %9s\n", o.width, o.height, "level", "median",
              "p99", "max", "help max");
  for (const std::string& level : levels) {
    std::vector<double> fills, helpFills;
    SimOptions sim = playOptions(o);
    sim.afterTick = [&](platform::Stage& stage) {
      const double before = renderer->filledPixels();
      renderer->render(stage);
      renderer->reset();
      fills.push_back((renderer->filledPixels() - before) / screen);
      if (helpShown(stage)) helpFills.push_back(fills.back());
    };
    Simulator::run(Simulator::levelPath(level, o.appDir), solutionOf(o, level), sim);
    const double most = percentile(fills, 1);
    worst = std::max(worst, most);
    // A dash marks a level that showed no pop-up, which a printed 0.00 could not tell from a
    // pop-up with no fill.
    char help[16] = "-";
    if (!helpFills.empty()) std::snprintf(help, sizeof help, "%.2f", percentile(helpFills, 1));
    std::printf("%-14s %7.2f %7.2f %7.2f %9s\n", level.c_str(), percentile(fills, 0.5), percentile(fills, 0.99), most,
                help);
  }
  std::printf("worst frame of all: %.2f screens\n", worst);
  TextureManager::clearAll();
  platform::Renderer::setCurrent(nullptr);
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: moravels-bench-frame [--level ID] [--size WxH] [--app-dir DIR] [--solutions DIR] "
               "[--fill-table]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but stands last matches none of the branches that take one, and
    // so ends in usage().
    const bool hasValue = i + 1 < argc;
    if (arg == "--level" && hasValue) {
      o.level = argv[++i];
    } else if (arg == "--size" && hasValue) {
      // Both numbers must be read: "800x600" passes, while "800" yields one match and is refused.
      // Each side may be 16 to 8192, both ends included.
      if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 16 || o.height < 16 ||
          o.width > 8192 || o.height > 8192)
        return usage();
    } else if (arg == "--app-dir" && hasValue) {
      o.appDir = argv[++i];
    } else if (arg == "--solutions" && hasValue) {
      o.solutions = argv[++i];
    } else if (arg == "--fill-table") {
      o.fillTable = true;
    } else {
      return usage();
    }
  }
  platform::SdlRenderer::prepareHints();
  // The driver is chosen only when the environment names none, so a run can be pointed at another
  // one. Like the hints, it has to be set before SDL_Init, which picks the driver.
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "moravels-bench-frame: no SDL video: %s\n", SDL_GetError());
    return 1;
  }
  int status = 1;
  try {
    registerEntityClasses();
    status = o.fillTable ? fillTable(o) : frameBench(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "moravels-bench-frame: %s\n", e.what());
    // An exception skips the clean-up at the end of frameBench or fillTable, so the current
    // renderer is let go here, before SDL_Quit. The status stays 1.
    platform::Renderer::setCurrent(nullptr);
  }
  SDL_Quit();
  return status;
}
