// Pixels through the SDL back end under the offscreen video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

#include "display/BitmapUtils.h"
#include "platform/display/DisplayEngine.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/SdlRenderer.h"
#include "platform/runtime/LeakCheck.h"
#include "texture/ResizableDynamicTextureAtlas.h"
#include "utils/TextureManager.h"

using namespace moravels;

namespace {

class OffscreenPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SdlRenderer::prepareHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    try {
      renderer = platform::SdlRenderer::create({.title = "test", .width = 400, .height = 300, .hidden = true});
    } catch (const platform::RenderError& e) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      GTEST_SKIP() << "no offscreen GL renderer on this machine: " << e.what();
    }
    platform::Renderer::setCurrent(renderer);
    platform::keepLoadedLibrariesForLeakCheck();
  }
  void TearDown() override {
    if (!renderer) return;
    platform::Renderer::setCurrent(nullptr);
    renderer.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::shared_ptr<platform::SdlRenderer> renderer;
};

std::shared_ptr<platform::Quad> quad(float x, float y, float w, float h, std::uint32_t rgb) {
  auto q = std::make_shared<platform::Quad>(w, h, rgb);
  q->x = x;
  q->y = y;
  return q;
}

::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8) {
    int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
    if (std::abs(a - e) > 2) {
      return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(OffscreenPixels, ConvertAreaToBitmapCopiesTheStage) {
  platform::DisplayEngine engine(renderer, 400, 300, 0x336699);
  engine.stage()->addChild(quad(10, 10, 50, 40, 0xFF0000));

  auto card = convertAreaToBitmap({0, 0, 300.6f, 200.2f}, engine);
  EXPECT_EQ(card.width(), 300);
  EXPECT_EQ(card.height(), 200);
  EXPECT_TRUE(near(card.getPixel(20, 20), 0xFFFF0000));
  EXPECT_TRUE(near(card.getPixel(100, 100), 0xFF336699));

  // Past the stage's right edge the card is opaque white.
  auto edge = convertAreaToBitmap({350, 0, 100, 50}, engine);
  EXPECT_EQ(edge.width(), 100);
  EXPECT_TRUE(near(edge.getPixel(10, 10), 0xFF336699));
  EXPECT_TRUE(near(edge.getPixel(49, 10), 0xFF336699));
  EXPECT_TRUE(near(edge.getPixel(50, 10), 0xFFFFFFFF));
  EXPECT_TRUE(near(edge.getPixel(99, 49), 0xFFFFFFFF));
  engine.dispose();
}

TEST_F(OffscreenPixels, DisplayObjectsAndTexturesAreDrawnIntoAGrowablePage) {
  auto page = ResizableDynamicTextureAtlas::getCleanAtlas(64, 64);
  page->drawDisplayObjectOnTexture(5, 6, quad(0, 0, 10, 8, 0x00FF00));
  EXPECT_TRUE(near(page->pixels().getPixel(5, 6), 0xFF00FF00));
  EXPECT_TRUE(near(page->pixels().getPixel(14, 13), 0xFF00FF00));
  EXPECT_EQ(page->pixels().getPixel(15, 6) >> 24, 0u);

  // A texture of the page itself, drawn elsewhere on it, and a new region cut from a picture.
  ASSERT_TRUE(page->addNewTextureFromDisplayObject("blue", quad(0, 0, 12, 12, 0x0000FF), true));
  const platform::Rectangle region = *page->getRegion("blue");
  EXPECT_TRUE(near(page->pixels().getPixel(int(region.x), int(region.y)), 0xFF0000FF));
  page->drawTextureOnTexture(40, 40, page->getTexture("blue"), false);
  EXPECT_TRUE(near(page->pixels().getPixel(40, 40), 0xFF0000FF));
  EXPECT_TRUE(near(page->pixels().getPixel(51, 51), 0xFF0000FF));
  page->dispose();
}

// Built one bitmap at a time, the page is uploaded as it fills: each picture, a half-transparent
// one too, shows on the finished page as it was added, and the border around it stays clear.
TEST_F(OffscreenPixels, AnAtlasBuiltOneBitmapAtATimeShowsEachPictureOnItsPage) {
  TextureManager::createAtlasOnebyOne("Built");
  platform::Bitmap solid(30, 20, true, 0xFF2080C0);
  solid.setPixel(29, 19, 0xFFFF0000);
  platform::Bitmap faint(12, 9, true, 0x80FF8000);
  TextureManager::addBitmapToAtlas("Built", "solid", solid);
  TextureManager::addBitmapToAtlas("Built", "faint", faint);
  auto atlas = TextureManager::completeAtlas("Built", 2048, true);
  ASSERT_NE(atlas, nullptr);
  for (const auto& [name, picture] : {std::pair{"solid", &solid}, std::pair{"faint", &faint}}) {
    SCOPED_TRACE(name);
    auto texture = atlas->getTexture(name);
    ASSERT_NE(texture, nullptr);
    // The picture with a pixel of the page all round it.
    const platform::Rectangle& region = texture->region();
    platform::Image page(std::make_shared<platform::SubTexture>(
        texture->root(), platform::Rectangle{region.x - 1, region.y - 1, region.width + 2, region.height + 2}));
    platform::Bitmap shown = renderer->drawToBitmap(page, picture->width() + 2, picture->height() + 2);
    for (int y = 0; y < picture->height(); ++y) {
      for (int x = 0; x < picture->width(); ++x)
        ASSERT_TRUE(near(shown.getPixel(x + 1, y + 1), picture->getPixel(x, y)));
    }
    EXPECT_EQ(shown.getPixel(0, 0) >> 24, 0u);
    EXPECT_EQ(shown.getPixel(picture->width() + 1, picture->height() + 1) >> 24, 0u);
  }
  TextureManager::clearAll();
}

// A page that keeps on the CPU only some parts of its picture: what is drawn later shows on its
// texture and is kept, and a clone or a grown page gets the whole picture back from the texture.
TEST_F(OffscreenPixels, APageKeepingOnlySomePartsStillDrawsClonesAndGrows) {
  auto page = ResizableDynamicTextureAtlas::getCleanAtlas(64, 64);
  platform::Bitmap red(10, 10, true, 0xFFFF0000), green(10, 10, true, 0xFF00FF00), blue(20, 20, true, 0x800000FF);
  ASSERT_TRUE(page->addNewTextureFromBitmap("red", red, false));
  ASSERT_TRUE(page->addNewTextureFromBitmap("green", green, false));
  const platform::Rectangle redAt = *page->getRegion("red"), greenAt = *page->getRegion("green");
  page->keepPixelsOnlyOf({redAt});
  EXPECT_FALSE(page->keepsWholePage());
  EXPECT_EQ(page->pixels().width(), 0);
  auto keptAt = [&](const platform::Rectangle& at, int dx, int dy) -> std::optional<std::uint32_t> {
    platform::Bitmap pixel(1, 1);
    if (!page->copyKeptPixels(pixel, {at.x + float(dx), at.y + float(dy), 1, 1}, {0, 0})) return std::nullopt;
    return pixel.getPixel(0, 0);
  };
  EXPECT_EQ(keptAt(redAt, 2, 2), 0xFFFF0000u);
  EXPECT_FALSE(keptAt(greenAt, 2, 2));

  ASSERT_TRUE(page->addNewTextureFromBitmap("blue", blue, false));
  const platform::Rectangle blueAt = *page->getRegion("blue");
  EXPECT_EQ(keptAt(blueAt, 3, 3), 0x800000FFu);
  platform::Image shownBlue(page->getTexture("blue"));
  EXPECT_TRUE(near(renderer->drawToBitmap(shownBlue, 20, 20).getPixel(3, 3), 0x800000FF));

  auto check = [&](const platform::Bitmap& whole) {
    EXPECT_EQ(whole.getPixel(int(redAt.x) + 2, int(redAt.y) + 2), 0xFFFF0000u);
    EXPECT_TRUE(near(whole.getPixel(int(greenAt.x) + 2, int(greenAt.y) + 2), 0xFF00FF00));
    EXPECT_EQ(whole.getPixel(int(blueAt.x) + 3, int(blueAt.y) + 3), 0x800000FFu);
  };
  {
    SCOPED_TRACE("clone");
    check(page->clone()->pixels());
  }
  // A picture wider than the page grows it: the whole picture is back on the CPU first.
  platform::Bitmap wide(90, 10, true, 0xFFFFFF00);
  ASSERT_TRUE(page->addNewTextureFromBitmap("wide", wide, false));
  EXPECT_TRUE(page->keepsWholePage());
  EXPECT_GT(page->pixels().width(), 64);
  {
    SCOPED_TRACE("grown");
    check(page->pixels());
  }
  page->dispose();
}
