/*
 * Adds quads to the engine batch and records their sources in two lists, which are what a rebuild
 * replays. The remove methods drop one list entry and then call refreshAllChildren, so the indices
 * they take are list positions and shift down after each removal.
 */
#include "display/DynamicQuadBatch.h"

#include "platform/core/Log.h"

namespace moravels {

void DynamicQuadBatch::addImage(const std::shared_ptr<platform::Image>& image, float parentAlpha,
                                const std::optional<platform::Matrix>& matrix,
                                std::optional<platform::BlendMode> mode) {
  if (!image) return;
  QuadBatch::addImage(*image, parentAlpha, matrix, mode);
  images_.push_back(image);
}

void DynamicQuadBatch::addSprite(const std::shared_ptr<platform::Sprite>& sprite) {
  if (!sprite) return;
  for (const auto& child : sprite->children()) {
    auto image = std::dynamic_pointer_cast<platform::Image>(child);
    if (!image) {
      platform::log::error("DynamicQuadBatch::addSprite: a child of " + sprite->name + " is not an image; skipped");
      continue;
    }
    // The sprite's transform is written into the image itself, so a later rebuild, which passes no
    // matrix, still finds it there. Adding the same sprite twice would apply it twice.
    image->scaleX *= sprite->scaleX;
    image->scaleY *= sprite->scaleY;
    image->x += sprite->x;
    image->y += sprite->y;
    addImage(image);
  }
}

void DynamicQuadBatch::addQuadBatch(const std::shared_ptr<platform::QuadBatch>& batch, float parentAlpha,
                                    const std::optional<platform::Matrix>& matrix,
                                    std::optional<platform::BlendMode> mode) {
  if (!batch) return;
  QuadBatch::addQuadBatch(*batch, parentAlpha, matrix, mode);
  batches_.push_back(batch);
}

void DynamicQuadBatch::refreshAllChildren() {
  // The base reset is named explicitly: this class's own reset would dispose the images and empty
  // the lists that the loops are about to replay.
  QuadBatch::reset();
  for (const auto& image : images_) QuadBatch::addImage(*image);
  for (const auto& batch : batches_) QuadBatch::addQuadBatch(*batch);
}

void DynamicQuadBatch::removeImageAt(unsigned index) {
  if (index >= images_.size()) return;
  images_.erase(images_.begin() + index);
  refreshAllChildren();
}

void DynamicQuadBatch::removeQuadBatchAt(unsigned index) {
  if (index >= batches_.size()) return;
  batches_.erase(batches_.begin() + index);
  refreshAllChildren();
}

void DynamicQuadBatch::reset() {
  QuadBatch::reset();
  // Moving the list out first leaves images_ empty before the first dispose runs, while the local
  // vector keeps the images alive.
  auto images = std::move(images_);
  images_.clear();
  batches_.clear();
  for (const auto& image : images) image->dispose();
}

}  // namespace moravels
