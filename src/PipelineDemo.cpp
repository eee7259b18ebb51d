/*
 * Paints a sky and four shaded discs into bitmaps, turns them into textures and puts them on the
 * stage as images. The sky goes on first so that the discs lie over it, and each disc then gets
 * two tweens from the clock, one for height and scale and one for rotation.
 */
#include "PipelineDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/Transitions.h"

namespace moravels {

namespace {

// Blends each 8-bit channel on its own, with t held to 0..1. Black to white at 0.5 gives 127.5 per
// channel, rounded to 0x80. The top byte comes out zero, so callers add the alpha themselves.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= std::uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// A night-sky gradient with a little grain merged in.
platform::Bitmap skyBitmap(int width, int height) {
  platform::Bitmap sky(width, height, false);
  for (int y = 0; y < height; ++y)
    sky.fillRect({0, float(y), float(width), 1}, 0xFF000000 | mix(0x0B1030, 0x5A3A78, double(y) / height));
  platform::Bitmap grain(width, height, false);
  grain.noise(20240601, 0, 255,
              platform::BitmapChannel::RED | platform::BitmapChannel::GREEN | platform::BitmapChannel::BLUE,
              true);
  sky.merge(grain, grain.rect(), {0, 0}, 16, 16, 16, 0);
  return sky;
}

// A shaded disc with a dark outline and a soft edge one pixel wide.
platform::Bitmap discBitmap(int size, std::uint32_t light, std::uint32_t dark) {
  platform::Bitmap disc(size, size);
  const double r = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distances are taken from pixel centres, hence the half. For size 8 the radius is 4; pixel
      // (0, 3) lies 3.54 from the middle, so its coverage is 0.46 and its alpha 118.
      double dx = x + 0.5 - r, dy = y + 0.5 - r;
      double d = std::sqrt(dx * dx + dy * dy);
      double coverage = std::clamp(r - d, 0.0, 1.0);
      if (coverage <= 0) continue;
      // Lit from the top left.
      double hx = x + 0.5 - r * 0.65, hy = y + 0.5 - r * 0.65;
      // Zero at the light's centre and 1 at 1.4 radii from it; mix clamps what goes beyond that.
      double shade = std::sqrt(hx * hx + hy * hy) / (r * 1.4);
      // The outline is 8% of the radius but at least 2 pixels: 4 for a radius of 50, 2 for a
      // radius of 10.
      std::uint32_t rgb = d > r - std::max(2.0, r * 0.08) ? 0x1A1A22 : mix(light, dark, shade);
      disc.setPixel(x, y, (std::uint32_t(std::lround(coverage * 255)) << 24) | rgb);
    }
  return disc;
}

}  // namespace

PipelineDemo::PipelineDemo(platform::Stage& stage, platform::AnimationClock& clock) {
  const float w = stage.stageWidth(), h = stage.stageHeight();
  auto sky = std::make_shared<platform::Image>(platform::Texture::fromBitmap(skyBitmap(int(w), int(h))));
  stage.addChild(sky);
  images_.push_back(sky);

  struct Disc {
    std::uint32_t light, dark;
    float size, x, y;  // size as a share of the stage height, position as shares of the stage
    const char* easing;
  };
  const Disc discs[] = {
      {0xFFD27A, 0xC0501E, 0.30f, 0.22f, 0.50f, platform::Transitions::EASE_IN_OUT},
      {0x9BE36B, 0x2F7A32, 0.22f, 0.45f, 0.30f, platform::Transitions::EASE_OUT_BOUNCE},
      {0x7EC8FF, 0x2A4FA8, 0.26f, 0.66f, 0.62f, platform::Transitions::EASE_OUT_ELASTIC},
      {0xF59AD5, 0x8E2C73, 0.16f, 0.84f, 0.36f, platform::Transitions::EASE_IN},
  };
  int index = 0;
  for (const Disc& d : discs) {
    // On a stage 720 high a share of 0.22 gives 158 pixels; on a tiny stage the floor of 8 still
    // leaves a disc to draw.
    int px = std::max(8, int(d.size * h));
    auto image =
        std::make_shared<platform::Image>(platform::Texture::fromBitmap(discBitmap(px, d.light, d.dark)));
    // The pivot in the middle makes the disc turn and grow about its centre, and makes x and y
    // place that centre.
    image->pivotX = image->pivotY = float(px) / 2;
    image->x = d.x * w;
    image->y = d.y * h;
    stage.addChild(image);
    images_.push_back(image);
    // Periods run 1.2, 1.5, 1.8 and 2.1 seconds, so the discs drift out of step.
    const double period = 1.2 + 0.3 * index;
    clock.tween(image, period,
                {{"y", image->y - 0.18 * h}, {"scale", 1.15}, {"repeatCount", 0}, {"reverse", 1}}, d.easing);
    // Shares no property with the tween above, so both can run on one image. A full turn ends at
    // the angle it began with, so starting over shows no jump.
    clock.tween(image, 4.0 + index, {{"rotation", 2 * std::numbers::pi}, {"repeatCount", 0}});
    ++index;
  }
}

}  // namespace moravels
