// The texture registry: atlases from files, atlases built one bitmap at a
// time, lookups and releases.
#include <gtest/gtest.h>

#include <optional>

#include "../TextureTestSupport.h"
#include "platform/display/GpuTexture.h"
#include "utils/TextureManager.h"

using namespace moravels;
using moravels::testing::description;
using moravels::testing::filled;

namespace {

// The registry is static and shared by all tests, so the base fixture's reset before and after
// each one is what lets them reuse names such as "L". The renderer is new for each test too, which
// is why live textures can be compared with plain numbers.
class TextureManagerTest : public moravels::testing::NullRendererTest {
 protected:
  static std::vector<std::uint8_t> png(int w, int h) { return filled(w, h, 0xFF808080).encodePngToMemory(); }
  // The region is 4 by 4 at the origin, so it fits even the smallest bitmap used with it here.
  static AtlasXml oneRegion(const std::string& name) {
    return description("<TextureAtlas><SubTexture name='" + name +
                       "' x='0' y='0' width='4' height='4' length='1' offsetX='0' offsetY='0'/></TextureAtlas>");
  }
  // Reads the page's own XML, so that tests can check the written description as well as the
  // region table. A missing entry comes back as an empty string and fails the comparison instead
  // of stopping the run.
  static std::string subTextureAttr(const TextureAtlasExtended& page, const std::string& name, const char* attr) {
    return page.atlasXML()
        ->child("TextureAtlas")
        .find_child_by_attribute("SubTexture", "name", name.c_str())
        .attribute(attr)
        .value();
  }
};

}  // namespace

TEST_F(TextureManagerTest, BuildingOneBitmapAtATime) {
  TextureManager::createAtlasOnebyOne("Pack0Level0");
  EXPECT_FALSE(TextureManager::isAddedToAtlas("Pack0Level0", "bgNoche"));
  TextureManager::addBitmapToAtlas("Pack0Level0", "bgNoche", filled(16, 16, 0xFF203040));
  EXPECT_TRUE(TextureManager::isAddedToAtlas("Pack0Level0", "bgNoche"));
  EXPECT_EQ(TextureManager::getAtlas("Pack0Level0"), nullptr);  // nothing registered before completion

  // The 2048 is a minimum side: a single 16 by 16 bitmap still gives a full-size page.
  auto atlas = TextureManager::completeAtlas("Pack0Level0", 2048, true);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(TextureManager::getAtlas("Pack0Level0"), atlas);
  ASSERT_EQ(atlas->length(), 1);
  auto page = atlas->page(0);
  EXPECT_EQ(page->pixels().width(), 2048);
  EXPECT_EQ(page->pixels().height(), 2048);
  EXPECT_EQ(page->packer().textureWidth(), 2048);
  EXPECT_EQ(page->packer().textureHeight(), 2048);
  // The picture starts at 1, 1 because its cell has a border of one pixel on each side; width and
  // height in the description leave the border out.
  EXPECT_EQ(subTextureAttr(*page, "bgNoche", "x"), "1");
  EXPECT_EQ(subTextureAttr(*page, "bgNoche", "y"), "1");
  EXPECT_EQ(subTextureAttr(*page, "bgNoche", "width"), "16");
  EXPECT_EQ(subTextureAttr(*page, "bgNoche", "length"), "1");
  EXPECT_EQ(subTextureAttr(*page, "bgNoche", "offsetX"), "0");
  EXPECT_STREQ(page->atlasXML()->child("TextureAtlas").attribute("imagePath").value(), "Pack0Level0");

  auto texture = atlas->getTexture("bgNoche");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->region(), (platform::Rectangle{1, 1, 16, 16}));
  EXPECT_EQ(page->pixels().getPixel(1, 1), 0xFF203040u);
  // Sixteen pixels from 1 end at 16, so this is the last one painted, and 0 and 17 must be clear.
  EXPECT_EQ(page->pixels().getPixel(16, 16), 0xFF203040u);
  EXPECT_EQ(page->pixels().getPixel(0, 0), 0u);
  EXPECT_EQ(page->pixels().getPixel(17, 17), 0u);
  // After this completion, called with true, the build no longer reports its names; the next test
  // passes false and still finds them.
  EXPECT_FALSE(TextureManager::isAddedToAtlas("Pack0Level0", "bgNoche"));

  // Hole patches go into the full-size page without growing it.
  ASSERT_TRUE(atlas->addNewTextureFromRegion("modifier_1", {0, 0, 30, 30}));
  EXPECT_EQ(atlas->length(), 1);
  EXPECT_EQ(page->version(), 0);
}

