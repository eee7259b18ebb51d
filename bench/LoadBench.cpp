// Times the real load of a level on the game screen under the offscreen renderer: its art
// pictures decoded, captured into the level atlas and uploaded, its entities made, until play
// starts. Prints each turn of the clock that did work, the longest and the whole load, as medians
// over several runs, for the largest shipped level and for one four times its area (four copies
// of it, two across and two down, each copy with its own picture files).
//
//   moravels-bench-load [app folder] [runs]
#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "Simulator.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "platform/display/Renderer.h"
#include "platform/display/SdlRenderer.h"
#include "utils/TextureManager.h"

namespace fs = std::filesystem;
using namespace moravels;

namespace {

constexpr const char* LEVEL = "Pack0Level12";
// A turn that took less did no loading work (the clock only moved).
constexpr double IDLE_TURN_MS = 0.05;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the JSON parser then rejects with an exception.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The application folder with each entry linked, and the level's art replaced by that of four copies.
void makeLargeLevel(const fs::path& app, const fs::path& out, const fs::path& levelFile) {
  // Starts from an empty folder, because create_symlink throws when the link already exists.
  fs::remove_all(out);
  // Links every entry of a folder but one. The excepted folder is made for real by the next call,
  // so the three calls build a real path down to the level's art folder while all else is shared
  // with the application. Targets are made absolute because a relative one would be resolved from
  // the folder that holds the link.
  auto linkEntries = [](const fs::path& from, const fs::path& to, const std::string& except) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
      if (entry.path().filename() != except)
        fs::create_symlink(fs::absolute(entry.path()), to / entry.path().filename());
    }
  };
  linkEntries(app, out, "levels");
  linkEntries(app / "levels", out / "levels", "LevelsAssets");
  linkEntries(app / "levels/LevelsAssets", out / "levels/LevelsAssets", LEVEL);
  const fs::path artIn = app / "levels/LevelsAssets" / LEVEL, artOut = out / "levels/LevelsAssets" / LEVEL;
  fs::create_directories(artOut);

  pugi::xml_document level;
  level.load_file((app / LevelDescription::pathFor(LEVEL)).c_str());
  pugi::xml_node root = level.child("LevelInfo");
  pugi::xml_node box0 = root.child("box_0"), box = root.child("box_1_2_3_4");
  const int columns = box.attribute("columns").as_int(), rows = box.attribute("rows").as_int();
  const int width = box.attribute("width").as_int(), height = box.attribute("height").as_int();
  const int farWidth = box0.attribute("width").as_int(), farHeight = box0.attribute("height").as_int();
  nlohmann::json art = nlohmann::json::parse(readText(artIn / "art.json"));
  // The textures refer to art groups by index, so this count is the step by which the indices of
  // each further copy are shifted.
  const std::size_t groupCount = art["groups"].size();

  nlohmann::json groups = nlohmann::json::array();
  pugi::xml_document copy;
  // A deep copy: the edits go to it, while root stays as it was and is read again for each
  // quarter.
  copy.append_copy(root);
  pugi::xml_node large = copy.child("LevelInfo");
  large.attribute("width").set_value(width * 2);
  large.attribute("height").set_value(height * 2);
  large.child("box_0").attribute("width").set_value(farWidth * 2);
  large.child("box_0").attribute("height").set_value(farHeight * 2);
  pugi::xml_node largeBox = large.child("box_1_2_3_4");
  largeBox.attribute("columns").set_value(columns * 2);
  largeBox.attribute("rows").set_value(rows * 2);
  largeBox.attribute("width").set_value(width * 2);
  largeBox.attribute("height").set_value(height * 2);
  // Tiles row by row over the doubled grid, each the one of its place in the original.
  std::vector<pugi::xml_node> tiles;
  // The handles point into the source document, so removing the copy's grid below leaves them
  // valid. The lookup by index relies on the source listing its tiles row by row.
  for (pugi::xml_node tile : root.child("grid").children("tile")) tiles.push_back(tile);
  large.remove_child("grid");
  pugi::xml_node grid = large.insert_child_after("grid", largeBox);
  for (int row = 0; row < rows * 2; ++row) {
    for (int column = 0; column < columns * 2; ++column) {
      // The remainders wrap each place back into the original grid. With 10 columns and 8 rows,
      // column 13 of row 9 takes tile (9 % 8) * 10 + 13 % 10 = 13, the one at column 3 of row 1.
      pugi::xml_node tile = grid.append_copy(tiles[std::size_t((row % rows) * columns + column % columns)]);
      tile.attribute("name").set_value((std::to_string(column) + "_" + std::to_string(row)).c_str());
      tile.attribute("x").set_value(column);
      tile.attribute("y").set_value(row);
    }
  }
  pugi::xml_node entities = large.child("entities"), textures = large.child("texturesToProcess"),
                 positions = large.child("cachedPositions");
  // Quarter 0 is already there from the copied root, so only three are added: 1 to the right (dx
  // 1, dy 0), 2 below (0, 1) and 3 diagonally (1, 1).
  for (int quarter = 1; quarter < 4; ++quarter) {
    const int dx = quarter % 2, dy = quarter / 2;
    const std::string prefix = "Q" + std::to_string(quarter);
    for (pugi::xml_node entity : root.child("entities").children("entity")) {
      pugi::xml_node placed = entities.append_copy(entity);
      placed.attribute("column").set_value(entity.attribute("column").as_int() + dx * columns);
      placed.attribute("row").set_value(entity.attribute("row").as_int() + dy * rows);
    }
    for (pugi::xml_node texture : root.child("texturesToProcess").children("texture")) {
      // Moves the index to this copy's groups, which the loop at the end appends quarter by
      // quarter in the same order. With 10 groups, child 3 becomes 13, 23 and 33. Changing either
      // order alone would give textures the wrong art.
      textures.append_copy(texture).attribute("child").set_value(texture.attribute("child").as_int() +
                                                                 int(groupCount) * quarter);
    }
    for (pugi::xml_node position : root.child("cachedPositions").children("position")) {
      pugi::xml_node placed = positions.append_copy(position);
      // Layer 0 is shifted by the size of box_0 and the other layers by that of the main box,
      // since the two boxes have sizes of their own.
      const bool far = position.attribute("layer").as_int() == 0;
      // The piece class names in art.json get the same prefix, so each copy's names stay apart
      // from the others and alike in both files.
      placed.attribute("name").set_value((prefix + position.attribute("name").value()).c_str());
      placed.attribute("x").set_value(position.attribute("x").as_int() + dx * (far ? farWidth : width));
      placed.attribute("y").set_value(position.attribute("y").as_int() + dy * (far ? farHeight : height));
    }
  }
  for (int quarter = 0; quarter < 4; ++quarter) {
    const std::string prefix = quarter == 0 ? "" : "Q" + std::to_string(quarter);
    // Each group is taken by value. Through a reference the prefixes would pile up in art from one
    // quarter to the next.
    for (nlohmann::json group : art["groups"]) {
      for (nlohmann::json& piece : group["pieces"]) {
        piece["className"] = prefix + piece["className"].get<std::string>();
        if (!piece.contains("image")) continue;
        const std::string image = piece["image"].get<std::string>();
        const std::string linked = prefix + "_" + image;
        // Pieces may share a picture, so its link is made only once. Quarter 0 gets links too,
        // with an empty prefix: "a.png" becomes "_a.png" there and "Q1_a.png" in the next copy.
        // The four names make four separate files to load.
        if (!fs::exists(artOut / linked)) fs::create_symlink(fs::absolute(artIn / image), artOut / linked);
        piece["image"] = linked;
      }
      groups.push_back(group);
    }
  }
  writeText(artOut / "art.json", nlohmann::json{{"groups", groups}}.dump());
  copy.save_file(levelFile.c_str());
}

