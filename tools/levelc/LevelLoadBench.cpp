// Times the preparation of the largest level (2100 x 1240 px, its art cut and
// grouped as levelc does) on a manual clock, so the 50 ms waits between steps
// do not count, and reports the longest single step.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ArtGroups.h"

#include "app/AssetsImporter.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Renderer.h"
#include "platform/runtime/Clock.h"

using namespace moravels;

// Builds the level's XML and its art in memory, hands both to the map, then moves the manual clock
// forward until loading ends. Time is measured only around the calls that prepare the map, so
// building the test data does not count. The result is one line of JSON.
int main() {
  platform::Renderer::setCurrent(platform::NullRenderer::create(800, 480));
  auto clock = std::make_shared<platform::ManualClock>();
  platform::setAppClock(clock);
  // In cells and pixels: 105 x 20 px = 2100 and 62 x 20 px = 1240, while a chunk of 200 px is 10
  // cells. The sizes written out in the XML below must be changed together with these.
  const int columns = 105, rows = 62, chunk = 200;

  std::string xml =
      "<LevelInfo><data gridModuleSize=\"20\"/><box_0 width=\"1040\" height=\"780\" scale=\"1\"/>"
      "<box_1_2_3_4 columns=\"105\" rows=\"62\" width=\"2100\" height=\"1240\"/><grid>";
  // Makes 105 x 62 = 6510 tiles. They are all alike, so none needs a name or a place.
  for (int i = 0; i < columns * rows; ++i) xml += "<tile isSolid=\"true\" isDiggable=\"true\"/>";
  xml += "</grid><entities>";
  for (int i = 0; i < 24; ++i)
    xml += "<entity className=\"kestrova.moravels.entities.map_objects.Goal\" params=\"{}\" column=\"1\" row=\"1\"/>";
  // Pieces as levelc cuts them: the far layer in squares, the terrain in chunks of
  // 10 x 10 cells, one kind after the other; then split into groups by its rule.
  struct Cut {
    std::string name;
    int x, y, w, h;
    unsigned layer;
  };
  // Family 0 is the far layer and family 1 the terrain. Each is split by itself, so no group mixes
  // the two.
  std::vector<std::vector<Cut>> families(2);
  const int farWidth = 1040, farHeight = 780;
  const int side = levelc::FAR_PIECE_SIDE;
  for (int y = 0; y < farHeight; y += side)
    for (int x = 0; x < farWidth; x += side)
      families[0].push_back({"Far_" + std::to_string(x) + "_" + std::to_string(y), x, y, std::min(side, farWidth - x),
                             std::min(side, farHeight - y), 0});
  // Each layer gets 11 x 7 = 77 chunks. Those at the edges are cut to what is left: the last
  // column is 100 px wide and the last row 40 px high.
  for (unsigned layer : {1u, 2u}) {
    for (int y = 0; y < rows * 20; y += chunk) {
      for (int x = 0; x < columns * 20; x += chunk) {
        const std::string kind = layer == 1 ? "Wall_" : "Earth_";
        families[1].push_back({kind + std::to_string(x) + "_" + std::to_string(y), x, y,
                               std::min(chunk, columns * 20 - x), std::min(chunk, rows * 20 - y), layer});
      }
    }
  }
  auto clip = std::make_shared<platform::ArtClip>();
  std::string positions;
  for (const std::vector<Cut>& family : families) {
    for (const std::vector<Cut>& run :
         levelc::splitIntoArtGroups(family, [](const Cut& cut) { return long(cut.w) * long(cut.h); })) {
      platform::ArtGroup group;
      for (const Cut& cut : run) {
        platform::ArtPiece piece;
        piece.className = cut.name;
        piece.bounds = {float(cut.x), float(cut.y), float(cut.w), float(cut.h)};
        piece.transform = {1, 0, 0, 1, float(cut.x), float(cut.y)};
        piece.picture = std::make_shared<platform::Bitmap>(cut.w, cut.h, true, 0xFF806040);
        group.pieces.push_back(piece);
        // Positions are gathered while the groups are built, but kept apart because they go into
        // the XML after the texture list.
        positions += "<position name=\"" + cut.name + "_100x100_180\" x=\"" + std::to_string(cut.x) + "\" y=\"" +
                     std::to_string(cut.y) + "\" layer=\"" + std::to_string(cut.layer) + "\"/>";
      }
      clip->groups.push_back(std::move(group));
    }
  }
  xml += "</entities><texturesToProcess>";
  // The indices count the finished groups, so this has to come after the splitting.
  for (std::size_t i = 0; i < clip->groups.size(); ++i) xml += "<texture child=\"" + std::to_string(i) + "\"/>";
  xml += "</texturesToProcess><cachedPositions>" + positions;
  xml += "</cachedPositions></LevelInfo>";

  // Whatever path is asked for, the reader returns the XML built above. It holds a reference, so
  // the string must be complete by now and must outlive the loading.
  IrregularTilemap::setFileReader([&](const std::string&) { return xml; });
  IrregularTilemap::setEntityFactory({[](const std::string&) { return true; }, [](const LevelEntity&, unsigned) {}});
  auto map = IrregularTilemap::createInstance({0, 0, 746.67f, 420});
  using Clock = std::chrono::steady_clock;
  double total = 0, longest = 0;
  // Each call counts as one step: it adds to the total and may become the longest.
  auto timed = [&](auto fn) {
    const auto start = Clock::now();
    fn();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    total += ms;
    longest = std::max(longest, ms);
  };
  timed([&] { map->prepare(LevelInfo("Largest", 0), clip); });
  // Advancing by 0 lets work that is already due run without any time passing.
  timed([&] { clock->advance(0); });
  int steps = 0;
  // One tick for each pass. The limit of 1000 ends the run if loading never finishes.
  while (map->isLoading() && steps < 1000) {
    timed([&] { clock->advance(IrregularTilemap::LOAD_TICK_MS); });
    ++steps;
  }
  // ticks counts only the passes of the loop, while both times also include prepare and the
  // advance by 0.
  std::printf(
      "{\"level\": \"2100x1240\", \"pieces\": %zu, \"groups\": %zu, \"prepareMs\": %.2f, "
      "\"longestStepMs\": %.2f, \"ticks\": %d}\n",
      map->positions().size(), clip->groups.size(), total, longest, steps);
  IrregularTilemap::destroyInstance();
  return map->isLoading() ? 1 : 0;
}
