// Each shipped level entered through the real start-up and drawn through the
// offscreen renderer at two window sizes. With MORAVELS_LEVEL_SCREENSHOTS set
// to a folder, each frame is written there as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "../../menus/WindowWorld.h"
#include "../ShippedLevels.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entities/moravels/Moravel.h"
#include "packsInfo/PacksInfo.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/display/SdlRenderer.h"
#include "platform/runtime/LeakCheck.h"
#include "popup/help/Help.h"
#include "screens/GameScreen.h"
#include "screens/GameSession.h"
#include "tests/support/DrawnRegions.h"

using namespace moravels;

namespace {

struct Size {
  int w, h;
};
using Param = std::tuple<std::string, Size>;

class LevelScreensRender : public menus_testing::WindowWorld, public ::testing::WithParamInterface<Param> {
 protected:
  void SetUp() override {
    WindowWorld::SetUp();
    const Size size = std::get<1>(GetParam());
    openWindow("levels", size.w, size.h);
  }
  platform::Bitmap shoot(const std::string& suffix = "") {
    return frame("MORAVELS_LEVEL_SCREENSHOTS", std::get<0>(GetParam()) + suffix);
  }
  platform::Bitmap pixels() { return sdl->readPixels(*stage(), {0, 0, float(windowWidth), float(windowHeight)}); }
  // Distinct colours in a coarse sample of the part of the rectangle inside the window.
  std::size_t colours(const platform::Bitmap& frameBits, platform::Rectangle area) const {
    const Size size = std::get<1>(GetParam());
    const int x0 = std::max(0, int(area.x)), y0 = std::max(0, int(area.y));
    const int x1 = std::min(size.w, int(area.x + area.width)), y1 = std::min(size.h, int(area.y + area.height));
    std::set<std::uint32_t> found;
    for (int y = y0; y < y1; y += 8)
      for (int x = x0; x < x1; x += 8) found.insert(frameBits.getPixel(x, y));
    return found.size();
  }
};

TEST_P(LevelScreensRender, TheLevelLoadsAndDrawsItsArt) {
  const auto& [id, size] = GetParam();
  game = std::make_unique<MoravelsMain>(sdl, platform::Application::instance());
  game->onAdded();
  ASSERT_TRUE(runUntil([&] { return root() && root()->chainState() == "ready"; }));
  ASSERT_TRUE(settle());
  std::shared_ptr<LevelInfo> entry;
  for (const auto& pack : PacksInfo::packs())
    for (const auto& level : pack->levelsInfo)
      if (!entry && level->levelId == id) entry = level, Moravels::currentPackInfo = pack;
  ASSERT_TRUE(entry) << id << " is in no pack";
  Moravels::currentLevelInfo = entry;
  goTo(Moravels::GAME);
  auto play = screen<GameScreen>();
  ASSERT_TRUE(play);
  ASSERT_TRUE(runUntil([&] { return play->gameStarted || play->destroyed; })) << id << " never finished loading";
  ASSERT_TRUE(play->gameStarted) << id << " failed to load";
  runFor(1.0);
  ASSERT_TRUE(play->tileMap);
  const platform::Bitmap frameBits = shoot();
  EXPECT_GT(colours(frameBits, {0, 0, float(size.w), float(size.h)}), 40u) << id;
  // The map's layers, wherever the camera has them.
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const auto& layer : play->tileMap->tileLayers()) {
    if (!layer) continue;
    const platform::Rectangle b = layer->getBounds(nullptr);
    left = std::min(left, b.x), top = std::min(top, b.y);
    right = std::max(right, b.x + b.width), bottom = std::max(bottom, b.y + b.height);
  }
  EXPECT_GT(colours(frameBits, {left, top, right - left, bottom - top}), 20u)
      << id << ": the level art is not on screen";

  const auto* grid = TilePointManager::instance();
  // The heads-up buttons where the screen's layout numbers put them: pause in the top right corner, the
  // creatures' buttons in a row along the bottom. Their art keeps a margin of a few percent.
  const float W = float(size.w), H = float(size.h), p = float(play->interfacePadding);
  const float B = float(play->interfaceButtonSize), Bw = float(play->wideInterfaceButtonSize);
  auto drawn = [&](platform::DisplayObject& object) {
    return testing_support::lookAt(*sdl, *stage(), frameBits, object);
  };
  // A sign's help, shown from the start in some levels, lies over the top band in a translucent frame.
  const double shownPause = Help::instance() ? 0 : 0.9;
  EXPECT_TRUE(testing_support::fills(drawn(*play->btnPause), {W - p - B, p, B, B}, 0.04f * B, shownPause))
      << id << ": pause";
  int slot = 0;
  for (const auto& button : {play->btnGurdok, play->btnTolbo, play->btnBrixo, play->btnYelba}) {
    const platform::Rectangle box{p + float(slot++) * (Bw + float(play->buttonSpacing)), H - p - B, Bw, B};
    if (button->visible) {
      EXPECT_TRUE(testing_support::fills(drawn(*button), box, 0.04f * B)) << id << ": " << button->name;
    }
  }

