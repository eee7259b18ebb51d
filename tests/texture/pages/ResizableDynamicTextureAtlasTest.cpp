// Growable pages: reserving cells, growing, drawing queues, replacing pictures.
#include <gtest/gtest.h>

#include "../TextureTestSupport.h"
#include "platform/display/Image.h"
#include "platform/display/RenderTexture.h"
#include "texture/ResizableDynamicTextureAtlas.h"

using namespace moravels;
using moravels::testing::filled;

namespace {

using Page = ResizableDynamicTextureAtlas;

class GrowablePageTest : public moravels::testing::NullRendererTest {};

// Fills a 2048 page with 1024 cells so nothing else fits.
std::shared_ptr<Page> fullPage() {
  auto p = Page::getCleanAtlas(2048, 2048);
  // Two pixels are added to each side, so 1022 takes 1024 and four cells fill the page. EXPECT is
  // used because ASSERT cannot stand in a function that returns a value.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(p->addNewTextureFromRegion("q" + std::to_string(i), {0, 0, 1022, 1022}));
  return p;
}

// Compares page size, base and the rows in order, slots and columns included, so that even a
// partly undone placement shows up.
bool samePacker(const Packing& a, const Packing& b) {
  if (a.textureWidth() != b.textureWidth() || a.textureHeight() != b.textureHeight() || !(a.base() == b.base()) ||
      a.rows().size() != b.rows().size())
    return false;
  for (size_t i = 0; i < a.rows().size(); ++i) {
    if (!(a.rows()[i] == b.rows()[i]) || a.rows()[i].remaining() != b.rows()[i].remaining() ||
        a.rows()[i].empty() != b.rows()[i].empty())
      return false;
  }
  return true;
}

}  // namespace

TEST_F(GrowablePageTest, ARegionIsItsCellOnePixelInside) {
  auto p = Page::getCleanAtlas(512, 512);
  ASSERT_TRUE(p->addNewTextureFromRegion("modifier_1", {0, 0, 70.2f, 69}));
  // The cell is the size plus 2, rounded up: 70.2 becomes 73 and 69 becomes 71. The region starts
  // one pixel inside the cell but carries the full cell size, not the size asked for.
  EXPECT_EQ(*p->getRegion("modifier_1"), (platform::Rectangle{1, 1, 73, 71}));
  auto info = p->getRegionInfo("modifier_1");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frameLength, 1);
  EXPECT_EQ(info->packerX, 0);
  EXPECT_EQ(info->packerWidth, 73);
  EXPECT_EQ(info->packerHeight, 71);

  auto sub = p->atlasXML()->child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "modifier_1");
  // The description keeps both sizes: width and height as requested, fraction included, and the
  // packer attributes with the rounded cell.
  EXPECT_STREQ(sub.attribute("width").value(), "70.2");
  EXPECT_STREQ(sub.attribute("height").value(), "69");
  EXPECT_STREQ(sub.attribute("packerWidth").value(), "73");
  EXPECT_STREQ(sub.attribute("packerHeight").value(), "71");
  EXPECT_STREQ(sub.attribute("x").value(), "1");
  EXPECT_STREQ(sub.attribute("frameWidth").value(), "0");
  // Reserving a cell on a page that need not grow leaves the version alone.
  EXPECT_EQ(p->version(), 0);
}

TEST_F(GrowablePageTest, GrowingKeepsPixelsAndOldImages) {
  auto p = Page::getCleanAtlas();
  auto red = filled(10, 10, 0xFFFF0000);
  ASSERT_TRUE(p->addNewTextureFromBitmap("red", red, false));
  auto oldTexture = p->atlasTexture();
  auto oldImage = p->getImage("red");

  // The cell is 102 wide and the page only 64, so the page has to double its width.
  ASSERT_TRUE(p->addNewTextureFromRegion("wide", {0, 0, 100, 20}));
  EXPECT_EQ(p->packer().textureWidth(), 128);
  EXPECT_EQ(p->packer().textureHeight(), 64);
  EXPECT_EQ(p->pixels().width(), 128);
  EXPECT_EQ(p->pixels().height(), 64);
  EXPECT_EQ(p->version(), 1);
  EXPECT_EQ(p->pixels().getPixel(1, 1), 0xFFFF0000u);
  // The 10 x 10 picture covers pixels 1 to 10, so (10, 10) is its last pixel and (11, 11) is
  // already outside.
  EXPECT_EQ(p->pixels().getPixel(10, 10), 0xFFFF0000u);
  EXPECT_EQ(p->pixels().getPixel(11, 11), 0u);

  // New cuts come from the grown texture; the old image keeps the old one alive.
  EXPECT_NE(p->atlasTexture(), oldTexture);
  EXPECT_EQ(p->getTexture("wide")->root(), p->atlasTexture());
  EXPECT_EQ(oldImage->texture()->root(), oldTexture);
  EXPECT_FALSE(oldTexture->isDisposed());

  // Once nothing shows the old texture it is released, and only once.
  const int released = renderer->texturesReleased();
  oldTexture.reset();
  oldImage.reset();
  EXPECT_EQ(renderer->texturesReleased(), released + 1);
  p->dispose();
  EXPECT_EQ(renderer->liveTextures(), 0);
}

