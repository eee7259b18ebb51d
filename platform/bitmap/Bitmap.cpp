/*
 * Keeps straight-alpha RGBA pixels in memory and fills, copies, blends, randomises and encodes
 * them. Rectangle operations first go through clipSpan, so their row loops can index pixels_ with
 * no further bounds checks. Copying and merging then take their source pointer from sourcePixels,
 * which makes a bitmap safe to use as its own source. The drawing methods here write alpha 255
 * when transparent_ is false, so an opaque bitmap stays opaque. PNG output hands the finished
 * buffer to the encoder, and only the file version turns failures into exceptions.
 */
#include "platform/bitmap/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/bitmap/PngWriter.h"

namespace platform {

namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

// Each cast keeps the low eight bits, so 0x80FF4020 gives r 255, g 64, b 32 and a 128.
Rgba unpack(std::uint32_t argb) {
  return {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)};
}

// A region of whole pixels copied from one bitmap into another, clipped to both.
struct Span {
  int sx = 0, sy = 0, dx = 0, dy = 0, w = 0, h = 0;
};

// Positions are floored, so -0.5 becomes -1, while sizes drop their fraction. With source x -2,
// destination x -5 and width 10, cut is 5: the copy starts at source 3 and destination 0 with
// width 5. A region wholly outside either bitmap ends with a zero width or height, which callers
// must test before forming a pixel pointer.
Span clipSpan(int srcW, int srcH, const Rectangle& srcRect, const Point& destPoint, int dstW, int dstH) {
  Span s;
  s.sx = int(std::floor(srcRect.x));
  s.sy = int(std::floor(srcRect.y));
  s.w = int(srcRect.width);
  s.h = int(srcRect.height);
  s.dx = int(std::floor(destPoint.x));
  s.dy = int(std::floor(destPoint.y));
  // Clip the left/top edges of source and destination, moving the other along.
  int cut = std::max({0, -s.sx, -s.dx});
  s.sx += cut, s.dx += cut, s.w -= cut;
  cut = std::max({0, -s.sy, -s.dy});
  s.sy += cut, s.dy += cut, s.h -= cut;
  // This runs after the left and top cuts because the room left in each bitmap depends on the
  // adjusted start.
  s.w = std::min({s.w, srcW - s.sx, dstW - s.dx});
  s.h = std::min({s.h, srcH - s.sy, dstH - s.dy});
  if (s.w < 0) s.w = 0;
  if (s.h < 0) s.h = 0;
  return s;
}

}  // namespace

Bitmap::Bitmap(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent) {
  pixels_.resize(std::size_t(width_) * std::size_t(height_) * 4);
  // The buffer starts zeroed, which is already transparent black.
  if (!transparent || fillColor != 0) fillRect(rect(), fillColor);
}

std::uint32_t Bitmap::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // Widening y to size_t first keeps the index arithmetic out of int range on large bitmaps.
  const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
  return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Rgba c = unpack(argb);
  std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = transparent_ ? c.a : 255;
}

void Bitmap::fillRect(const Rectangle& r, std::uint32_t argb) {
  // Source and destination are the same rectangle here, so the shared clipper reduces to clipping
  // against this bitmap.
  Span s = clipSpan(width_, height_, r, {r.x, r.y}, width_, height_);
  if (s.w == 0 || s.h == 0) return;
  Rgba c = unpack(argb);
  if (!transparent_) c.a = 255;
  // One row is filled pixel by pixel; the others copy it.
  const std::size_t rowBytes = std::size_t(s.w) * 4;
  std::uint8_t* first = &pixels_[(std::size_t(s.dy) * width_ + s.dx) * 4];
  for (std::uint8_t* p = first; p < first + rowBytes; p += 4) p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  // Starts at row 1 because row 0 is the pattern; rows within one bitmap never overlap, as memcpy
  // requires.
  for (int y = 1; y < s.h; ++y) std::memcpy(first + std::size_t(y) * width_ * 4, first, rowBytes);
}

// The caller owns snapshot and must keep it alive while using the returned pointer. For a
// self-copy it holds the whole buffer, so rows already written cannot feed later reads.
const std::uint8_t* Bitmap::sourcePixels(const Bitmap& src, Pixels& snapshot) const {
  if (&src != this) return src.pixels_.data();
  snapshot = pixels_;
  return snapshot.data();
}

