/*
 * Lays out a texture as nine pieces from a centre rectangle. Each axis is split on its own by
 * spans(), and layoutPieces() combines the column and row spans into pieces, row by row.
 */
#include "platform/ui/Scale9Image.h"

#include <algorithm>

namespace platform {

Scale9Image::Scale9Image(std::shared_ptr<Texture> texture, const Rectangle& scale9Grid)
    : TextureSkin(std::move(texture)), grid_(scale9Grid) {}

namespace {
// Splits one axis into the source and destination spans of its three parts.
void spans(float texLength, float gridStart, float gridLength, float length, float src[3][2], float dst[3][2]) {
  // The grid is forced inside the texture, so the parts add up to texLength.
  float a = std::clamp(gridStart, 0.f, texLength);
  float b = std::clamp(gridLength, 0.f, texLength - a);
  float c = texLength - a - b;
  float da = a, dc = c;
  // Ends that do not fit share the length in proportion. With parts of 10, 10 and 10, a length of
  // 100 gives 10, 80, 10, and a length of 10 gives 5, 0, 5.
  if (da + dc > length && da + dc > 0) {
    float k = length / (da + dc);
    da *= k, dc *= k;
  }
  float db = std::max(0.f, length - da - dc);
  float s[3][2] = {{0, a}, {a, b}, {a + b, c}};
  float d[3][2] = {{0, da}, {da, db}, {da + db, dc}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) src[i][j] = s[i][j], dst[i][j] = d[i][j];
}
}  // namespace

void Scale9Image::layoutPieces() {
  float sx[3][2], dx[3][2], sy[3][2], dy[3][2];
  spans(texture()->nativeWidth(), grid_.x, grid_.width, skinWidth(), sx, dx);
  spans(texture()->nativeHeight(), grid_.y, grid_.height, skinHeight(), sy, dy);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      addPiece({sx[col][0], sy[row][0], sx[col][1], sy[row][1]}, {dx[col][0], dy[row][0], dx[col][1], dy[row][1]});
}

}  // namespace platform
