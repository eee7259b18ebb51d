/*
 * Draws a frame and its two diagonals pixel by pixel into a bitmap, then wraps that as the single
 * image child of a new sprite.
 */
#include "utils/SizeBox.h"

#include <algorithm>
#include <cstdlib>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace moravels {

namespace {
void line(platform::Bitmap& bitmap, int x0, int y0, int x1, int y1, std::uint32_t argb) {
  // One step per pixel of the longer axis leaves no gaps; a single point has 0 steps and is still
  // drawn once.
  int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
    bitmap.setPixel(x0 + static_cast<int>((x1 - x0) * t + 0.5), y0 + static_cast<int>((y1 - y0) * t + 0.5), argb);
  }
}
}  // namespace

std::shared_ptr<SizeBox> SizeBox::create(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // Lines include both end points: a width of 100 reaches x = 100 and needs 101 columns. A 0 x 0
  // box still has one pixel.
  platform::Bitmap bitmap(width + 1, height + 1);
  const std::uint32_t argb = 0xFF000000 | COLOR;
  line(bitmap, 0, 0, width, 0, argb);
  line(bitmap, 0, height, width, height, argb);
  line(bitmap, 0, 0, 0, height, argb);
  line(bitmap, width, 0, width, height, argb);
  line(bitmap, 0, 0, width, height, argb);
  line(bitmap, width, 0, 0, height, argb);
  auto box = std::make_shared<SizeBox>();
  box->addChild(std::make_shared<platform::Image>(platform::Texture::fromBitmap(bitmap)));
  return box;
}

}  // namespace moravels
