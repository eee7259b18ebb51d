// Atlases of several pages: first hit wins; growable atlases open new pages.
#include <gtest/gtest.h>

#include "../TextureTestSupport.h"
#include "platform/display/Texture.h"
#include "utils/MultiResizableTextureAtlas.h"
#include "utils/MultiTextureAtlas.h"

using namespace moravels;
using moravels::testing::description;

namespace {

// Two fixed pages with overlapping names, for the lookup tests; the tests of growable atlases
// build their own atlas and use only the renderer and the error list from the base.
class MultiTextureAtlasTest : public moravels::testing::NullRendererTest {
 protected:
  std::shared_ptr<TextureAtlasExtended> page(const std::string& subTextures) {
    // Lookups need only the regions, so an empty 128 by 128 texture serves as the picture.
    return std::make_shared<TextureAtlasExtended>(platform::Texture::empty(128, 128),
                                                  description("<TextureAtlas>" + subTextures + "</TextureAtlas>"));
  }

  // Pages A and B both hold "x"; only B holds "onlyB" and has info for "crop".
  void SetUp() override {
    // The base must run first, because it makes the null renderer current before any texture is
    // created.
    NullRendererTest::SetUp();
    a = page(R"(<SubTexture name="x" x="0" y="0" width="10" height="10" length="1" offsetX="1"/>)");
    b = page(R"(<SubTexture name="x" x="20" y="0" width="30" height="30" length="5" offsetX="7"/>
                <SubTexture name="onlyB" x="0" y="40" width="5" height="5" length="2"/>
                <SubTexture name="crop" x="0" y="50" width="6" height="6" length="1" offsetX="4" offsetY="-3"/>)");
    // This gives A a rectangle for "crop" but no record, so the picture and its offsets come from
    // different pages.
    a->addRegion("crop", {0, 0, 2, 2});
    atlas.addAtlas(a);
    atlas.addAtlas(b);
  }

  MultiTextureAtlas atlas{"screens"};
  std::shared_ptr<TextureAtlasExtended> a, b;
};

// A page with no room left for another large picture. Each picture takes a cell two pixels larger
// than itself, so 1022 becomes 1024, and four such cells fill 2048 by 2048 exactly.
std::shared_ptr<ResizableDynamicTextureAtlas> fullPage() {
  auto p = ResizableDynamicTextureAtlas::getCleanAtlas(2048, 2048);
  for (int i = 0; i < 4; ++i) p->addNewTextureFromRegion("q" + std::to_string(i), {0, 0, 1022, 1022});
  return p;
}

}  // namespace

TEST_F(MultiTextureAtlasTest, TheFirstPageThatAnswersWins) {
  EXPECT_EQ(atlas.length(), 2);
  EXPECT_EQ(a->index, 0);
  EXPECT_EQ(b->index, 1);
  EXPECT_EQ(atlas.getOwnerFrom("x"), a);
  // Compares pointers, not values: callers get the page's own rectangle and can change it in
  // place.
  EXPECT_EQ(atlas.getRegion("x"), a->getRegion("x"));  // the stored rectangle itself
  EXPECT_EQ(atlas.getTexture("x")->width(), 10);
  EXPECT_EQ(atlas.getRegionInfo("x")->frameLength, 1);
  EXPECT_EQ(atlas.getOwnerFrom("onlyB"), b);
  EXPECT_EQ(atlas.getTexture("onlyB")->width(), 5);

  // Texture from A (the crop), offsets from B's record.
  auto image = atlas.getImage("crop");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->texture()->width(), 2);
  // The pivot is the offset with its sign turned: offsetX 4 gives -4 and offsetY -3 gives 3.
  EXPECT_EQ(image->pivotX, -4);
  EXPECT_EQ(image->pivotY, 3);

  for (const char* missing : {"none", ""}) {
    EXPECT_EQ(atlas.getTexture(missing), nullptr);
    EXPECT_EQ(atlas.getImage(missing), nullptr);
    EXPECT_EQ(atlas.getRegion(missing), nullptr);
    EXPECT_EQ(atlas.getOwnerFrom(missing), nullptr);
    EXPECT_EQ(atlas.getFrame(missing), nullptr);
    EXPECT_FALSE(atlas.getRegionInfo(missing));
  }
  EXPECT_EQ(atlas.getTextures("x").size(), 2u);  // joined in page order
  EXPECT_EQ(atlas.getTextures("x")[0]->width(), 10);
}

TEST_F(MultiTextureAtlasTest, RegionsByPageIndexAndRegionInfo) {
  atlas.addRegion(0, "new", {1, 2, 3, 4});
  EXPECT_EQ(atlas.getOwnerFrom("new"), a);
  // Only 0 and 1 are valid page indices here; adding at 2 or -1, or removing at 5, does nothing.
  atlas.addRegion(2, "ignored", {1, 2, 3, 4});
  atlas.addRegion(-1, "ignored", {1, 2, 3, 4});
  EXPECT_EQ(atlas.getOwnerFrom("ignored"), nullptr);
  atlas.removeRegion(0, "x");
  // Once A has lost its rectangle, the search goes on to B, which has its own "x".
  EXPECT_EQ(atlas.getOwnerFrom("x"), b);
  atlas.removeRegion(5, "x");

  RegionInfo info;
  info.name = "x";
  info.frameLength = 9;
  // Unlike a lookup, which stops at the first page, this updates every page that knows the name.
  // It creates no record for a name that no page has.
  atlas.setRegionInfo("x", info);
  EXPECT_EQ(a->getRegionInfo("x")->frameLength, 9);
  EXPECT_EQ(b->getRegionInfo("x")->frameLength, 9);
  atlas.setRegionInfo("nobody", info);
  EXPECT_FALSE(atlas.getRegionInfo("nobody"));
}