// The steps hold just the turns that did work, while total also counts the idle ones.
struct Run {
  std::vector<double> steps;
  double total = 0, longest = 0;
};

// With no commands and maxTicks at 0 the run is only the load. The simulator writes the turn times
// through a pointer to the local vector. Turns of 0.03, 12, 0.02 and 8 ms give a total of 20.05,
// the steps 12 and 8, and a longest of 12.
Run loadOnce(const std::string& appDir, const std::string& levelFile) {
  std::vector<double> turns;
  SimOptions options;
  options.appDir = appDir;
  options.maxTicks = 0;
  options.loadTurnsMs = &turns;
  Simulator::run(levelFile, {}, options);
  Run run;
  for (double ms : turns) {
    run.total += ms;
    if (ms < IDLE_TURN_MS) continue;
    run.steps.push_back(ms);
    run.longest = std::max(run.longest, ms);
  }
  return run;
}

// An even count takes the mean of the two middle values: {4, 1, 3, 2} gives 2.5. An empty vector
// gives 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Prints one line of JSON for the level. It needs at least one run, since the steps are compared
// with those of all[0]; main raises the count to 1.
void report(const char* name, const std::string& appDir, const std::string& levelFile, int runs) {
  std::vector<Run> all;
  // One load first, so that both sides read warm files and a warm driver.
  loadOnce(appDir, levelFile);
  for (int i = 0; i < runs; ++i) all.push_back(loadOnce(appDir, levelFile));
  std::vector<double> totals, longest;
  for (const Run& run : all) totals.push_back(run.total), longest.push_back(run.longest);
  // Step by step when every run did its work in the same turns; else the run of the median whole load.
  nlohmann::json steps = nlohmann::json::array();
  const bool aligned =
      std::all_of(all.begin(), all.end(), [&](const Run& r) { return r.steps.size() == all[0].steps.size(); });
  // Steps are matched by position, so a median per step makes sense only when all runs have the
  // same number of them.
  if (aligned) {
    for (std::size_t i = 0; i < all[0].steps.size(); ++i) {
      std::vector<double> at;
      for (const Run& run : all) at.push_back(run.steps[i]);
      steps.push_back(std::round(median(at) * 100) / 100);
    }
  } else {
    const double middle = median(totals);
    // With an even number of runs the median is a mean that no single run need have, so the
    // nearest run is taken, the first one on a tie.
    const auto closest = std::min_element(all.begin(), all.end(), [&](const Run& a, const Run& b) {
      return std::abs(a.total - middle) < std::abs(b.total - middle);
    });
    for (double ms : closest->steps) steps.push_back(std::round(ms * 100) / 100);
  }
  nlohmann::json out = {{"level", name},
                        {"runs", runs},
                        {"stepsMs", steps},
                        {"longestStepMs", std::round(median(longest) * 100) / 100},
                        {"wholeLoadMs", std::round(median(totals) * 100) / 100}};
  std::printf("%s\n", out.dump().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path app = argc > 1 ? fs::path(argv[1]) : fs::path(MORAVELS_APP_DIR);
  // atoi gives 0 for text that is not a number, which then becomes one run.
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  platform::SdlRenderer::prepareHints();
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "moravels-bench-load: no SDL video: %s\n", SDL_GetError());
    return 1;
  }
  try {
    platform::Renderer::setCurrent(
        platform::SdlRenderer::create({.title = "bench", .width = 1280, .height = 720, .hidden = true}));
    Simulator::loadPlayAtlases(app.string());
    report(LEVEL, app.string(), (app / LevelDescription::pathFor(LEVEL)).string(), runs);
    // The process id in the name keeps two benches running at once out of each other's folders.
    const fs::path large = fs::temp_directory_path() / ("moravels-bench-load-" + std::to_string(::getpid()));
    const fs::path levelFile = large / "large" / (std::string(LEVEL) + "_info.xml");
    // The level file lies beside the "app" folder and not in it, because makeLargeLevel empties
    // that folder first. Its parent must exist before the file can be saved.
    fs::create_directories(levelFile.parent_path());
    makeLargeLevel(app, large / "app", levelFile);
    report("Pack0Level12 x4", (large / "app").string(), levelFile.string(), runs);
    // remove_all deletes symbolic links without following them, so the application's own files
    // stay.
    fs::remove_all(large);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "moravels-bench-load: %s\n", e.what());
    return 1;
  }
  TextureManager::clearAll();
  platform::Renderer::setCurrent(nullptr);
  SDL_Quit();
  return 0;
}