TEST_F(TextureManagerTest, AFullBuildPageJoinsTheAtlasAndTheNextBitmapStartsAnother) {
  TextureManager::createAtlasOnebyOne("L");
  // Each bitmap needs a 1002 cell, so two fit along a side of 2048 and use 2004. The strip of 44
  // pixels left over still takes the 12 pixel cell of "small", but not another cell of 1002.
  for (int i = 0; i < 4; ++i)
    TextureManager::addBitmapToAtlas("L", "big" + std::to_string(i), filled(1000, 1000, 0xFFFF0000));
  EXPECT_EQ(TextureManager::getAtlas("L"), nullptr);
  TextureManager::addBitmapToAtlas("L", "small", filled(10, 10, 0xFF00FF00));  // still fits beside them
  EXPECT_EQ(TextureManager::getAtlas("L"), nullptr);
  TextureManager::addBitmapToAtlas("L", "next", filled(1000, 1000, 0xFF00FF00));
  // The full page has been registered by now, while "next" waits in the open page: the atlas does
  // not know it yet, but isAddedToAtlas already does.
  auto atlas = TextureManager::getAtlas("L");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->length(), 1);
  EXPECT_NE(atlas->getRegion("big3"), nullptr);
  EXPECT_EQ(atlas->getRegion("next"), nullptr);
  for (const char* name : {"big0", "big3", "next"}) EXPECT_TRUE(TextureManager::isAddedToAtlas("L", name)) << name;

  auto done = TextureManager::completeAtlas("L", 64, false);
  // Completion adds the last page to the atlas registered earlier, so pointers taken before it
  // stay good.
  EXPECT_EQ(done, atlas);
  ASSERT_EQ(atlas->length(), 2);
  EXPECT_EQ(atlas->getOwnerFrom("next")->index, 1);
  EXPECT_EQ(*atlas->getRegion("next"), (platform::Rectangle{1, 1, 1000, 1000}));
  // The minimum of 64 is too small for the 1002 cell; the page comes out at 1024, the next power
  // of two.
  EXPECT_EQ(done->page(1)->pixels().width(), 1024);
  EXPECT_EQ(done->page(1)->pixels().getPixel(1000, 1000), 0xFF00FF00u);
  EXPECT_EQ(done->page(0)->pixels().getPixel(1, 1), 0xFFFF0000u);
  EXPECT_TRUE(TextureManager::isAddedToAtlas("L", "big0"));
}

