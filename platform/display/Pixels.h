#pragma once

// Conversions between the bitmaps' straight alpha and the GPU side's
// premultiplied alpha (internal to the display module).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::pixels {

inline void premultiplyEach(const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, in += 4, out += 4) {
    unsigned a = in[3];
    out[0] = std::uint8_t((in[0] * a + 127) / 255);
    out[1] = std::uint8_t((in[1] * a + 127) / 255);
    out[2] = std::uint8_t((in[2] * a + 127) / 255);
    out[3] = std::uint8_t(a);
  }
}

// Atlas pages are mostly runs of opaque or empty pixels: such blocks are
// copied or cleared whole, the rest blended pixel by pixel.
inline void premultiply(const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
  constexpr std::size_t BLOCK = 8;
  // Alpha, the fourth byte, within a pixel read as one word.
  constexpr std::uint32_t ALPHA_BITS = std::endian::native == std::endian::little ? 0xFF000000u : 0x000000FFu;
  for (; count >= BLOCK; in += BLOCK * 4, out += BLOCK * 4, count -= BLOCK) {
    // Whole words, so the alpha test runs as a few vector operations.
    std::uint32_t words[BLOCK];
    std::memcpy(words, in, sizeof words);
    std::uint32_t all = ~0u, any = 0;
    for (std::uint32_t word : words) all &= word, any |= word;
    if ((all & ALPHA_BITS) == ALPHA_BITS)
      std::memcpy(out, in, sizeof words);
    else if ((any & ALPHA_BITS) == 0)
      std::memset(out, 0, sizeof words);
    else
      premultiplyEach(in, out, BLOCK);
  }
  premultiplyEach(in, out, count);
}

inline void unpremultiply(const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, in += 4, out += 4) {
    unsigned a = in[3];
    if (a == 0) {
      out[0] = out[1] = out[2] = out[3] = 0;
      continue;
    }
    for (int c = 0; c < 3; ++c) {
      unsigned v = (in[c] * 255 + a / 2) / a;
      out[c] = std::uint8_t(v > 255 ? 255 : v);
    }
    out[3] = std::uint8_t(a);
  }
}

// Premultiplied copy of a w x h rectangle at (x, y) of an RGBA image `stride` pixels wide.
inline std::vector<std::uint8_t> premultipliedRect(const std::uint8_t* rgba, int stride, int x, int y, int w, int h) {
  std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 4);
  for (int row = 0; row < h; ++row)
    premultiply(rgba + (std::size_t(y + row) * std::size_t(stride) + std::size_t(x)) * 4,
                out.data() + std::size_t(row) * std::size_t(w) * 4, std::size_t(w));
  return out;
}

}  // namespace platform::pixels
