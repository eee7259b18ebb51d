// A level built in memory: its file text, its art clip and the hooks the map needs.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessSetup.h"
#include "app/AssetsImporter.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Renderer.h"
#include "platform/runtime/Clock.h"
#include "utils/Random.h"
#include "utils/TextureManager.h"

namespace moravels::testing {

// Describes one piece of a clip. The defaults make a red 20 by 20 picture, so a class name is
// enough for a plain piece; clearing art leaves the piece without a picture.
struct Piece {
  std::string className;
  float width = 20, height = 20;
  std::uint32_t colour = 0xFFFF0000;
  float scaleX = 1, scaleY = 1, rotation = 0;
  bool art = true;
};

struct Placed {
  std::string name;
  int x = 0, y = 0;
  unsigned layer = 2;
};

// Describes a whole level, from which levelXml and artClip make matching halves. The default 10 by
// 6 cells of 20 pixels come to 200 by 120, the same size as the view that SetUp gives the map.
struct LevelLayout {
  int columns = 10, rows = 6;
  // Zero stands for the level's own width or height when the XML is written.
  int farWidth = 0, farHeight = 0;
  int entities = 2;  // the first is the key
  std::vector<std::vector<Piece>> groups = {{{"Rock"}}};
  std::vector<int> textures = {0};
  std::vector<Placed> positions = {{"Rock_100x100_180", 0, 0, 2}};
  std::string cell = "isSolid=\"true\" isKiller=\"false\" isScalable=\"false\" isDiggable=\"true\"";
};

// What the entity hook notes down in place of building a real entity.
struct MadeEntity {
  std::string className;
  int column = 0, row = 0;
};

// Text is joined without escaping, so names and cell attributes must already be valid inside XML.
inline std::string levelXml(const LevelLayout& s) {
  // The cell size of 20 is repeated in gridModuleSize below; the two have to change together, or
  // the box sizes no longer match the grid.
  const int w = s.columns * 20, h = s.rows * 20;
  std::string x = "<LevelInfo width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\">";
  x += "<data gridModuleSize=\"20\"/>";
  x += "<box_0 width=\"" + std::to_string(s.farWidth ? s.farWidth : w) + "\" height=\"" +
       std::to_string(s.farHeight ? s.farHeight : h) + "\" scale=\"1\"/>";
  x += "<box_1_2_3_4 columns=\"" + std::to_string(s.columns) + "\" rows=\"" + std::to_string(s.rows) + "\" width=\"" +
       std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/><grid>";
  for (int i = 0; i < s.columns * s.rows; ++i) x += "<tile " + s.cell + "/>";
  x += "</grid><entities>";
  // Entity i stands in column i of row 1, so the count should not exceed the columns. The default
  // two give the key at column 0 and a Gurdok at column 1.
  for (int i = 0; i < s.entities; ++i) {
    const std::string cls =
        i == 0 ? "kestrova.moravels.entities.map_objects.Goal" : "kestrova.moravels.entities.moravels.Gurdok";
    x += "<entity className=\"" + cls + "\" params=\"{}\" column=\"" + std::to_string(i) + "\" row=\"1\"/>";
  }
  x += "</entities><texturesToProcess>";
  for (int t : s.textures) x += "<texture child=\"" + std::to_string(t) + "\"/>";
  x += "</texturesToProcess><cachedPositions>";
  for (const Placed& p : s.positions)
    x += "<position name=\"" + p.name + "\" x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y) +
         "\" layer=\"" + std::to_string(p.layer) + "\"/>";
  return x + "</cachedPositions></LevelInfo>";
}

inline std::shared_ptr<platform::ArtClip> artClip(const LevelLayout& s) {
  auto clip = std::make_shared<platform::ArtClip>();
  for (const auto& group : s.groups) {
    platform::ArtGroup g;
    for (const Piece& p : group) {
      platform::ArtPiece piece;
      piece.className = p.className;
      piece.isArt = p.art;
      piece.scaleX = p.scaleX;
      piece.scaleY = p.scaleY;
      piece.rotation = p.rotation;
      piece.bounds = {0, 0, p.width, p.height};
      // A piece that is not art, or has no area, keeps a null picture. Fractional sizes are cut
      // for the bitmap while the bounds keep them: a width of 20.5 gives a 20 pixel picture.
      if (p.art && p.width > 0 && p.height > 0) {
        piece.picture = std::make_shared<platform::Bitmap>(int(p.width), int(p.height), true, p.colour);
      }
      g.pieces.push_back(piece);
    }
    clip->groups.push_back(g);
  }
  return clip;
}

// Runs a map without disk, window or real time. SetUp installs the hooks, load supplies the level
// text and clip, and the manual clock then drives the load to its end. Tests read the outcome from
// made, events, error and fileReads.
class TilemapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::resetGameStatics();
    headless::clearLiveObjects();
    platform::Renderer::setCurrent(platform::NullRenderer::create(800, 480));
    clock = headless::useManualClock();
    // The hooks are set on the class, so they also serve a map that a test creates later; the
    // listeners below are added through this one map object. Reads are counted before the lookup,
    // so a missing file counts too.
    IrregularTilemap::setFileReader([this](const std::string& path) {
      ++fileReads;
      auto it = files.find(path);
      if (it == files.end()) throw std::runtime_error("no such file");
      return it->second;
    });
    // The first function accepts a class name by its ".entities." part, which both names written
    // by levelXml contain; the second just records the request.
    IrregularTilemap::setEntityFactory(
        {[](const std::string& name) { return name.find(".entities.") != std::string::npos; },
         [this](const LevelEntity& e, unsigned) {
           made.push_back({e.className, e.column, e.row});
         }});
    map = IrregularTilemap::createInstance({0, 0, 200, 120});
    map->setAnimationClock(animation);
    // Progress goes into the same list as the event names, which keeps their relative order
    // visible. std::to_string writes six decimals, so 0.5 appears as "0.500000".
    map->addEventListener(IrregularTilemap::PROGRESS,
                          [this](platform::Event& e) { events.push_back(std::to_string(e.dataAs<double>())); });
    for (const char* type :
         {IrregularTilemap::COMPLETE, IrregularTilemap::COMPLETE_RESET, IrregularTilemap::LOAD_ERROR}) {
      map->addEventListener(type, [this, type](platform::Event& e) {
        events.push_back(type);
        // The payload is read as text for a load error alone, since the other events listened to
        // here need not carry a string.
        if (std::string(type) == IrregularTilemap::LOAD_ERROR) error = e.dataAs<std::string>();
      });
    }
  }
  void TearDown() override { headless::resetGameStatics(); }

  // The text must be stored under this exact path before the load runs, because the reader looks
  // it up by path. The clip stays in a member so that restart can pass the same one again.
  void load(const LevelLayout& layout, const std::string& id = "TestLevel") {
    files["levels/" + id + "_info.xml"] = levelXml(layout);
    clip = artClip(layout);
    map->prepare(LevelInfo(id, 0), clip);
    runLoad();
  }
  // Runs the load timer until the load ends (or gives up).
  void runLoad() {
    clock->advance(0);
    // The cap of 400 ticks turns a load that never finishes into a failed expectation instead of a
    // hang, so a test that depends on completion has to check for it.
    for (int i = 0; i < 400 && map->isLoading(); ++i) clock->advance(IrregularTilemap::LOAD_TICK_MS);
  }
  void restart() {
    map->reset(clip);
    runLoad();
  }

  std::shared_ptr<platform::ManualClock> clock;
  // Separate from the load clock: tweens are stepped through this one, in seconds, while the load
  // timer is stepped in milliseconds.
  std::shared_ptr<platform::AnimationClock> animation = std::make_shared<platform::AnimationClock>();
  std::shared_ptr<IrregularTilemap> map;
  std::shared_ptr<platform::ArtClip> clip;
  std::map<std::string, std::string> files;
  std::vector<MadeEntity> made;
  std::vector<std::string> events;
  std::string error;
  int fileReads = 0;
};

}  // namespace moravels::testing