TEST_F(TextureManagerTest, ABuildToldWhatToKeepHoldsOnlyThoseOnTheCpuAndSendsTheRestToItsTexture) {
  // A level's build: only the pictures holes cut from are read back later.
  TextureManager::createAtlasOnebyOne("L");
  // The names are given before their bitmaps arrive, since each bitmap is uploaded as it is added.
  TextureManager::keepPixelsOnlyOf("L", {"cut0", "cut1"});
  for (int i = 0; i < 4; ++i)
    TextureManager::addBitmapToAtlas("L", "far" + std::to_string(i), filled(1000, 1000, 0xFFFF0000));
  // The four large cells leave a strip of 44 pixels, so this small picture joins the first page,
  // and both pages end up with one kept picture.
  TextureManager::addBitmapToAtlas("L", "cut0", filled(10, 10, 0xFF00FF00));
  TextureManager::addBitmapToAtlas("L", "cut1", filled(1000, 1000, 0xFF0000FF));  // opens a second page
  EXPECT_EQ(renderer->uploads, 6);  // every bitmap reached a page texture, each once
  auto atlas = TextureManager::completeAtlas("L", 2048, true);
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->length(), 2);
  for (int index = 0; index < 2; ++index) {
    auto page = atlas->page(index);
    EXPECT_FALSE(page->keepsWholePage()) << index;
    // There is no bitmap of the whole page in memory, although its texture has the full size.
    EXPECT_EQ(page->pixels().width(), 0) << index;
    EXPECT_EQ(page->atlasTexture()->nativeWidth(), 2048) << index;
  }
  // Reads the top left pixel of a picture from the kept copies. An empty result means that the
  // pixels were not kept, which a returned colour of zero could not tell apart.
  auto pixelOf = [&](const std::string& name) -> std::optional<std::uint32_t> {
    const platform::Rectangle region = *atlas->getRegion(name);
    platform::Bitmap out(1, 1);
    if (!atlas->page(atlas->getOwnerFrom(name)->index)->copyKeptPixels(out, {region.x, region.y, 1, 1}, {0, 0}))
      return std::nullopt;
    return out.getPixel(0, 0);
  };
  EXPECT_EQ(pixelOf("cut0"), 0xFF00FF00u);
  EXPECT_EQ(pixelOf("cut1"), 0xFF0000FFu);
  EXPECT_EQ(pixelOf("far0"), std::nullopt);

  // The next build keeps everything again.
  TextureManager::createAtlasOnebyOne("M");
  TextureManager::addBitmapToAtlas("M", "far", filled(4, 4, 0xFFFF0000));
  auto whole = TextureManager::completeAtlas("M", 2048, true)->page(0);
  EXPECT_TRUE(whole->keepsWholePage());
  EXPECT_EQ(whole->pixels().getPixel(1, 1), 0xFFFF0000u);
}

TEST_F(TextureManagerTest, ABitmapTooLargeForAnyPageIsLeftOut) {
  TextureManager::createAtlasOnebyOne("L");
  // One pixel too many: 2047 and the border make 2049, over the page limit of 2048, while 2046
  // fits exactly.
  TextureManager::addBitmapToAtlas("L", "tooWide", filled(2047, 4, 0xFFFFFFFF));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("tooWide"), std::string::npos);
  EXPECT_FALSE(TextureManager::isAddedToAtlas("L", "tooWide"));
  EXPECT_EQ(TextureManager::getAtlas("L"), nullptr);  // no page was opened for it

  TextureManager::addBitmapToAtlas("L", "fits", filled(2046, 4, 0xFFFFFFFF));
  EXPECT_TRUE(TextureManager::isAddedToAtlas("L", "fits"));
}

