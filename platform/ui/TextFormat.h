#pragma once

#include <cstdint>
#include <string>

namespace platform {

namespace TextAlign {
inline constexpr const char* LEFT = "left";
inline constexpr const char* CENTER = "center";
inline constexpr const char* RIGHT = "right";
}  // namespace TextAlign

// How a control's text is drawn. `font` is a name registered with
// TextRenderer ("" is the default font).
struct TextFormat {
  std::string font;
  float size = 16;
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  std::string align = TextAlign::LEFT;
  bool underline = false;
  bool bold = false;

  bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