void Bitmap::copyPixels(const Bitmap& src, const Rectangle& srcRect, const Point& destPoint, bool mergeAlpha) {
  Span s = clipSpan(src.width_, src.height_, srcRect, destPoint, width_, height_);
  if (s.w == 0 || s.h == 0) return;
  Pixels snapshot;
  const std::uint8_t* from = sourcePixels(src, snapshot);
  for (int y = 0; y < s.h; ++y) {
    const std::uint8_t* sp = from + (std::size_t(s.sy + y) * src.width_ + s.sx) * 4;
    std::uint8_t* dp = &pixels_[(std::size_t(s.dy + y) * width_ + s.dx) * 4];
    if (!mergeAlpha) {
      std::memcpy(dp, sp, std::size_t(s.w) * 4);
      // The row copy brought the source's alpha along, so an opaque destination has it
      // overwritten.
      if (!transparent_)
        for (int x = 0; x < s.w; ++x) dp[x * 4 + 3] = 255;
      continue;
    }
    for (int x = 0; x < s.w; ++x, sp += 4, dp += 4) {
      // Source over destination, straight alpha, in 0..255*255 fixed point.
      unsigned sa = sp[3], da = dp[3];
      // Half-opaque source (128) over opaque destination gives 128 * 255 + 255 * 127 = 65025,
      // which is alpha 255 after the division below.
      unsigned outA255 = sa * 255 + da * (255 - sa);  // alpha * 255
      // Both pixels are fully transparent, so there is no colour to weigh and the division below
      // would be by zero.
      if (outA255 == 0) {
        dp[0] = dp[1] = dp[2] = dp[3] = 0;
        if (!transparent_) dp[3] = 255;
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        // Colours are weighted by their own alpha and then divided by the combined alpha, which
        // keeps the result straight. Red 255 at alpha 128 over opaque black gives 8323200 / 65025,
        // so 128. The largest sum is 255 * 65025, well within 32 bits.
        unsigned num = sp[c] * sa * 255 + dp[c] * da * (255 - sa);
        dp[c] = std::uint8_t((num + outA255 / 2) / outA255);
      }
      dp[3] = transparent_ ? std::uint8_t((outA255 + 127) / 255) : 255;
    }
  }
}

void Bitmap::noise(std::int32_t seed, unsigned low, unsigned high, unsigned channelMask, bool grayScale) {
  low = std::min(low, 255u);
  high = std::min(high, 255u);
  if (low > high) std::swap(low, high);
  std::mt19937 rng(static_cast<std::uint32_t>(seed));
  // The range includes both ends: 10 to 20 gives a span of 11, and equal limits give 1, so the
  // modulo never divides by zero.
  const unsigned span = high - low + 1;
  auto draw = [&] { return std::uint8_t(low + rng() % span); };
  const bool randomAlpha = (channelMask & BitmapChannel::ALPHA) != 0 && transparent_;
  // The order of draws is part of the result. A channel left out of the mask uses no random
  // number, so changing the mask also shifts the values the other channels receive. Grey mode
  // ignores the colour bits but still honours ALPHA.
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    std::uint8_t* p = &pixels_[i];
    if (grayScale) {
      std::uint8_t v = draw();
      p[0] = p[1] = p[2] = v;
    } else {
      p[0] = (channelMask & BitmapChannel::RED) ? draw() : 0;
      p[1] = (channelMask & BitmapChannel::GREEN) ? draw() : 0;
      p[2] = (channelMask & BitmapChannel::BLUE) ? draw() : 0;
    }
    p[3] = randomAlpha ? draw() : 255;
  }
}

void Bitmap::merge(const Bitmap& src, const Rectangle& srcRect, const Point& destPoint, unsigned redMultiplier,
                   unsigned greenMultiplier, unsigned blueMultiplier, unsigned alphaMultiplier) {
  Span s = clipSpan(src.width_, src.height_, srcRect, destPoint, width_, height_);
  if (s.w == 0 || s.h == 0) return;
  // Capping at 256 keeps 256 - mul from wrapping around, as these are unsigned.
  const unsigned mul[4] = {std::min(redMultiplier, 256u), std::min(greenMultiplier, 256u),
                           std::min(blueMultiplier, 256u), std::min(alphaMultiplier, 256u)};
  Pixels snapshot;
  const std::uint8_t* from = sourcePixels(src, snapshot);
  for (int y = 0; y < s.h; ++y) {
    const std::uint8_t* sp = from + (std::size_t(s.sy + y) * src.width_ + s.sx) * 4;
    std::uint8_t* dp = &pixels_[(std::size_t(s.dy + y) * width_ + s.dx) * 4];
    for (int x = 0; x < s.w; ++x, sp += 4, dp += 4) {
      // A multiplier of 256 takes the source exactly and 0 keeps the destination. Source 200 over
      // 100 with multiplier 64 gives (12800 + 19200) / 256 = 125. Alpha is blended like any other
      // channel and does not weight the colours.
      for (int c = 0; c < 4; ++c) dp[c] = std::uint8_t((sp[c] * mul[c] + dp[c] * (256 - mul[c])) / 256);
      if (!transparent_) dp[3] = 255;
    }
  }
}

std::vector<std::uint8_t> Bitmap::encodePngToMemory() const { return png::encodeRgba(pixels_.data(), width_, height_); }

void Bitmap::encodePng(const std::string& path) const {
  if (width_ == 0 || height_ == 0) throw std::runtime_error(path + ": cannot write an empty bitmap as PNG");
  std::vector<std::uint8_t> bytes = encodePngToMemory();
  if (bytes.empty()) throw std::runtime_error(path + ": PNG encoding failed");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path + ": cannot open for writing");
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes buffered bytes, so a late write error shows up in the check that follows.
  out.close();
  if (!out) throw std::runtime_error(path + ": write failed");
}

}  // namespace platform
