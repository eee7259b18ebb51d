#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace platform {
class Texture;
}

namespace moravels {

// One animation frame: a picture cut from an atlas page (not owned by the
// record), its whole-pixel draw offset and how many ticks it is held.
struct TextureExtended {
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  std::shared_ptr<platform::Texture> texture;
  std::int32_t frameLength = 1;

  // The longest hold the readers accept, in ticks: far beyond any drawn
  // frame, and small enough that lengths scaled and summed stay in range.
  static constexpr double MAX_FRAME_LENGTH = 1000;
  // The most frames the readers accept in one sequence.
  static constexpr std::size_t MAX_FRAMES = 256;

  TextureExtended() = default;
  TextureExtended(std::shared_ptr<platform::Texture> texture_, double offsetX_ = 0, double offsetY_ = 0,
                  double frameLength_ = 1)
      : offsetX(toInt(offsetX_)),
        offsetY(toInt(offsetY_)),
        texture(std::move(texture_)),
        frameLength(std::max<std::int32_t>(1, toInt(frameLength_))) {}

  // Integer part, kept inside the 32-bit range so a wild number cannot overflow.
  static std::int32_t toInt(double v) {
    if (!std::isfinite(v)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(v, lo, hi)));
  }
};

}  // namespace moravels