TEST_F(TextureManagerTest, CompletingAnEmptyBuildGivesAnEmptyPageOfTheMinimumSize) {
  TextureManager::createAtlasOnebyOne("L");
  auto atlas = TextureManager::completeAtlas("L", 128);
  ASSERT_NE(atlas, nullptr);
  // An empty build still gives a page, with the requested 128 as its side.
  ASSERT_EQ(atlas->length(), 1);
  EXPECT_EQ(atlas->page(0)->pixels().width(), 128);
  EXPECT_EQ(atlas->page(0)->packer().textureWidth(), 128);
  EXPECT_TRUE(atlas->page(0)->getRegionsInfo().empty());

  // Completing again without a build changes nothing.
  EXPECT_EQ(TextureManager::completeAtlas("L"), atlas);
  EXPECT_EQ(atlas->length(), 1);
  // One error in all over both completions; having no build open is reported but not fatal, and
  // the registered atlas is returned.
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(TextureManagerTest, AddingWithoutABuildIsReported) {
  // A build must be opened with createAtlasOnebyOne first; otherwise the bitmap is dropped and an
  // error logged.
  TextureManager::addBitmapToAtlas("never", "x", filled(4, 4, 0xFFFFFFFF));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(TextureManager::isAddedToAtlas("never", "x"));
}

TEST_F(TextureManagerTest, PagesFromFilesJoinOneAtlasAndAreReleasedOnce) {
  const int created = renderer->texturesCreated, released = renderer->texturesReleased();
  auto first = png(8, 8), second = png(16, 16);
  TextureManager::registerCompressedAtlas("interfaz", first, oneRegion("a"), "interfaz_0.png");
  TextureManager::registerCompressedAtlas("interfaz", second, oneRegion("b"), "interfaz_1.png");
  // Registering empties the caller's byte vector, so the compressed data cannot be used again
  // afterwards.
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(second.empty());
  auto atlas = TextureManager::getAtlas("interfaz");
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->length(), 2);
  EXPECT_EQ(atlas->list()[0]->getRegion("a") != nullptr, true);
  EXPECT_EQ(atlas->list()[1]->getRegion("b") != nullptr, true);
  // Under the atlas name, getTexture answers with the page registered last, not the first.
  EXPECT_EQ(TextureManager::getTexture("interfaz"), atlas->list()[1]->texture());
  EXPECT_EQ(renderer->texturesCreated, created + 2);

  TextureManager::disposeAtlas("interfaz");
  EXPECT_EQ(renderer->texturesReleased(), released + 2);
  EXPECT_EQ(TextureManager::getAtlas("interfaz"), nullptr);
  EXPECT_EQ(TextureManager::getTexture("interfaz"), nullptr);
  // Disposing a second time, or with an unknown name, must do nothing: the count stays at two
  // releases.
  TextureManager::disposeAtlas("interfaz");
  TextureManager::disposeAtlas("neverRegistered");
  EXPECT_EQ(renderer->texturesReleased(), released + 2);
}

TEST_F(TextureManagerTest, BadFilesRaiseErrorsNamingThemAndRegisterNothing) {
  std::vector<std::uint8_t> garbage{1, 2, 3, 4};
  EXPECT_THROW(
      {
        try {
          TextureManager::registerCompressedAtlas("screens", garbage, oneRegion("a"), "screens_0.png");
        } catch (const platform::TextureError& e) {
          // The message is checked inside and the exception thrown on, because the surrounding
          // macro must still see it to check its type.
          EXPECT_NE(std::string(e.what()).find("screens_0.png"), std::string::npos);
          throw;
        }
      },
      platform::TextureError);
  auto bytes = png(4, 4);
  // This description has no height, among other attributes, while the image bytes are valid, so
  // the failure comes from the description alone.
  auto bad = description("<TextureAtlas><SubTexture name='a' x='0' y='0' width='4'/></TextureAtlas>");
  EXPECT_THROW(TextureManager::registerCompressedAtlas("screens", bytes, bad, "screens_0.xml"), AtlasDescriptionError);
  EXPECT_EQ(TextureManager::getAtlas("screens"), nullptr);
  EXPECT_EQ(TextureManager::getTexture("screens"), nullptr);
  // A texture made before the description was rejected must not stay alive.
  EXPECT_EQ(renderer->liveTextures(), 0);
}

TEST_F(TextureManagerTest, DisposeForgetsEverythingButBuilds) {
  TextureManager::createAtlas("interfaz", filled(8, 8, 0xFFFFFFFF), oneRegion("a"));
  TextureManager::createTexture("working", filled(8, 8, 0xFFFFFFFF));
  // "L" stays an open build while "M" is completed, so the test shows which of the two dispose
  // removes.
  TextureManager::createAtlasOnebyOne("L");
  TextureManager::addBitmapToAtlas("L", "piece", filled(4, 4, 0xFFFFFFFF));
  TextureManager::createAtlasOnebyOne("M");
  TextureManager::addBitmapToAtlas("M", "piece", filled(4, 4, 0xFFFFFFFF));
  TextureManager::completeAtlas("M");

  TextureManager::dispose();
  EXPECT_EQ(TextureManager::getAtlas("interfaz"), nullptr);
  EXPECT_EQ(TextureManager::getTexture("working"), nullptr);
  EXPECT_EQ(TextureManager::getAtlas("M"), nullptr);
  EXPECT_EQ(renderer->liveTextures(), 0);
  EXPECT_TRUE(TextureManager::isAddedToAtlas("L", "piece"));
  // The surviving build is still usable and can be completed after the dispose.
  EXPECT_NE(TextureManager::completeAtlas("L"), nullptr);
}