TEST_F(GrowablePageTest, AFullPageRefusesAndKeepsItsPacker) {
  auto p = fullPage();
  Packing before = p->packer().clone();
  EXPECT_FALSE(p->addNewTextureFromRegion("x", {0, 0, 10, 10}));
  // A refusal must leave no trace: neither the packer's rows and slots nor the region and info
  // tables may change.
  EXPECT_TRUE(samePacker(p->packer(), before));
  EXPECT_EQ(p->getRegion("x"), nullptr);
  EXPECT_FALSE(p->getRegionInfo("x"));
}

TEST_F(GrowablePageTest, ACellPastTheLimitNeverGrowsThePage) {
  auto p = Page::getCleanAtlas();
  // 2047 plus 2 exceeds 2048, so the page must refuse before asking its packer, which would first
  // grow to the limit. 2046 is the widest region that fits.
  EXPECT_FALSE(p->addNewTextureFromRegion("huge", {0, 0, 2047, 10}));
  EXPECT_EQ(p->packer().textureWidth(), 64);
  EXPECT_EQ(p->pixels().width(), 64);
  EXPECT_TRUE(p->addNewTextureFromRegion("edge", {0, 0, 2046, 10}));
  EXPECT_EQ(p->pixels().width(), 2048);
}

TEST_F(GrowablePageTest, QueuedDrawingsLandInOneUpload) {
  auto p = Page::getCleanAtlas(64, 64);
  auto a = std::make_shared<platform::Bitmap>(filled(4, 4, 0xFF00FF00));
  auto b = std::make_shared<platform::Bitmap>(filled(2, 2, 0x800000FF));
  p->addToDrawBundled(3, 5, a);
  p->addToDrawBundled(20, 30, b);
  p->addToDrawBundled(0, 0, DynamicTextureAtlas::DrawTarget{});  // skipped
  const int uploads = renderer->uploads;
  // Queuing alone changes no pixel; drawing waits for completeDrawBundled, which uploads once for
  // the whole queue.
  EXPECT_EQ(p->pixels().getPixel(3, 5), 0u);
  p->completeDrawBundled(true);
  EXPECT_EQ(renderer->uploads, uploads + 1);
  EXPECT_EQ(p->queuedDrawings(), 0u);
  EXPECT_EQ(p->pixels().getPixel(3, 5), 0xFF00FF00u);
  // The 4 x 4 bitmap at (3, 5) ends at (6, 8), so (7, 9) stays clear.
  EXPECT_EQ(p->pixels().getPixel(6, 8), 0xFF00FF00u);
  EXPECT_EQ(p->pixels().getPixel(7, 9), 0u);
  EXPECT_EQ(p->pixels().getPixel(21, 31) >> 24, 0x80u);
  EXPECT_EQ(a->width(), 0);  // released

  // An empty queue draws nothing.
  p->completeDrawBundled(true);
  EXPECT_EQ(renderer->uploads, uploads + 1);
}

// Render textures share the queue with bitmaps. The flag given to completeDrawBundled decides
// whether a source is disposed once drawn; after false the caller still holds a live texture.
TEST_F(GrowablePageTest, QueuedRenderTexturesAreReleasedOnlyWhenAsked) {
  auto p = Page::getCleanAtlas(64, 64);
  auto kept = platform::RenderTexture::create(8, 8);
  auto released = platform::RenderTexture::create(8, 8);
  p->addToDrawBundled(0, 0, std::shared_ptr<platform::Texture>(kept));
  p->completeDrawBundled(false);
  EXPECT_FALSE(kept->isDisposed());
  p->addToDrawBundled(0, 0, std::shared_ptr<platform::Texture>(released));
  p->completeDrawBundled(true);
  EXPECT_TRUE(released->isDisposed());
}

