#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace moravels {

// A placed art piece: named after its texture, it starts with one image of
// it; holes split that image into parts around each cut.
class IrregularTile : public platform::Sprite {
 public:
  // A part cut out of one of the piece's images around an area.
  struct HitPart {
    // The part's own image (its texture cut to the source image's picture).
    std::shared_ptr<platform::Image> image;
    // The part as cut, margin included, in the piece's coordinates.
    platform::Rectangle rect;
    // The picture of the image it came from, and the part's rectangle in it;
    // the rectangle may reach past the picture, which then counts as transparent.
    std::shared_ptr<platform::Texture> source;
    platform::Rectangle sourceRect;
  };

  explicit IrregularTile(std::string textureName);

  // Replaces every image by one image of the texture (none for a null texture).
  void setSingleImage(const std::shared_ptr<platform::Texture>& texture);
  // Replaces every image by one image for each part of the texture (piece coordinates), so that its blank
  // rest costs no drawing; with no parts, one image of the whole.
  void setImageParts(const std::shared_ptr<platform::Texture>& texture, const std::vector<platform::Rectangle>& parts);
  // Removes and releases every image.
  void releaseImages();

  // Splits each image that meets the area (piece coordinates) into up to four
  // parts around it, which stay, and a hit part grown by the margin, which is
  // returned; the topmost image's hit part comes first.
  std::vector<HitPart> subdivideAndGetAffectedAreas(const platform::Rectangle& area, float margin = 0);
};

}  // namespace moravels
