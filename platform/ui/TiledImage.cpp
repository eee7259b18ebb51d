/*
 * Covers a box with copies of one texture, row by row from the top left, adding each as a piece of
 * the base skin.
 */
#include "platform/ui/TiledImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

// A scale of zero, below zero or NaN becomes 1.
TiledImage::TiledImage(std::shared_ptr<Texture> texture, float textureScale)
    : TextureSkin(std::move(texture)), scale_(textureScale > 0 ? textureScale : 1) {}

void TiledImage::layoutPieces() {
  float tw = texture()->nativeWidth(), th = texture()->nativeHeight();
  float stepX = tw * scale_, stepY = th * scale_;
  if (stepX <= 0 || stepY <= 0) return;
  double cols = std::ceil(skinWidth() / stepX), rows = std::ceil(skinHeight() / stepY);
  if (cols * rows > kMaxTiles) {
    log::warning("tiled image: " + std::to_string(int(cols * rows)) + " tiles is too many; drawing none");
    return;
  }
  for (float tileY = 0; tileY < skinHeight(); tileY += stepY) {
    float h = std::min(stepY, skinHeight() - tileY);
    for (float tileX = 0; tileX < skinWidth(); tileX += stepX) {
      float w = std::min(stepX, skinWidth() - tileX);
      // The region is cut by the same share as the box, so edge tiles are cropped, not squeezed. A
      // 100-pixel texture at scale 0.5 steps by 50; in a box 120 wide the third tile is 20 wide
      // and shows 40 texture pixels.
      addPiece({0, 0, w / scale_, h / scale_}, {tileX, tileY, w, h});
    }
  }
}

}  // namespace platform
