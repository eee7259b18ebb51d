#pragma once

#include <cstdint>

namespace platform {

// One corner of a drawn triangle: position in target pixels, colour with
// premultiplied alpha, texture coordinates in [0, 1] of the GPU texture.
struct Vertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

}  // namespace platform
