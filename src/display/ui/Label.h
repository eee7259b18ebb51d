#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/QuadBatch.h"

namespace moravels {

class MultiTextureAtlas;

// Text drawn from the glyph images of "interfaz" ("c" + UTF-16 code unit),
// with "{{name}}" words drawn as inline icons; wrapped at a width, each line
// aligned, every glyph one font size high. One batch, rebuilt on each change.
class Label : public platform::QuadBatch {
 public:
  static constexpr const char* LEFT = "left";
  static constexpr const char* RIGHT = "right";
  static constexpr const char* CENTER = "center";
  static constexpr const char* SMALL = "small";
  static constexpr const char* NORMAL = "normal";
  static constexpr const char* BIG = "big";
  static constexpr const char* LARGE = "large";
  static constexpr const char* EXTRA = "extra";
  static constexpr const char* HUGE = "huge";
  static constexpr const char* GLYPH_PREFIX = "c";

  static std::shared_ptr<Label> create();
  Label();

  const std::string& text() const { return text_ ? *text_ : empty_; }
  void setText(const std::string& text);
  // The wrap width (not the drawn width).
  int wrapWidth() const { return wrapWidth_; }
  void setWrapWidth(double width);
  // The height of what was drawn (0 before the first drawing).
  int textHeight() const { return height_; }
  const std::string& align() const { return align_; }
  void setAlign(const std::string& align);
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb);
  double lineHeight() const { return lineHeight_; }
  void setLineHeight(double factor);
  // A size name, or a number of pixels; shows at the next drawing.
  void setFontSize(const std::string& sizeName);
  void setFontSize(double pixels) { fontSize_ = int(pixels); }
  int fontSize() const { return fontSize_; }
  int wordSpacing() const { return wordSpacing_; }
  bool isDrawn() const { return drawn_; }

  // Pixels of a size name for the current viewport (unknown names: "normal").
  static int sizeFor(const std::string& sizeName);

  void draw();

 private:
  struct Placed {
    std::shared_ptr<platform::Image> image;
  };
  void redrawIfDrawn() {
    if (drawn_) draw();
  }
  // Places one image at the pen; a missing one takes no room.
  void place(const std::string& name, int& penX, int penY, std::vector<Placed>& out) const;

  std::shared_ptr<MultiTextureAtlas> atlas_;
  std::optional<std::string> text_;
  std::string empty_;
  int wrapWidth_ = 480;
  int height_ = 0;
  std::string align_ = LEFT;
  std::uint32_t color_ = 0xFFFFFF;
  int fontSize_ = 0;
  int wordSpacing_ = 0;
  double lineHeight_ = 1;
  bool drawn_ = false;
};

}  // namespace moravels
