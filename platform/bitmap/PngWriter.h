#pragma once

#include <cstdint>
#include <vector>

namespace platform::png {

// Encodes tightly packed RGBA8 rows as a PNG file image. Empty on failure.
std::vector<std::uint8_t> encodeRgba(const std::uint8_t* rgba, int width, int height);

}  // namespace platform::png
