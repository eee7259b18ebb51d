#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace moravels {

// Debugging aid: a one-pixel magenta frame of the given size with both
// diagonals, drawn into an image one pixel wider and taller than the frame.
class SizeBox : public platform::Sprite {
 public:
  static constexpr std::uint32_t COLOR = 0xFF00FF;

  static std::shared_ptr<SizeBox> create(int width = 100, int height = 100);
};

}  // namespace moravels
