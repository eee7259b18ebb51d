#include "../TilemapFixture.h"
#include "texture/DynamicTextureAtlas.h"

namespace moravels::testing {
namespace {

class HolesTest : public TilemapTest {
 protected:
  void SetUp() override {
    TilemapTest::SetUp();
    TextureManager::createAtlasOnebyOne("modifiers");
    // The hole erases a 30 px square of its 72 x 69 picture; the blast all of its own.
    platform::Bitmap hole(72, 69);
    hole.fillRect({20, 20, 30, 30}, 0xFF000000);
    TextureManager::addBitmapToAtlas("modifiers", "hole", hole);
    TextureManager::addBitmapToAtlas("modifiers", "cuete", platform::Bitmap(74, 190, true, 0xFF000000));
    TextureManager::completeAtlas("modifiers", 256, true);
  }

  // Alpha of a pixel of an atlas texture, read from the pixels the page keeps.
  int alphaOf(const std::string& name, int u, int v) {
    auto atlas = TextureManager::getAtlas(IrregularTilemap::ATLAS_NAME);
    auto page = std::dynamic_pointer_cast<DynamicTextureAtlas>(atlas->getOwnerFrom(name));
    const platform::Rectangle* region = atlas->getRegion(name);
    platform::Bitmap pixel(1, 1);
    if (!page->copyKeptPixels(pixel, {region->x + float(u), region->y + float(v), 1, 1}, {0, 0})) return -1;
    return int(pixel.getPixel(0, 0) >> 24);
  }