TEST_F(MultiTextureAtlasTest, DisposeEmptiesTheAtlas) {
  // The renderer's counter runs on from earlier releases, so the test compares the difference: one
  // texture for each of the two pages.
  const int released = renderer->texturesReleased();
  atlas.dispose();
  EXPECT_EQ(renderer->texturesReleased(), released + 2);
  EXPECT_EQ(atlas.length(), 0);
  EXPECT_EQ(atlas.getTexture("x"), nullptr);
  EXPECT_EQ(atlas.getImage("onlyB"), nullptr);
  EXPECT_EQ(atlas.name, "screens");
}

TEST_F(MultiTextureAtlasTest, GrowableAtlasOpensAPageWhenAllAreFull) {
  // The new page is square, at least 512 on a side, and grows to the widest cell. A picture of 80
  // by 75 needs a cell of 82 by 77 and gets 512; a width of 600 needs 602 and gets 602; 600.5
  // needs 602.5, rounded up to 603.
  struct Case {
    float w, h;
    float side;
    platform::Rectangle region;
  } cases[] = {
      {80, 75, 512, {1, 1, 82, 77}},
      {600, 100, 602, {1, 1, 602, 102}},
      {600.5f, 10, 603, {1, 1, 603, 12}},  // the page takes the cell's whole size
  };
  for (const auto& c : cases) {
    MultiResizableTextureAtlas level("Pack0Level3");
    level.addAtlas(fullPage());
    ASSERT_TRUE(level.addNewTextureFromRegion("modifier_1", {0, 0, c.w, c.h})) << c.w;
    ASSERT_EQ(level.length(), 2) << c.w;
    auto owner = level.page(1);
    EXPECT_EQ(level.getOwnerFrom("modifier_1"), owner);
    EXPECT_EQ(owner->pixels().width(), c.side) << c.w;
    EXPECT_EQ(owner->pixels().height(), c.side) << c.w;
    EXPECT_EQ(*level.getRegion("modifier_1"), c.region) << c.w;

    // The next picture goes to the first page with room; the full one is asked again first.
    ASSERT_TRUE(level.addNewTextureFromRegion("modifier_2", {0, 0, 20, 20}));
    EXPECT_EQ(level.length(), 2);
    EXPECT_EQ(level.getOwnerFrom("modifier_2"), owner);
  }
}

TEST_F(MultiTextureAtlasTest, OnlyGrowablePagesJoinAGrowableAtlas) {
  MultiResizableTextureAtlas level("L");
  level.addAtlas(page(""));
  EXPECT_EQ(level.length(), 0);
  // The fixture's page is of the fixed kind, so it is refused with one logged error and the atlas
  // stays empty.
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MultiTextureAtlasTest, GrowableAtlasRefusesPicturesNoPageCanHold) {
  MultiResizableTextureAtlas level("L");
  // With the two extra pixels, 2047 needs 2049 and exceeds the 2048 limit, while 2046 needs
  // exactly 2048. The refusal must not leave an empty page behind.
  EXPECT_FALSE(level.addNewTextureFromRegion("huge", {0, 0, 2047, 5}));
  EXPECT_EQ(level.length(), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("huge"), std::string::npos);
  EXPECT_TRUE(level.addNewTextureFromRegion("edge", {0, 0, 2046, 5}));
}

TEST_F(MultiTextureAtlasTest, HolePatchesAreDrawnOnTheirOwnPage) {
  MultiResizableTextureAtlas level("L");
  level.addAtlas(fullPage());
  ASSERT_TRUE(level.addNewTextureFromRegion("modifier_1", {0, 0, 4, 4}));
  auto owner = std::dynamic_pointer_cast<ResizableDynamicTextureAtlas>(level.getOwnerFrom("modifier_1"));
  ASSERT_EQ(owner->index, 1);
  platform::Rectangle* region = level.getRegion("modifier_1");
  // The stored region is the 6 by 6 cell; narrowing it to 4 is what makes the texture at the end 4
  // wide.
  region->width = 4;  // narrowed in place, as the tile map does
  region->height = 4;
  owner->addToDrawBundled(region->x, region->y,
                          std::make_shared<platform::Bitmap>(moravels::testing::filled(4, 4, 0xFF112233)));
  level.completeDrawBundled(true);
  EXPECT_EQ(owner->pixels().getPixel(1, 1), 0xFF112233u);
  // The patch starts at 1 and is 4 wide, so (4, 4) is its last pixel.
  EXPECT_EQ(owner->pixels().getPixel(4, 4), 0xFF112233u);
  EXPECT_EQ(level.getTexture("modifier_1")->width(), 4);
}
