/*
 * Draws a nine-slice image and, where the machine has the font, a text label through a real SDL
 * renderer, then checks single pixels read back from the stage. The shared renderer is made
 * current for the drawing and cleared at the end; without one the test is skipped.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/SdlRenderer.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scale9Image.h"
#include "platform/ui/TextRenderer.h"
#include "tests/support/SharedRenderer.h"

using namespace platform;

// Real pixels through SDL's renderer on the offscreen driver.
TEST(UiRenderTest, NineSliceAndLabelDrawWhereExpected) {
  std::string why;
  auto renderer = testing_support::sharedRenderer(why, 200, 100);
  if (!renderer) GTEST_SKIP() << why;
  Renderer::setCurrent(renderer);
  {
    // The inner block ends before the renderer is cleared, so the stage and images are released
    // while it is still current.
    auto stage = Stage::create(200, 100, 0x000000);
    // A 30 x 30 green frame with a red 10 x 10 centre.
    Bitmap pic(30, 30, true, 0xFF00FF00);
    pic.fillRect({10, 10, 10, 10}, 0xFFFF0000);
    auto nine = std::make_shared<Scale9Image>(Texture::fromBitmap(pic, false), Rectangle{10, 10, 10, 10});
    // The 10 px borders keep their size, so the centre grows to 80 x 40 and covers x 10 to 90 and
    // y 10 to 50.
    nine->setSize(100, 60);
    stage->addChild(nine);

    const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    bool haveFont = std::filesystem::exists(font);
    if (haveFont) {
      TextRenderer::setDefaultFontFile(font);
      auto label = std::make_shared<Label>("WWW");
      label->setTextFormat({"", 24, 0xFFFFFF});
      label->x = 120;
      stage->addChild(label);
    }
    Bitmap shot = renderer->readPixels(*stage, {0, 0, 200, 100});
    EXPECT_EQ(0xFFFF0000u, shot.getPixel(50, 30));  // the centre stretched
    EXPECT_EQ(0xFF00FF00u, shot.getPixel(5, 5));    // corners kept
    EXPECT_EQ(0xFF00FF00u, shot.getPixel(95, 55));
    EXPECT_EQ(0xFF00FF00u, shot.getPixel(50, 4));  // top edge stretched along
    EXPECT_EQ(0xFF000000u, shot.getPixel(150, 80));
    if (haveFont) {
      // White text on black: a low colour byte above half counts as lit, which tolerates smoothed
      // glyph edges.
      int lit = 0;
      for (int y = 0; y < 30; ++y)
        for (int x = 120; x < 200; ++x)
          if ((shot.getPixel(x, y) & 0xFF) > 0x80) ++lit;
      EXPECT_GT(lit, 30);
      TextRenderer::setDefaultFontFile({});
    }
    stage->dispose();
  }
  Renderer::setCurrent(nullptr);
}
