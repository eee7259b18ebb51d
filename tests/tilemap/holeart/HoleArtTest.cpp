// The art of every shipped level against the game's hole and blast stamps: a cut
// leaves nothing of the cells it frees, and nothing it leaves floats outside the
// cells that stay solid.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../levels/ShippedLevels.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/loader/ImageDecoder.h"
#include "texture/AtlasDescription.h"

namespace fs = std::filesystem;
using namespace moravels;

namespace {

constexpr int CELL = 20;
constexpr int BLADES = 2;  // grass may poke this far above an open top

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Stamp {
  const char* name;
  int x, y;                                // the shape's corner from the target cell's corner
  std::vector<std::pair<int, int>> cells;  // the cells it frees, from the target cell
  platform::Bitmap image{1, 1};
};

// The game's two shapes, with their erase pictures from the generated "modifiers" atlas.
std::vector<Stamp> stamps() {
  std::vector<Stamp> all{{"hole", -26, -45, {{0, 0}, {0, -1}, {0, -2}, {1, -1}, {-1, -1}}}, {"cuete", -28, -167, {}}};
  for (int r = 0; r >= -8; --r) all[1].cells.push_back({0, r});
  for (int r = -6; r >= -8; --r) all[1].cells.push_back({-1, r}), all[1].cells.push_back({1, r});
  const fs::path folder = fs::path(MORAVELS_APP_DIR) / "interface";
  const platform::Bitmap page = platform::decodeImage(slurp(folder / "modifiers_0.png"), "modifiers_0.png");
  const auto doc = AtlasDescription::parse(slurp(folder / "modifiers_0.xml"), "modifiers_0.xml");
  for (const auto& sub : AtlasDescription::readSubTextures(*doc, "modifiers_0.xml"))
    for (Stamp& stamp : all)
      if (sub.name == stamp.name) {
        stamp.image = platform::Bitmap(int(sub.width), int(sub.height));
        stamp.image.copyPixels(page, {float(sub.x), float(sub.y), float(sub.width), float(sub.height)}, {0, 0});
      }
  return all;
}

struct LevelArt {
  LevelDescription level;
  platform::Bitmap earth{1, 1};  // layer 2, the only art holes cut, over the whole level
  bool diggable(int c, int r) const {
    return c >= 0 && r >= 0 && c < level.columns && r < level.rows &&
           level.tiles[std::size_t(r * level.columns + c)].isDiggable;
  }
};

LevelArt earthOf(const std::string& id) {
  const fs::path app = MORAVELS_APP_DIR;
  LevelArt art{LevelDescription::readFile((app / LevelDescription::pathFor(id)).string(), {})};
  art.earth = platform::Bitmap(art.level.columns * CELL, art.level.rows * CELL);
  const fs::path folder = app / "levels" / "LevelsAssets" / id;
  const auto index = nlohmann::json::parse(slurp(folder / "art.json"));
  for (const auto& group : index["groups"])
    for (const auto& piece : group["pieces"]) {
      if (!piece["className"].get<std::string>().starts_with("Earth")) continue;
      const std::string image = piece["image"];
      const platform::Bitmap picture = platform::decodeImage(slurp(folder / image), image);
      art.earth.copyPixels(picture, picture.rect(), {piece["bounds"][0].get<float>(), piece["bounds"][1].get<float>()},
                           true);
    }
  return art;
}

// Cuts every place of the level where the game can cut; the number of cuts made.
int cutEverywhere(const std::string& id, const std::vector<Stamp>& shapes) {
  LevelArt art = earthOf(id);
  int cuts = 0;
  for (int r = 0; r < art.level.rows; ++r)
    for (int c = 0; c < art.level.columns; ++c) {
      for (const Stamp& stamp : shapes) {
        // Where the game cuts: Gurdok digs into a face three cells tall; a firecracker
        // goes off under earth.
        const bool hole =
            stamp.cells.size() == 5 && art.diggable(c, r) && art.diggable(c, r - 1) && art.diggable(c, r - 2);
        const bool blast = stamp.cells.size() > 5 && !art.diggable(c, r) && art.diggable(c, r - 1);
        if (!hole && !blast) continue;
        ++cuts;
        std::vector<bool> freed(std::size_t(art.level.columns * art.level.rows), false);
        for (auto [dc, dr] : stamp.cells)
          if (art.diggable(c + dc, r + dr)) freed[std::size_t((r + dr) * art.level.columns + c + dc)] = true;
        const int x0 = c * CELL + stamp.x, y0 = r * CELL + stamp.y;
        for (int y = 0; y < stamp.image.height(); ++y)
          for (int x = 0; x < stamp.image.width(); ++x) {
            const int lx = x0 + x, ly = y0 + y;
            if (lx < 0 || ly < 0 || lx >= art.earth.width() || ly >= art.earth.height()) continue;
            const bool erased = (stamp.image.getPixel(x, y) >> 24) > 0;
            const bool opaque = (art.earth.getPixel(lx, ly) >> 24) > 32;
            if (erased || !opaque) continue;
            const int cell = (ly / CELL) * art.level.columns + lx / CELL;
            EXPECT_FALSE(freed[std::size_t(cell)]) << id << ": " << stamp.name << " at " << c << "," << r
                                                   << " leaves pixel " << lx << "," << ly << " of a cell it frees";
            // What stays belongs to a solid earth cell, or to grass just above one.
            const int below = ((ly + BLADES) / CELL) * art.level.columns + lx / CELL;
            const bool owned = (art.diggable(lx / CELL, ly / CELL) && !freed[std::size_t(cell)]) ||
                               (art.diggable(lx / CELL, (ly + BLADES) / CELL) && !freed[std::size_t(below)]);
            if (freed[std::size_t(cell)]) return cuts;
            EXPECT_TRUE(owned) << id << ": " << stamp.name << " at " << c << "," << r << " leaves pixel " << lx << ","
                               << ly << " floating outside every solid cell";
            if (!owned) return cuts;
          }
      }
    }
  return cuts;
}

TEST(HoleArt, EveryCutOfEveryShippedLevelLeavesNothingOfItsCellsAndNothingFloating) {
  const std::vector<Stamp> shapes = stamps();
  int cuts = 0;
  for (const std::string& id : levels_testing::shippedLevelIds()) cuts += cutEverywhere(id, shapes);
  EXPECT_GT(cuts, 0) << "no shipped level has earth to dig";
}

}  // namespace
