/*
 * Lays out a texture as three pieces along one axis so that only the middle one absorbs extra
 * length. Both directions share the same arithmetic on length and thickness; the axes are swapped
 * back only when the pieces are added.
 */
#include "platform/ui/Scale3Image.h"

#include <algorithm>

namespace platform {

Scale3Image::Scale3Image(std::shared_ptr<Texture> texture, float firstRegionSize, float secondRegionSize,
                         Direction direction)
    : TextureSkin(std::move(texture)), first_(firstRegionSize), second_(secondRegionSize), direction_(direction) {}

void Scale3Image::layoutPieces() {
  bool horizontal = direction_ == Direction::Horizontal;
  float texLength = horizontal ? texture()->nativeWidth() : texture()->nativeHeight();
  float texThickness = horizontal ? texture()->nativeHeight() : texture()->nativeWidth();
  float length = horizontal ? skinWidth() : skinHeight();
  float thickness = horizontal ? skinHeight() : skinWidth();
  // Clamping in this order keeps the three parts from adding up to more than the texture, even
  // with oversized regions.
  float first = std::clamp(first_, 0.f, texLength);
  float second = std::clamp(second_, 0.f, texLength - first);
  float third = texLength - first - second;

  // The ends keep their proportions; when they do not fit they share the length.
  float endScale = texThickness > 0 ? thickness / texThickness : 1;
  // A 100 x 20 texture with regions 30 and 40 drawn at 200 x 40 has ends of 60 and a middle of 80.
  // At a length of 90 the ends shrink to 45 each and the middle to 0.
  float a = first * endScale, c = third * endScale;
  if (a + c > length && a + c > 0) {
    float k = length / (a + c);
    a *= k, c *= k;
  }
  float b = std::max(0.f, length - a - c);

  float src[3][2] = {{0, first}, {first, second}, {first + second, third}};
  float dst[3][2] = {{0, a}, {a, b}, {a + b, c}};
  for (int i = 0; i < 3; ++i) {
    if (horizontal)
      addPiece({src[i][0], 0, src[i][1], texThickness}, {dst[i][0], 0, dst[i][1], thickness});
    else
      addPiece({0, src[i][0], texThickness, src[i][1]}, {0, dst[i][0], thickness, dst[i][1]});
  }
}

}  // namespace platform
