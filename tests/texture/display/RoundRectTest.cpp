// The rounded-rectangle picture.
#include <gtest/gtest.h>

#include "../TextureTestSupport.h"
#include "display/BitmapUtils.h"

using namespace moravels;

namespace {
class RoundRectTest : public moravels::testing::NullRendererTest {};
}  // namespace

TEST_F(RoundRectTest, FilledWithColourAtAlphaAndTransparentCorners) {
  // Fractions of the size are cut off, giving 40 x 30. The 8 is the full width of the corner
  // ellipse, so its radius is 4: pixel (0, 0) lies wholly outside the curve, while the curve
  // passes through pixel (1, 1).
  auto b = roundRectBitmap(40.7f, 30.2f, 8, 8, 0x000000, nullptr, 0.4f);
  EXPECT_EQ(b.width(), 40);
  EXPECT_EQ(b.height(), 30);
  EXPECT_EQ(b.getPixel(20, 15), 0x66000000u);  // 0.4 of 255, black
  EXPECT_EQ(b.getPixel(0, 15), 0x66000000u);   // straight edge
  EXPECT_EQ(b.getPixel(0, 0), 0u);             // outside the corner ellipse
  EXPECT_EQ(b.getPixel(0, 29) >> 24, 0u);
  const auto edge = b.getPixel(1, 1) >> 24;  // partly covered
  EXPECT_GT(edge, 0u);
  EXPECT_LT(edge, 0x66u);

  auto texture = roundRectTexture(40.7f, 30.2f, 8, 8, 0xFFFFFF);
  EXPECT_EQ(texture->width(), 40);
  EXPECT_EQ(texture->height(), 30);
}

TEST_F(RoundRectTest, BitmapFillIsRepeated) {
  platform::Bitmap fill(2, 1);
  fill.setPixel(0, 0, 0xFFFF0000);
  fill.setPixel(1, 0, 0xFF00FF00);
  // The tile is 2 x 1, so x modulo 2 picks the colour: 5 gives green, 8 gives red. The pixels stay
  // opaque, so the alpha of 0.5 does not act on a bitmap fill.
  auto b = roundRectBitmap(10, 10, 0, {}, 0xFFFFFF, &fill, 0.5f);
  EXPECT_EQ(b.getPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(b.getPixel(5, 3), 0xFF00FF00u);
  EXPECT_EQ(b.getPixel(8, 9), 0xFFFF0000u);
}

TEST_F(RoundRectTest, EllipseHeightDefaultsToItsWidth) {
  auto a = roundRectBitmap(30, 30, 12, {}, 0xFFFFFF, nullptr, 1);
  auto b = roundRectBitmap(30, 30, 12, 12, 0xFFFFFF, nullptr, 1);
  // The sampled line starts in the top left corner, where another ellipse height would change the
  // coverage.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(a.getPixel(i, i / 3), b.getPixel(i, i / 3));
}
