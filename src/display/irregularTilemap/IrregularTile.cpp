/*
 * Builds a tile out of images that each show a rectangle of a texture, and cuts holes into it.
 * partOf makes the pieces and offsets each one so that its pixels stay where the whole picture
 * would show them. setSingleImage and setImageParts replace all children, while
 * subdivideAndGetAffectedAreas swaps each image it hits for up to four pieces around the hole and
 * hands the cut-out parts to the caller.
 */
#include "display/irregularTilemap/IrregularTile.h"

namespace moravels {
namespace {

std::shared_ptr<platform::Image> partOf(const std::shared_ptr<platform::Texture>& texture,
                                        const platform::Rectangle& picture, const platform::Rectangle& part, float x,
                                        float y) {
  // Clipping is needed because a hit rectangle widened by its margin can reach past the picture. A
  // null result tells the caller that nothing of the part lies on it.
  const platform::Rectangle inside = part.intersection(picture);
  if (inside.isEmpty()) return nullptr;
  auto image = std::make_shared<platform::Image>(std::make_shared<platform::SubTexture>(texture, inside));
  image->x = x + inside.x;
  image->y = y + inside.y;
  image->touchable = false;
  return image;
}

}  // namespace

IrregularTile::IrregularTile(std::string textureName) {
  name = std::move(textureName);
  touchable = false;
}

void IrregularTile::releaseImages() {
  while (numChildren() > 0) {
    auto child = getChildAt(numChildren() - 1);
    removeChild(child);
    child->dispose();
  }
}

void IrregularTile::setSingleImage(const std::shared_ptr<platform::Texture>& texture) {
  releaseImages();
  if (!texture) return;
  auto image = std::make_shared<platform::Image>(texture);
  image->touchable = false;
  addChild(image);
}

void IrregularTile::setImageParts(const std::shared_ptr<platform::Texture>& texture,
                                  const std::vector<platform::Rectangle>& parts) {
  // Without parts the whole texture is shown; without a texture the tile just ends up empty.
  if (!texture || parts.empty()) {
    setSingleImage(texture);
    return;
  }
  releaseImages();
  const platform::Rectangle picture{0, 0, texture->width(), texture->height()};
  for (const auto& part : parts)
    if (auto image = partOf(texture, picture, part, 0, 0)) addChild(image);
}

std::vector<IrregularTile::HitPart> IrregularTile::subdivideAndGetAffectedAreas(const platform::Rectangle& area,
                                                                                float margin) {
  std::vector<HitPart> hits;
  std::vector<std::shared_ptr<platform::DisplayObject>> kept;  // bottom to top once reversed
  // Going from the last child down, a removal does not shift the indices still to be visited.
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto child = getChildAt(i);
    auto image = std::dynamic_pointer_cast<platform::Image>(child);
    if (!image || !image->texture()) {
      kept.push_back(child);
      continue;
    }
    // The area is compared with the images' own positions, so it must be in the tile's
    // coordinates.
    const platform::Rectangle r{image->x, image->y, image->width(), image->height()};
    const platform::Rectangle in = r.intersection(area);
    if (in.isEmpty()) {
      kept.push_back(child);
      continue;
    }
    const auto& texture = image->texture();
    // From here on, rectangles are relative to the image's corner. For a 100 x 80 image at (0, 0)
    // and an area at (30, 20) of 40 x 10, the pieces are 100 x 20 above, 30 x 10 right, 100 x 50
    // below and 30 x 10 left.
    const platform::Rectangle picture{0, 0, r.width, r.height};
    // Pushed top to bottom: the stacking among the new parts does not matter, they do not overlap.
    const platform::Rectangle around[] = {
        {0, 0, r.width, in.y - r.y},
        {in.right() - r.x, in.y - r.y, r.right() - in.right(), in.height},
        {0, in.bottom() - r.y, r.width, r.bottom() - in.bottom()},
        {0, in.y - r.y, in.x - r.x, in.height},
    };
    for (const auto& part : around) {
      if (part.isEmpty()) continue;
      if (auto piece = partOf(texture, picture, part, r.x, r.y)) kept.push_back(piece);
    }
    // The margin widens only the cut-out part, not the hole, so the two overlap: in the same
    // example a margin of 2 gives (28, 18) with 44 x 14.
    const platform::Rectangle hit{in.x - r.x - margin, in.y - r.y - margin, in.width + 2 * margin,
                                  in.height + 2 * margin};
    HitPart part;
    part.image = partOf(texture, picture, hit, r.x, r.y);
    // A strongly negative margin can leave nothing to show; an image without a texture then keeps
    // the part's image pointer non-null.
    if (!part.image) part.image = std::make_shared<platform::Image>(nullptr);
    part.rect = {r.x + hit.x, r.y + hit.y, hit.width, hit.height};
    part.source = texture;
    part.sourceRect = hit;
    hits.push_back(std::move(part));
    // The old image goes only after the pieces and the hit part have taken hold of its texture.
    removeChild(child);
    child->dispose();
  }
  // Back in their stacking order.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) addChild(*it);
  return hits;
}

}  // namespace moravels