  // The focused creature stands in the cell the play has it in: its picture, a little taller and wider than
  // a cell, spans the cell's middle and ends at the cell's floor. The level's ground fills the cell under it
  // and leaves its own cell open.
  Moravel* hero = play->focusedMoravel();
  ASSERT_TRUE(hero) << id;
  const float g = float(play->tileMap->gridModuleSize());
  const platform::Matrix toStage = hero->parent()->getTransformationMatrix(nullptr);
  const platform::Rectangle cell = toStage.transformRect({float(hero->column()) * g, float(hero->row()) * g, g, g});
  const float cellSize = cell.height, middle = cell.x + cell.width / 2;
  const platform::Rectangle body = drawn(*hero).ink;
  EXPECT_TRUE(body.x <= middle - cellSize / 4 && body.right() >= middle + cellSize / 4 &&
              body.bottom() >= cell.bottom() - cellSize / 10 && body.bottom() <= cell.bottom() + cellSize * 0.3f &&
              body.height >= cellSize * 1.1f && body.height <= cellSize * 2)
      << id << ": " << hero->entityId << " drawn at " << testing_support::describe(body) << ", its cell is at "
      << testing_support::describe(cell);
  std::vector<platform::DisplayObject*> art;
  for (unsigned layer = 1; layer < IrregularTilemap::LAYER_COUNT; ++layer)
    if (layer != 5) art.push_back(play->tileMap->tileLayers()[layer].get());  // 5 holds the entities
  if (grid->isSolid(hero->column(), hero->row() + 1)) {
    const platform::Rectangle ground{cell.x, cell.bottom(), cell.width, cell.height};
    EXPECT_GE(testing_support::covered(*sdl, art, ground, size.w, size.h), 0.8)
        << id << ": no ground under " << hero->entityId;
  }
  EXPECT_LE(testing_support::covered(*sdl, art, cell, size.w, size.h), 0.25) << id << ": art over " << hero->entityId;

  // Gurdok's first possible dig, into a face of earth three cells tall, then the first place a firecracker
  // could blast under earth: the freed cells show what lies behind.
  struct Cut {
    const char* shape;
    const char* shot;
    std::function<bool(int, int)> fits;
  };
  const Cut cuts[] = {
      {"Hole", "-dug",
       [&](int c, int r) {
         return grid->isDiggable(c, r) && grid->isDiggable(c, r - 1) && grid->isDiggable(c, r - 2);
       }},
      {"Cuete", "-blasted", [&](int c, int r) { return !grid->isSolid(c, r) && grid->isDiggable(c, r - 1); }},
  };
  for (const Cut& cut : cuts) {
    bool done = false;
    for (int row = 2; row < grid->rows() && !done; ++row)
      for (int column = 0; column < grid->columns() && !done; ++column) {
        if (!cut.fits(column, row)) continue;
        const float moduleSize = float(play->tileMap->gridModuleSize());
        play->tileMap->focusTo((column + 0.5) * moduleSize, (row - 0.5) * moduleSize);
        runFor(0.5);
        const platform::Bitmap before = pixels();
        play->tileMap->addModifier(cut.shape, column, row);
        runFor(0.5);
        const platform::Bitmap after = shoot(cut.shot);
        int changed = 0;
        for (int y = 0; y < size.h; y += 2)
          for (int x = 0; x < size.w; x += 2) changed += before.getPixel(x, y) != after.getPixel(x, y);
        EXPECT_GT(changed, 20) << id << ": the " << cut.shape << " at " << column << "," << row
                               << " changed nothing on screen";
        done = true;
      }
  }

  // Overdraw of a frame of play after the cuts, with a sign's help over it (the one with the longest text) and
  // with none: the far layer and the night sky are not drawn where the terrain hides them, and the help's
  // translucent band costs no second layer over the top of the level.
  auto fill = [&] {
    const double filledBefore = sdl->filledPixels();
    sdl->render(*stage());
    return (sdl->filledPixels() - filledBefore) / (double(size.w) * double(size.h));
  };
  play->session()->showHelp("Climb", "Tolbo");
  runFor(0.5);
  shoot("-help");
  const double withHelp = fill();
  EXPECT_LE(withHelp, 2.2) << id << " fills " << withHelp << " screens of pixels in a frame with a help shown";
  play->session()->hideHelp("", "");
  runFor(1.0);
  const double screens = fill();
  EXPECT_LE(screens, 2.2) << id << " fills " << screens << " screens of pixels in a frame";
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelScreensRender,
                         ::testing::Combine(::testing::ValuesIn(levels_testing::shippedLevelIds()),
                                            ::testing::Values(Size{1280, 720}, Size{800, 480})),
                         [](const auto& paramInfo) {
                           const Size size = std::get<1>(paramInfo.param);
                           return std::get<0>(paramInfo.param) + "_" + std::to_string(size.w) + "x" +
                                  std::to_string(size.h);
                         });

}  // namespace
