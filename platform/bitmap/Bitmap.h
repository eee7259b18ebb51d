#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {

// Bytes from calloc, left as they come when a vector grows: fresh memory is
// already zero, and for large pictures the system hands it out untouched
// until first written, so a new page costs nothing up front.
template <typename T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <typename U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(std::size_t n) {
    void* p = std::calloc(n, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) { std::free(p); }
  // Growing only ever happens into fresh, zeroed storage (see Bitmap's constructor).
  template <typename U>
  void construct(U*) {}
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  bool operator==(const ZeroedAllocator<U>&) const {
    return true;
  }
};

// Channel bits for noise(); the classic values, so they can be or-ed.
namespace BitmapChannel {
constexpr unsigned RED = 1;
constexpr unsigned GREEN = 2;
constexpr unsigned BLUE = 4;
constexpr unsigned ALPHA = 8;
}  // namespace BitmapChannel

// A CPU image: RGBA8, straight (not premultiplied) alpha, row-major, no padding
// between rows. Colours in the API are 0xAARRGGBB. Rectangles are clipped to
// both bitmaps; coordinates are rounded down to whole pixels.
class Bitmap {
 public:
  Bitmap() = default;
  // A non-transparent bitmap forces the alpha of fillColor to 0xFF.
  Bitmap(int width, int height, bool transparent = true, std::uint32_t fillColor = 0x00000000);

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  Rectangle rect() const { return {0, 0, float(width_), float(height_)}; }

  // 4 * width * height bytes: R, G, B, A for each pixel.
  std::uint8_t* data() { return pixels_.data(); }
  const std::uint8_t* data() const { return pixels_.data(); }
  std::size_t byteSize() const { return pixels_.size(); }

  // Outside the bitmap: getPixel returns 0 and setPixel does nothing.
  std::uint32_t getPixel(int x, int y) const;
  void setPixel(int x, int y, std::uint32_t argb);

  void fillRect(const Rectangle& rect, std::uint32_t argb);

  // Copies src's srcRect to destPoint. With mergeAlpha the source is
  // composited over the destination ("source over"); without it the pixels,
  // alpha included, replace the destination. src may be *this.
  void copyPixels(const Bitmap& src, const Rectangle& srcRect, const Point& destPoint, bool mergeAlpha = false);

  // Fills every pixel with random values in [low, high] from the given seed
  // (same seed, same image). grayScale: one value for red, green and blue.
  // Colour channels not in channelMask are 0; alpha is 255 unless ALPHA is in the mask.
  void noise(std::int32_t seed, unsigned low = 0, unsigned high = 255,
             unsigned channelMask = BitmapChannel::RED | BitmapChannel::GREEN | BitmapChannel::BLUE,
             bool grayScale = false);

  // Per-channel weighted blend of src's srcRect at destPoint, multipliers 0..256:
  // new = (src * mul + dest * (256 - mul)) / 256, rounded down.
  void merge(const Bitmap& src, const Rectangle& srcRect, const Point& destPoint, unsigned redMultiplier,
             unsigned greenMultiplier, unsigned blueMultiplier, unsigned alphaMultiplier);

  // PNG (RGBA). encodePng throws std::runtime_error naming the path on failure.
  void encodePng(const std::string& path) const;
  std::vector<std::uint8_t> encodePngToMemory() const;

 private:
  using Pixels = std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>>;
  // The pixels to read from `src`: a snapshot when `src` is this bitmap, whose
  // source and destination spans may overlap.
  const std::uint8_t* sourcePixels(const Bitmap& src, Pixels& snapshot) const;

  int width_ = 0;
  int height_ = 0;
  bool transparent_ = true;
  Pixels pixels_;
};

}  // namespace platform
