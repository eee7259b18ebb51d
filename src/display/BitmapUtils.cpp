/*
 * Paints rounded rectangles on the CPU and reads stage areas back as bitmaps. roundRectTexture
 * uploads what roundRectBitmap computes, and that asks insideRoundRect about 16 points in each
 * pixel and turns the share of hits into alpha. No state is kept between calls.
 */
#include "display/BitmapUtils.h"

#include <algorithm>
#include <cmath>

namespace moravels {
namespace {

constexpr int kSamples = 4;  // per axis, for smooth corners

// With w and h of 100 and both radii 10, the point (2, 2) has dx = dy = 8 and 0.64 + 0.64 = 1.28,
// so it is outside; (4, 4) gives 0.72 and is inside.
bool insideRoundRect(float px, float py, float w, float h, float rx, float ry) {
  if (px < 0 || py < 0 || px > w || py > h) return false;
  if (rx <= 0 || ry <= 0) return true;
  // Distance into a corner box, measured from the corner ellipse's centre.
  float dx = px < rx ? rx - px : (px > w - rx ? px - (w - rx) : 0);
  float dy = py < ry ? ry - py : (py > h - ry ? py - (h - ry) : 0);
  // Zero on either axis puts the point outside the four corner boxes, where no ellipse cuts
  // anything off.
  if (dx == 0 || dy == 0) return true;
  return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1;
}

}  // namespace

platform::Bitmap roundRectBitmap(float width, float height, float ellipseWidth, std::optional<float> ellipseHeight,
                                 std::uint32_t color, const platform::Bitmap* bitmapFill, float alpha) {
  // The pixel grid is truncated, but the shape test below keeps the fractional size: a width of
  // 10.5 paints 10 columns with the right corners measured from 10.5.
  const int w = std::max(0, int(width)), h = std::max(0, int(height));
  platform::Bitmap bitmap(w, h);
  const float rx = std::clamp(ellipseWidth / 2, 0.0f, width / 2);
  const float ry = std::clamp(ellipseHeight.value_or(ellipseWidth) / 2, 0.0f, height / 2);
  const bool useFill = bitmapFill && bitmapFill->width() > 0 && bitmapFill->height() > 0;
  const float colourAlpha = std::clamp(alpha, 0.0f, 1.0f);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          hits += insideRoundRect(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples, width, height, rx, ry);
        }
      }
      if (hits == 0) continue;
      const float coverage = float(hits) / (kSamples * kSamples);
      std::uint32_t argb;
      float a;
      if (useFill) {
        // The modulo repeats the fill from the bitmap's top left corner. Its pixels bring their
        // own alpha, so the alpha argument has no effect here.
        argb = bitmapFill->getPixel(x % bitmapFill->width(), y % bitmapFill->height());
        a = float(argb >> 24) / 255.0f;
      } else {
        argb = color & 0xFFFFFF;
        a = colourAlpha;
      }
      // Coverage scales only the alpha; the colour is stored unmultiplied. An opaque pixel with 8
      // of 16 hits gets 127.5, rounded to 128.
      const auto outAlpha = std::uint32_t(std::lround(a * coverage * 255.0f));
      bitmap.setPixel(x, y, (outAlpha << 24) | (argb & 0xFFFFFF));
    }
  }
  return bitmap;
}

std::shared_ptr<platform::Texture> roundRectTexture(float width, float height, float ellipseWidth,
                                                    std::optional<float> ellipseHeight, std::uint32_t color,
                                                    const platform::Bitmap* bitmapFill, float alpha) {
  return platform::Texture::fromBitmap(
      roundRectBitmap(width, height, ellipseWidth, ellipseHeight, color, bitmapFill, alpha));
}

platform::Bitmap convertAreaToBitmap(const platform::Rectangle& area, const platform::DisplayEngine& engine) {
  // Integer parts of the size, as the picture card expects.
  platform::Rectangle whole{area.x, area.y, std::trunc(area.width), std::trunc(area.height)};
  return engine.renderer()->readPixels(*engine.stage(), whole, 0xFFFFFFFF);
}

}  // namespace moravels