TEST_F(TextureManagerTest, EveryTextureOfAGrownAtlasIsReleasedExactlyOnce) {
  TextureManager::createAtlasOnebyOne("L");
  TextureManager::addBitmapToAtlas("L", "piece", filled(20, 20, 0xFFFFFFFF));
  auto atlas = TextureManager::completeAtlas("L");
  // Taken before the page grows, this image holds on to the texture of that time.
  auto before = atlas->getImage("piece");
  // Each patch needs a 62 pixel cell, and six of them outgrow the first page; the version above
  // zero confirms that it grew.
  for (int i = 0; i < 6; ++i) atlas->addNewTextureFromRegion("patch" + std::to_string(i), {0, 0, 60, 60});
  EXPECT_GT(atlas->page(0)->version(), 0);
  EXPECT_GT(renderer->texturesCreated, 2);

  TextureManager::disposeAtlas("L");
  EXPECT_EQ(renderer->liveTextures(), 1);  // the image made before growing keeps its texture
  before.reset();
  EXPECT_EQ(renderer->liveTextures(), 0);
  // Equal totals show that no texture was missed and none released twice.
  EXPECT_EQ(renderer->texturesReleased(), renderer->texturesCreated);
}

TEST_F(TextureManagerTest, ReplacedSingleTexturesAreReleasedWhenUnused) {
  TextureManager::createTexture("working", filled(4, 4, 0xFFFFFFFF));
  auto shown = TextureManager::getTexture("working");
  TextureManager::createTexture("working", filled(4, 4, 0xFF000000));
  EXPECT_NE(TextureManager::getTexture("working"), shown);
  // Replacing the entry does not dispose the old texture while someone still holds it; dropping
  // the last holder does, leaving only the new one alive.
  EXPECT_FALSE(shown->isDisposed());
  shown.reset();
  EXPECT_EQ(renderer->liveTextures(), 1);
}

TEST_F(TextureManagerTest, CleanMoravelsAtlasDropsCreatureAtlasesOnly) {
  for (const char* name : {"winYelba", "GurdokDig", "Pack0Level1", "tolbo"}) {
    TextureManager::createAtlas(name, filled(4, 4, 0xFFFFFFFF), oneRegion("a"));
  }
  // The names to drop are recognised by a part of their text, which may stand at the end, as in
  // "winYelba", or at the start, as in "GurdokDig".
  TextureManager::cleanMoravelsAtlas();
  EXPECT_EQ(TextureManager::getAtlas("winYelba"), nullptr);
  EXPECT_EQ(TextureManager::getAtlas("GurdokDig"), nullptr);
  EXPECT_NE(TextureManager::getAtlas("Pack0Level1"), nullptr);
  EXPECT_NE(TextureManager::getAtlas("tolbo"), nullptr);  // names are matched with their case
}

// Needs no renderer, so it does without the fixture. Only the first character of the filler is
// used: "7" to length 3 with "ab" gives "aa7". A target already long enough is returned whole,
// never cut, and an empty filler leaves the target as it is.
TEST(TextureManagerStrings, FixStringLength) {
  struct Case {
    const char* target;
    size_t length;
    const char* filler;
    bool prepend;
    const char* expected;
  } cases[] = {{"7", 4, "0", true, "0007"}, {"7", 4, "0", false, "7000"}, {"12345", 3, "0", true, "12345"},
               {"7", 3, "ab", true, "aa7"}, {"7", 5, "", true, "7"},      {"", 2, "x", false, "xx"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TextureManager::fixStringLength(c.target, c.length, c.filler, c.prepend), c.expected);
  }
}
