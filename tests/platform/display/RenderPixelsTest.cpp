// Pixels drawn by the SDL back end under the offscreen video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/DimQuad.h"
#include "platform/display/DisplayEngine.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/SdlRenderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/support/SharedRenderer.h"

using namespace platform;

namespace {

class RenderPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    renderer = testing_support::sharedRenderer(why, 64, 48);
    if (!renderer) GTEST_SKIP() << why;
    Renderer::setCurrent(renderer);
  }
  void TearDown() override { Renderer::setCurrent(nullptr); }
  std::shared_ptr<SdlRenderer> renderer;
};

// Colour channels may be off by rounding through premultiplied alpha.
::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8) {
    int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
    if (std::abs(a - e) > 2)
      return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(RenderPixels, StageReadBackShowsTheQuadsAndFillsOutsideWithWhite) {
  auto stage = Stage::create(64, 48, 0x000080);
  auto red = std::make_shared<Quad>(10, 10, 0xFF0000);
  red->x = 5, red->y = 5;
  auto half = std::make_shared<Quad>(10, 10, 0x00FF00);
  half->x = 20, half->y = 5, half->alpha = 0.5f;
  stage->addChild(red);
  stage->addChild(half);

  Bitmap b = renderer->readPixels(*stage, {0, 0, 70.6f, 20.2f});
  ASSERT_EQ(b.width(), 70);
  ASSERT_EQ(b.height(), 20);
  EXPECT_TRUE(near(b.getPixel(1, 1), 0xFF000080));   // stage colour
  EXPECT_TRUE(near(b.getPixel(7, 7), 0xFFFF0000));   // red quad
  EXPECT_TRUE(near(b.getPixel(25, 8), 0xFF008040));  // green at half over navy
  EXPECT_EQ(b.getPixel(66, 3), 0xFFFFFFFFu);         // past the stage's right edge
}

TEST_F(RenderPixels, EraseBlendCutsAHoleIntoARenderTexture) {
  auto canvas = RenderTexture::create(32, 32);
  Quad fill(32, 32, 0x3366CC);
  canvas->draw(fill);
  Quad hole(8, 8, 0x000000);
  hole.x = 4, hole.y = 4;
  canvas->draw(hole, std::nullopt, 1, BlendMode::Erase);

  Bitmap b = canvas->readPixels();
  EXPECT_TRUE(near(b.getPixel(0, 0), 0xFF3366CC));
  EXPECT_EQ(b.getPixel(6, 6) >> 24, 0u);  // erased to transparent
  EXPECT_TRUE(near(b.getPixel(20, 20), 0xFF3366CC));

  // A render texture drawn through an image keeps its hole on the stage.
  auto stage = Stage::create(64, 48, 0xFFFFFF);
  stage->addChild(std::make_shared<Image>(canvas));
  Bitmap shown = renderer->readPixels(*stage, {0, 0, 64, 48});
  EXPECT_TRUE(near(shown.getPixel(6, 6), 0xFFFFFFFF));
  EXPECT_TRUE(near(shown.getPixel(1, 1), 0xFF3366CC));
}

TEST_F(RenderPixels, BundledDrawsAndBitmapTexturesLandWhereAsked) {
  Bitmap src(4, 4, true, 0x00000000);
  src.fillRect({0, 0, 2, 4}, 0xFFFF0000);
  src.fillRect({2, 0, 2, 4}, 0x80FFFFFF);  // half-transparent white
  auto tex = Texture::fromBitmap(src, false);
  auto canvas = RenderTexture::create(16, 16);
  canvas->drawBundled([&] {
    for (int i = 0; i < 3; ++i) {
      Image img(tex);
      img.x = float(i * 5);
      canvas->draw(img);
    }
  });
  Bitmap b = canvas->readPixels();
  EXPECT_TRUE(near(b.getPixel(0, 0), 0xFFFF0000));
  EXPECT_TRUE(near(b.getPixel(10, 3), 0xFFFF0000));
  EXPECT_TRUE(near(b.getPixel(13, 1), 0x80FFFFFF));  // straight alpha survives the round trip
  EXPECT_EQ(b.getPixel(4, 0), 0u);

  // A changed part of the bitmap is uploaded again.
  src.fillRect({0, 0, 1, 1}, 0xFF0000FF);
  tex->updateRegion(src, {0, 0, 1, 1});
  Image again(tex);
  Bitmap drawn = renderer->drawToBitmap(again, 4, 4);
  EXPECT_TRUE(near(drawn.getPixel(0, 0), 0xFF0000FF));
  EXPECT_TRUE(near(drawn.getPixel(1, 0), 0xFFFF0000));
}

TEST_F(RenderPixels, ATallBitmapArrivesWholeAcrossUploadBands) {
  // Taller than one band, and not a multiple of it: each row keeps its colour.
  const int h = Renderer::ROW_BAND * 2 + 7;
  Bitmap src(3, h);
  for (int y = 0; y < h; ++y) src.fillRect({0, float(y), 3, 1}, 0xFF000000u | std::uint32_t(y));
  src.fillRect({2, 0, 1, float(h)}, 0x00000000);
  Image image(Texture::fromBitmap(src, false));
  Bitmap drawn = renderer->drawToBitmap(image, 3, h);
  for (int y : {0, Renderer::ROW_BAND - 1, Renderer::ROW_BAND, 2 * Renderer::ROW_BAND, h - 1}) {
    EXPECT_TRUE(near(drawn.getPixel(1, y), 0xFF000000u | std::uint32_t(y))) << "row " << y;
    EXPECT_EQ(drawn.getPixel(2, y) >> 24, 0u) << "row " << y;
  }
}

TEST_F(RenderPixels, DimQuadsDarkenWhatLiesUnderThemAsATranslucentBlackQuadWould) {
  // Two overlapping bands over a picture, a turned quad and an added glow that cross their edges, on a
  // coloured stage; a quad drawn after them stays bright. A plain black quad of the same alpha is the reference.
  Bitmap stripes(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      stripes.setPixel(x, y, 0xFF000000u | std::uint32_t(x * 32) << 16 | std::uint32_t(y * 30));
  stripes.fillRect({0, 6, 8, 2}, 0x80FFFF00);  // half transparent
  auto picture = Texture::fromBitmap(stripes, true);
  auto scene = [&](bool dim) {
    auto stage = Stage::create(64, 48, 0x203080);
    auto image = std::make_shared<Image>(picture);
    image->x = 3, image->y = 9, image->setScale(3.3f);
    auto turned = std::make_shared<Quad>(14, 9, 0x40E020);
    turned->x = 40, turned->y = 10, turned->rotation = 0.6f;
    auto glow = std::make_shared<Quad>(20, 12, 0x602010);
    glow->x = 30, glow->y = 2, glow->blendMode = BlendMode::Add;
    auto band = [&](Rectangle area, float alpha) -> std::shared_ptr<Quad> {
      auto q = dim ? std::make_shared<DimQuad>(area.width, area.height)
                   : std::make_shared<Quad>(area.width, area.height, 0x000000);
      q->x = area.x, q->y = area.y, q->alpha = alpha;
      return q;
    };
    auto popUp = std::make_shared<Sprite>();
    popUp->alpha = 0.8f;  // fading in
    popUp->addChild(band({6, 0, 44, 17.5f}, 0.33f));
    auto late = std::make_shared<Quad>(10, 6, 0xFFFFFF);
    late->x = 12, late->y = 4;
    popUp->addChild(late);
    for (auto child :
         std::initializer_list<std::shared_ptr<DisplayObject>>{image, turned, glow, band({20, 8, 30, 20}, 0.5f), popUp})
      stage->addChild(child);
    return renderer->readPixels(*stage, {0, 0, 64, 48});
  };
  const Bitmap plain = scene(false), dimmed = scene(true);
  // Rounding moves a channel by a step or two. Where an edge of the turned quad is cut, the rasteriser snaps the
  // new corner to its subpixel grid, so a pixel whose centre lies on that edge may flip.
  int off = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) off += !near(dimmed.getPixel(x, y), plain.getPixel(x, y));
  EXPECT_LE(off, 2) << "pixels unlike those under a translucent black quad";
}

TEST_F(RenderPixels, EngineFramesRenderAndContextLossReachesTheHandler) {
  DisplayEngine engine(renderer, 64, 48);
  int lost = 0;
  engine.setContextLostHandler([&] { ++lost; });
  engine.stage()->addChild(std::make_shared<Quad>(8, 8));
  engine.start();
  engine.nextFrame(1.0 / 60);
  EXPECT_EQ(renderer->lastDrawCount(), 1);

  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  engine.handleEvent(reset);
  renderer->simulateContextLoss();
  EXPECT_EQ(lost, 2);
  engine.setContextLostHandler(nullptr);  // the renderer outlives this test
}

}  // namespace