TEST_F(GrowablePageTest, ReplacingAPicture) {
  auto p = Page::getCleanAtlas(256, 256);
  auto big = filled(20, 20, 0xFFFF0000);
  ASSERT_TRUE(p->addNewTextureFromBitmap("pic", big, false));
  auto smaller = filled(10, 12, 0xFF0000FF);
  p->replaceTextureFromBitmap("pic", smaller, false);
  EXPECT_EQ(p->version(), 1);
  // The smaller picture stays in its old cell, and the region now has the bare picture size. A
  // picture given a new cell gets the full cell size instead, 32 for a side of 30.
  EXPECT_EQ(*p->getRegion("pic"), (platform::Rectangle{1, 1, 10, 12}));
  EXPECT_EQ(p->pixels().getPixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(p->pixels().getPixel(15, 15), 0u);  // nothing of the old picture left

  // Too big for its cell: a new cell, and the old one is free again.
  auto larger = filled(30, 30, 0xFF00FF00);
  p->replaceTextureFromBitmap("pic", larger, true);
  EXPECT_EQ(larger.width(), 0);
  EXPECT_EQ(p->version(), 2);
  // Fetched after the replacement, because the picture has moved to another cell.
  const platform::Rectangle* r = p->getRegion("pic");
  EXPECT_EQ(p->pixels().getPixel(int(r->x), int(r->y)), 0xFF00FF00u);
  EXPECT_EQ(r->width, 32);
  EXPECT_EQ(p->pixels().getPixel(1, 1), 0u);
  // The 22 x 17 cell fits only because the whole first cell of 22 x 22 was handed back. The
  // shrunken region of 10 x 12 would have been too small, so the packer cell must be remembered
  // apart from the region.
  ASSERT_TRUE(p->addNewTextureFromRegion("reuse", {0, 0, 20, 15}));
  EXPECT_EQ(*p->getRegion("reuse"), (platform::Rectangle{1, 1, 22, 17}));

  // A name without info is added as new.
  auto fresh = filled(5, 5, 0xFFFFFFFF);
  p->replaceTextureFromBitmap("fresh", fresh, false);
  EXPECT_TRUE(p->getRegionInfo("fresh"));
}

TEST_F(GrowablePageTest, ReplacingWithoutRoomRaisesTheError) {
  auto p = fullPage();
  // The cell would be 1502 wide while each picture occupies 1024, so even the space of q0 could
  // not take it.
  auto wide = filled(1500, 10, 0xFFFFFFFF);
  Packing before = p->packer().clone();
  try {
    p->replaceTextureFromBitmap("q0", wide, false);
    FAIL();
  } catch (const std::runtime_error& e) {
    // The message is compared whole, so a change to its wording must be made here too.
    EXPECT_EQ(std::string(e.what()),
              "La texura q0 , no se diujara la textura porque supera el tamaño de 2048*2048. Error At "
              "ResizableDynamicTextureAtlas::addNewTextureFromDisplayObject");
  }
  // The failed replacement must not hand back the cell of q0, or later pictures could be placed
  // over it.
  EXPECT_TRUE(samePacker(p->packer(), before));
}

TEST_F(GrowablePageTest, CloneIsIndependent) {
  auto p = Page::getCleanAtlas(128, 128);
  auto pic = filled(4, 4, 0xFFFF0000);
  ASSERT_TRUE(p->addNewTextureFromBitmap("pic", pic, false));
  p->index = 3;
  auto copy = p->clone();
  EXPECT_EQ(copy->index, 3);
  EXPECT_EQ(copy->pixels().getPixel(1, 1), 0xFFFF0000u);
  // The copy has its own texture besides its own pixels, so drawing on one page cannot alter the
  // other.
  EXPECT_NE(copy->atlasTexture(), p->atlasTexture());
  ASSERT_TRUE(copy->addNewTextureFromRegion("more", {0, 0, 10, 10}));
  EXPECT_FALSE(p->getRegionInfo("more"));
  // A search without a match returns a null node, which equals a default-constructed one. The new
  // entry has therefore not reached the original's description.
  EXPECT_EQ(p->atlasXML()->child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "more"),
            pugi::xml_node());
  // The copy read the description by the growable rule, packer cell included.
  EXPECT_EQ(copy->getRegionInfo("pic")->packerWidth, 6);
}