  LevelLayout rockLevel() {
    LevelLayout layout;
    layout.groups = {{{"Rock", 100, 100}}};
    layout.positions = {{"Rock_100x100_180", 0, 0, 2}};
    return layout;
  }
};

TEST_F(HolesTest, AHoleSplitsThePieceAndErasesThePatchPixels) {
  load(rockLevel());
  map->addModifier("Hole", 2, 3);
  EXPECT_EQ(map->holeCount, 1u);
  auto tile = map->positions()[0].tile;
  ASSERT_EQ(tile->numChildren(), 5);  // four parts around the cut and the patch on top
  auto patch = std::dynamic_pointer_cast<platform::Image>(tile->getChildAt(4));
  ASSERT_TRUE(patch);
  // Area (14, 15, 72, 69) grown by 2 gives a 76 x 73 union; the patch starts 2 inside it.
  EXPECT_EQ(patch->x, 14);
  EXPECT_EQ(patch->y, 15);
  EXPECT_EQ(patch->width(), 74);
  EXPECT_EQ(patch->height(), 71);
  const platform::Rectangle expectedParts[] = {{0, 0, 100, 15}, {86, 15, 14, 69}, {0, 84, 100, 16}, {0, 15, 14, 69}};
  for (const auto& r : expectedParts) {
    bool found = false;
    for (int i = 0; i < 4; ++i) {
      auto part = tile->getChildAt(i);
      found = found || (part->x == r.x && part->y == r.y && part->width() == r.width && part->height() == r.height);
    }
    EXPECT_TRUE(found) << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
  // The erase picture's square lies at the shape's corner + (20, 20): patch pixels (20..49).
  EXPECT_EQ(alphaOf("modifier_1", 25, 25), 0);
  EXPECT_EQ(alphaOf("modifier_1", 49, 49), 0);
  EXPECT_EQ(alphaOf("modifier_1", 5, 5), 255);
  EXPECT_EQ(alphaOf("modifier_1", 60, 25), 255);
}

TEST_F(HolesTest, AHitPartPastThePictureEdgeIsTransparentThere) {
  load(rockLevel());
  map->addModifier("Hole", 5, 3);  // area (74, 15, 72, 69): past the piece's right edge at 100
  auto patch = std::dynamic_pointer_cast<platform::Image>(
      map->positions()[0].tile->getChildAt(map->positions()[0].tile->numChildren() - 1));
  ASSERT_TRUE(patch);
  EXPECT_EQ(patch->x, 74);
  EXPECT_EQ(patch->width(), 28);  // union 72..102, narrowed by 2 at its start
  EXPECT_EQ(alphaOf("modifier_1", 25, 5), 255);
  EXPECT_EQ(alphaOf("modifier_1", 26, 5), 0);
  EXPECT_EQ(alphaOf("modifier_1", 27, 5), 0);
}

TEST_F(HolesTest, CellsAreClearedByShapeWithOverridesForHoleOnly) {
  LevelLayout layout = rockLevel();
  layout.columns = 10;
  layout.rows = 12;
  load(layout);
  TilePointManager& grid = *TilePointManager::instance();
  grid.addSolidModification(1, 2, "entity_1", true);
  map->addModifier("Hole", 2, 3);
  for (auto [c, r] : {std::pair{2, 3}, {2, 2}, {2, 1}, {3, 2}}) {
    EXPECT_FALSE(grid.isSolidWithoutModificators(c, r)) << c << "," << r;
    EXPECT_TRUE(grid.isDiggable(c, r)) << "a dug cell keeps its diggable bit";
  }
  EXPECT_TRUE(grid.isSolidWithoutModificators(1, 2));  // under the pushable
  EXPECT_TRUE(grid.isSolidWithoutModificators(2, 4));
  map->addModifier("Cuete", 1, 3);  // reaches row -5: only cells inside the grid change
  EXPECT_FALSE(grid.isSolidWithoutModificators(1, 2));
  EXPECT_FALSE(grid.isSolidWithoutModificators(1, 0));
  EXPECT_TRUE(grid.isSolidWithoutModificators(0, 0));  // its sides start at row -3
}

TEST_F(HolesTest, HolesOverTwoPiecesOrNoneAndOverlappingHoles) {
  LevelLayout layout = rockLevel();
  layout.positions = {{"Rock_100x100_180", 0, 0, 2}, {"Rock_100x100_180", 60, 0, 3}, {"Rock_100x100_180", 0, 0, 1}};
  layout.groups[0].push_back({"Far", 40, 40});
  layout.positions.push_back({"Far_100x100_180", 0, 0, 1});
  load(layout);
  // Loaded, the page keeps on the CPU only what a hole can cut: the pieces of the cut layers.
  auto page = std::dynamic_pointer_cast<DynamicTextureAtlas>(
      TextureManager::getAtlas(IrregularTilemap::ATLAS_NAME)->getOwnerFrom("Rock_100x100_180"));
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->keepsWholePage());
  EXPECT_EQ(page->pixels().width(), 0);
  EXPECT_EQ(alphaOf("Rock_100x100_180", 50, 50), 255);
  EXPECT_EQ(alphaOf("Far_100x100_180", 5, 5), -1);
  map->addModifier("Hole", 3, 3);
  EXPECT_EQ(map->holeCount, 2u);
  auto atlas = TextureManager::getAtlas(IrregularTilemap::ATLAS_NAME);
  EXPECT_TRUE(atlas->getTexture("modifier_1"));
  EXPECT_TRUE(atlas->getTexture("modifier_2"));
  map->addModifier("Hole", 4, 3);  // splits the first patches like any image
  EXPECT_EQ(map->holeCount, 4u);
  // The second cut read the first patch from the pixels kept of it: the hole of both is erased.
  EXPECT_EQ(alphaOf("modifier_3", 25, 25), 0);
  EXPECT_EQ(alphaOf("modifier_3", 5, 5), 255);
  map->addModifier("Hole", 9, 30);  // far below every piece
  EXPECT_EQ(map->holeCount, 4u);
}

TEST_F(HolesTest, ARestartAfterThreeHolesRestoresArtCellsAndNumbering) {
  load(rockLevel());
  for (int c : {1, 3, 4}) map->addModifier("Hole", c, 3);
  EXPECT_EQ(map->holeCount, 3u);
  EXPECT_FALSE(TilePointManager::instance()->isSolid(3, 3));
  restart();
  ASSERT_EQ(events.back(), IrregularTilemap::COMPLETE_RESET);
  EXPECT_EQ(map->holeCount, 0u);
  auto tile = map->positions()[0].tile;
  ASSERT_EQ(tile->numChildren(), 1);
  EXPECT_EQ(tile->getChildAt(0)->width(), 100);
  for (int c : {1, 3, 4}) EXPECT_TRUE(TilePointManager::instance()->isSolid(c, 3));
  EXPECT_EQ(tile->parent(), map->tileLayers()[2]);
  map->addModifier("Hole", 2, 3);
  EXPECT_EQ(map->holeCount, 1u);
  auto atlas = TextureManager::getAtlas(IrregularTilemap::ATLAS_NAME);
  EXPECT_TRUE(atlas->getTexture("modifier_1"));
  EXPECT_FALSE(atlas->getTexture("modifier_2"));
}

}  // namespace
}  // namespace moravels::testing
